#pragma once
#include <QString>
#include <QStringList>

// The days of a month as the monthly timesheets lay them out in 31 day
// columns: which columns are working days, which fall on a weekend and which
// lie beyond the month's end.
namespace monthdays {

enum class DayKind { Workday, Weekend, OutsideMonth };

int daysInMonth(int month, int year);
// Day column `day` (1..31) of the month.
DayKind dayKind(int day, int month, int year);
// "Январь" … "Декабрь"; month 1..12.
QString monthName(int month);
const QStringList& monthNames();

} // namespace monthdays
