#include "data/command.h"

namespace db {

int Command::execute()
{
    return executeReturning().affectedRows();
}

Result Command::executeReturning()
{
    if (!m_conn)
        throw DbError(QStringLiteral("Нет подключения к базе данных"));
    return m_conn->exec(m_sql, m_params);
}

} // namespace db
