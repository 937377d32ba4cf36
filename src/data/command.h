#pragma once
#include "data/connection.h"

namespace db {

// A statement that changes data: its text is replaced before each use and its
// ":name" parameters are bound, never spliced.
class Command {
public:
    explicit Command(Connection* conn = nullptr) : m_conn(conn) {}
    void setConnection(Connection* conn) { m_conn = conn; }
    void setSql(const QString& sql)
    {
        m_sql = sql;
        m_params.clear();
    }
    const QString& sql() const { return m_sql; }
    void setParam(const QString& name, const QVariant& value) { m_params.insert(name.toLower(), value); }
    // Runs the statement; returns the rows it affected.
    int execute();
    // Runs an update or delete keyed by an id. No row changed means another
    // client deleted the record meanwhile: throws RowGone (with text, or its
    // usual text), which a caller inside a Transaction lets roll back the rest.
    int executeKeyed(const QString& goneText = RowGone::defaultText());
    // Runs a statement with RETURNING (or a select) and gives its rows.
    Result executeReturning();

private:
    Connection* m_conn = nullptr;
    QString m_sql;
    Params m_params;
};

// The same check for a count obtained otherwise: throws RowGone when no row
// was changed, returns the count.
int requireRows(int affected, const QString& goneText = RowGone::defaultText());

} // namespace db
