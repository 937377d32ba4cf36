/*
 * Date helpers whose month bounds come from monthdays::monthBounds, so both modules agree on where
 * a month starts and ends.
 */
#include "core/dates.h"

#include "core/month_days.h"

namespace dates {

QString ddmmyyyy(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

bool isWeekend(const QDate& d)
{
    // dayOfWeek counts Monday as 1, so 6 and 7 are Saturday and Sunday.
    return d.dayOfWeek() >= 6;
}

QDate monthStart(const QDate& d)
{
    return monthdays::monthBounds(d.month(), d.year()).first;
}

QDate nextMonthStart(const QDate& d)
{
    return monthdays::monthBounds(d.month(), d.year()).next;
}

QDate previousMonthStart(const QDate& d)
{
    return monthStart(d).addMonths(-1);
}

} // namespace dates
