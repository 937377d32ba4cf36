#include "core/dates.h"

namespace dates {

QString ddmmyyyy(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

bool isWeekend(const QDate& d)
{
    return d.dayOfWeek() >= 6;
}

QDate monthStart(const QDate& d)
{
    return QDate(d.year(), d.month(), 1);
}

QDate nextMonthStart(const QDate& d)
{
    return monthStart(d).addMonths(1);
}

QDate previousMonthStart(const QDate& d)
{
    return monthStart(d).addMonths(-1);
}

} // namespace dates
