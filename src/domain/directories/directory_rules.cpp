/*
 * Small rules of the reference directories: the reserved ids, the date the production check counts
 * from, and two conversions of number text.
 */
#include "domain/directories/directory_rules.h"
#include "core/reserved_ids.h"

namespace directory {

bool isReserved(qlonglong id)
{
    return reserved::isHourlyKind(id);
}

QDate productionCheckDate(const QDate& today)
{
    int month = today.month();
    // January becomes 13 so that month - 1 gives 12 and not the invalid month 0; for a day in
    // March the result is 1 February 2000.
    if (month == 1)
        month = 13;
    return QDate(2000, month - 1, 1);
}

QString plainNumber(const QString& typed)
{
    QString s = typed;
    // Only plain spaces are removed, so "1 234,5" becomes "1234.5".
    s.remove(QLatin1Char(' '));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return s;
}

QString shortDecimal(const QString& stored)
{
    QString s = stored.trimmed();
    // Without a point the text is a whole number and its zeros must stay, or "100" would be cut to
    // "1".
    if (!s.contains(QLatin1Char('.')))
        return s;
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

} // namespace directory
