#pragma once
#include "data/connection.h"
#include "data/result.h"

#include <QObject>
#include <QVariant>
#include <functional>
#include <vector>

namespace db {

// One condition of a client-side filter. The value is plain text to compare
// with, never a piece of SQL.
struct FilterTerm {
    enum class Match { Equals, StartsWith, Contains };
    QString field;
    Match match = Match::Equals;
    QString value;
    bool caseInsensitive = true;
};

// A read-only result set with ":name" parameters, kept on the client: open,
// close, reopen with new values, a current record (1-based), and a filter
// that hides rows without asking the server again.
class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(Connection* conn = nullptr, QObject* parent = nullptr);

    void setConnection(Connection* conn) { m_conn = conn; }
    Connection* connection() const { return m_conn; }

    // Replaces the statement (closing the query) and forgets every parameter
    // value, as Command::setSql does: a shared query never runs a new
    // statement with the values of the last one.
    void setSql(const QString& sql);
    const QString& sql() const { return m_sql; }
    // Parameter names of the statement in lower case.
    QStringList paramNames() const;
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    // All parameter values, to put back after a failed reload.
    const Params& params() const { return m_params; }
    void setParams(const Params& params) { m_params = params; }

    void open();
    void close();
    // Close and open again with the current parameter values.
    void requery();
    bool isOpen() const { return m_open; }
    // Runs the statement with the current values and only then replaces the
    // rows: when it fails or is cancelled the query keeps the rows it had
    // (a window goes on showing them) and the error passes on.
    void reload();
    // The two halves of reload, for a window that loads several queries and
    // shows them all or none: the rows of the statement with the current
    // values, and putting rows in place.
    Result fetch() const;
    void adopt(Result rows);

    // Visible rows (after the filter).
    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    // Current record, 1-based; 0 when empty.
    int recNo() const { return m_rows.empty() ? 0 : m_cur + 1; }
    void setRecNo(int recNo);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }

    Value field(const QString& name) const;
    // Field of visible row `row` (0-based), for grids.
    Value value(int row, const QString& name) const;
    Value value(int row, int column) const;
    int column(const QString& name) const { return m_result.column(name); }
    QStringList fieldNames() const;
    bool hasField(const QString& name) const { return m_result.column(name) >= 0; }

    // Client-side filter: all terms must hold; extra, when set, must hold too.
    void setFilter(const std::vector<FilterTerm>& terms);
    void setFilterPredicate(std::function<bool(const Query&, int sourceRow)> extra);
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }
    // A search box's filter: only rows whose field matches the text, case
    // aside; an empty text switches the filter off.
    void filterBy(const QString& field, FilterTerm::Match match, const QString& text);
    // Value of a row before filtering, for predicates.
    Value sourceValue(int sourceRow, const QString& name) const { return m_result.value(sourceRow, name); }

    // Moves to the first visible row whose field satisfies the match; true if found.
    bool locate(const QString& fieldName, const QString& text, FilterTerm::Match match,
                bool caseInsensitive = true);

signals:
    // Rows appeared, vanished or were refiltered.
    void dataReset();
    // The current record moved.
    void currentChanged(int recNo);

private:
    void applyFilter();
    bool rowPasses(int sourceRow) const;
    void moveTo(int idx);

    Connection* m_conn = nullptr;
    QString m_sql;
    Params m_params;
    Result m_result;
    std::vector<int> m_rows; // visible source rows
    int m_cur = 0;
    bool m_open = false;
    bool m_eof = true;
    bool m_bof = true;
    bool m_filtered = false;
    std::vector<FilterTerm> m_terms;
    std::function<bool(const Query&, int)> m_extra;
};

// Whether text satisfies a filter term's match (shared by filters and searches).
bool matches(const QString& text, const QString& value, FilterTerm::Match match, bool caseInsensitive);

} // namespace db
