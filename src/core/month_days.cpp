/*
 * Computes month bounds, lengths and day-column kinds with QDate, and holds the month names used
 * in headings.
 */
#include "core/month_days.h"

#include "core/dates.h"

namespace monthdays {

MonthBounds monthBounds(int month, int year)
{
    const QDate first(year, month, 1);
    // addMonths rolls December over into January of the next year.
    return {first, first.addMonths(1)};
}

int daysInMonth(int month, int year)
{
    return QDate(year, month, 1).daysInMonth();
}

DayKind dayKind(int day, int month, int year)
{
    // Columns past the month's end, such as 30 in February, are OutsideMonth before any weekday
    // check.
    if (day < 1 || day > daysInMonth(month, year))
        return DayKind::OutsideMonth;
    return dates::isWeekend(QDate(year, month, day)) ? DayKind::Weekend : DayKind::Workday;
}

const QStringList& monthNames()
{
    static const QStringList names = {
        QStringLiteral("Январь"), QStringLiteral("Февраль"), QStringLiteral("Март"),
        QStringLiteral("Апрель"), QStringLiteral("Май"), QStringLiteral("Июнь"),
        QStringLiteral("Июль"), QStringLiteral("Август"), QStringLiteral("Сентябрь"),
        QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"), QStringLiteral("Декабрь"),
    };
    return names;
}

QString monthName(int month)
{
    // value() gives an empty string for a month outside 1..12 instead of failing.
    return monthNames().value(month - 1);
}

} // namespace monthdays
