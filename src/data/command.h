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
    // Runs a statement with RETURNING (or a select) and gives its rows.
    Result executeReturning();

private:
    Connection* m_conn = nullptr;
    QString m_sql;
    Params m_params;
};

} // namespace db
