/*
 * Keeps one statement's rows on the client and shows them through m_rows, a list of visible row
 * indexes that the filter rebuilds. open, reload and adopt all end in applyFilter, which puts the
 * cursor on the first visible row and emits dataReset and currentChanged. Navigation and field
 * access use visible indexes and translate them through m_rows into the Result. Parameter values
 * sit in a map matched without case, which setSql empties.
 */
#include "data/query.h"

#include "data/sql_params.h"

namespace db {

Query::Query(Connection* conn, QObject* parent) : QObject(parent), m_conn(conn) {}

void Query::setSql(const QString& sql)
{
    // Closing first drops the old statement's rows and emits dataReset, so a view does not go on
    // showing rows the new text did not produce.
    if (m_open)
        close();
    m_sql = sql;
    m_params.clear();
}

QStringList Query::paramNames() const
{
    return translateParams(m_sql).names;
}

void Query::setParam(const QString& name, const QVariant& value)
{
    // Keys match without case, so setParam("ID") and later setParam("id") fill one slot. A new key
    // is stored in lower case, the form translateParams gives the statement's names.
    for (auto it = m_params.begin(); it != m_params.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            it.value() = value;
            return;
        }
    }
    m_params.insert(name.toLower(), value);
}

QVariant Query::param(const QString& name) const
{
    for (auto it = m_params.begin(); it != m_params.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

void Query::open()
{
    if (!m_conn)
        throw DbError(QStringLiteral("Нет подключения к базе данных"));
    m_result = m_conn->exec(m_sql, m_params);
    m_open = true;
    applyFilter();
}

void Query::reload()
{
    adopt(fetch());
}

Result Query::fetch() const
{
    if (!m_conn)
        throw DbError(QStringLiteral("Нет подключения к базе данных"));
    return m_conn->exec(m_sql, m_params);
}

void Query::adopt(Result rows)
{
    m_result = std::move(rows);
    m_open = true;
    applyFilter();
}

void Query::close()
{
    m_result = Result();
    m_rows.clear();
    m_cur = 0;
    m_open = false;
    m_eof = m_bof = true;
    emit dataReset();
}

void Query::requery()
{
    const bool wasFiltered = m_filtered;
    // Because close runs before open, a failing statement here leaves the query closed and empty.
    // reload, by contrast, keeps the old rows.
    close();
    m_filtered = wasFiltered;
    open();
}

void Query::applyFilter()
{
    // With the filter off, m_rows is simply 0..n-1; with it on, only the source rows that pass
    // rowPasses.
    m_rows.clear();
    const int n = m_result.rowCount();
    m_rows.reserve(n);
    for (int r = 0; r < n; ++r)
        if (!m_filtered || rowPasses(r))
            m_rows.push_back(r);
    m_cur = 0;
    m_bof = true;
    m_eof = m_rows.empty();
    emit dataReset();
    emit currentChanged(recNo());
}

bool matches(const QString& text, const QString& value, FilterTerm::Match match, bool ci)
{
    const Qt::CaseSensitivity cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
    switch (match) {
    case FilterTerm::Match::Equals:
        return text.compare(value, cs) == 0;
    case FilterTerm::Match::StartsWith:
        return text.startsWith(value, cs);
    case FilterTerm::Match::Contains:
        return text.contains(value, cs);
    }
    return false;
}

bool Query::rowPasses(int r) const
{
    for (const FilterTerm& t : m_terms) {
        const Value v = m_result.value(r, t.field);
        if (!matches(v.toString(), t.value, t.match, t.caseInsensitive))
            return false;
    }
    if (m_extra && !m_extra(*this, r))
        return false;
    return true;
}

void Query::setFilter(const std::vector<FilterTerm>& terms)
{
    m_terms = terms;
    // Terms set while the filter is off or the query closed are only stored. They take effect at
    // setFiltered(true) or the next open.
    if (m_open && m_filtered)
        applyFilter();
}

void Query::setFilterPredicate(std::function<bool(const Query&, int)> extra)
{
    m_extra = std::move(extra);
    if (m_open && m_filtered)
        applyFilter();
}

void Query::setFiltered(bool on)
{
    if (m_filtered == on)
        return;
    m_filtered = on;
    if (m_open)
        applyFilter();
}

void Query::filterBy(const QString& field, FilterTerm::Match match, const QString& text)
{
    if (text.isEmpty()) {
        setFiltered(false);
        return;
    }
    // Replaces every earlier term with this one case-insensitive term; a predicate from
    // setFilterPredicate stays in force.
    setFilter({FilterTerm{field, match, text, true}});
    setFiltered(true);
}

void Query::moveTo(int idx)
{
    const int n = recordCount();
    if (n == 0) {
        m_cur = 0;
        m_eof = m_bof = true;
        emit currentChanged(0);
        return;
    }
    // Stepping past an end sets eof or bof but keeps the cursor in range. With 3 rows at index 2,
    // next() calls moveTo(3): eof becomes true, m_cur stays 2 and no currentChanged is emitted.
    m_eof = idx >= n;
    m_bof = idx < 0;
    const int old = m_cur;
    m_cur = qBound(0, idx, n - 1);
    if (old != m_cur)
        emit currentChanged(recNo());
}

void Query::setRecNo(int recNo) { moveTo(recNo - 1); }
void Query::first() { moveTo(0); }
void Query::last() { moveTo(recordCount() - 1); }
void Query::next() { moveTo(m_cur + 1); }
void Query::prior() { moveTo(m_cur - 1); }

Value Query::field(const QString& name) const
{
    if (m_rows.empty())
        return {};
    return m_result.value(m_rows[m_cur], name);
}

Value Query::value(int row, const QString& name) const
{
    if (row < 0 || row >= recordCount())
        return {};
    return m_result.value(m_rows[row], name);
}

Value Query::value(int row, int column) const
{
    if (row < 0 || row >= recordCount())
        return {};
    return m_result.value(m_rows[row], column);
}

QStringList Query::fieldNames() const
{
    QStringList l;
    for (int i = 0; i < m_result.columnCount(); ++i)
        l << m_result.columnName(i);
    return l;
}

bool Query::locate(const QString& fieldName, const QString& text, FilterTerm::Match match, bool ci)
{
    // Searches only the visible rows, from the first, and leaves the filter untouched.
    for (int i = 0; i < recordCount(); ++i) {
        if (matches(value(i, fieldName).toString(), text, match, ci)) {
            moveTo(i);
            return true;
        }
    }
    return false;
}

} // namespace db
