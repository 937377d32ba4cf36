/*
 * Runs a statement on its connection: execute returns the affected row count, and executeKeyed
 * turns zero rows into RowGone.
 */
#include "data/command.h"

namespace db {

int Command::execute()
{
    return executeReturning().affectedRows();
}

int Command::executeKeyed(const QString& goneText)
{
    return requireRows(execute(), goneText);
}

int requireRows(int affected, const QString& goneText)
{
    // Zero and negative counts both throw, so an update whose key matched no row surfaces as
    // RowGone with the caller's text.
    if (affected <= 0)
        throw RowGone(goneText);
    return affected;
}

Result Command::executeReturning()
{
    if (!m_conn)
        throw DbError(QStringLiteral("Нет подключения к базе данных"));
    return m_conn->exec(m_sql, m_params);
}

} // namespace db
