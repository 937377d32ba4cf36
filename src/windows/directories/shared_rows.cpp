/*
 * Shared checks after a directory write: a zero row count is reported as a vanished row, and two
 * tests read a refusal's SQLSTATE.
 */
#include "windows/directories/shared_rows.h"

#include "core/messages.h"
#include "data/db_error.h"

namespace shared_rows {

QString goneText()
{
    return QStringLiteral("Запись удалена другим пользователем. Список будет обновлён.");
}

bool gone(int affected)
{
    // A count of zero or below both report the row as gone.
    if (affected > 0)
        return false;
    msg::error(goneText());
    return true;
}

bool isDuplicate(const db::DbError& e)
{
    return e.sqlState() == QLatin1String("23505");
}

bool isReferenced(const db::DbError& e)
{
    return e.sqlState() == QLatin1String("23503");
}

} // namespace shared_rows
