#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

// The days of a month as the monthly timesheets lay them out in 31 day
// columns: which columns are working days, which fall on a weekend and which
// lie beyond the month's end.
namespace monthdays {

enum class DayKind { Workday, Weekend, OutsideMonth };

// The days of a month as the statements bound them: first <= day < next.
struct MonthBounds {
    QDate first; // first day of the month
    QDate next;  // first day of the following month (excluded)
};
MonthBounds monthBounds(int month, int year);

int daysInMonth(int month, int year);
// Day column `day` (1..31) of the month: a Saturday or Sunday is a weekend,
// a day the month does not have lies outside it.
DayKind dayKind(int day, int month, int year);
// "Январь" … "Декабрь"; month 1..12.
QString monthName(int month);
const QStringList& monthNames();

} // namespace monthdays
