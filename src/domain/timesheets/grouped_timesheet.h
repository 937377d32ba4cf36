#pragma once
#include "data/value.h"

#include <QDate>
#include <QList>
#include <QString>

// What the two grouped timesheets (the general payroll timesheet and the
// timesheet by nomenclature groups) share: the month list, and amounts kept
// in kopecks so that sums of two-decimal values are exact.
namespace grouped {

// "Январь" … "Декабрь"; empty outside 1..12.
QString monthName(int month);
// The sheet's first line: the month's name, a blank, the year.
QString sheetTitle(int month, int year);

// The years a year list offers: those found in the timesheet table, in
// order, with the current year added when it is not among them.
QList<int> yearChoices(QList<int> stored, int currentYear);

// A value as a grid cell shows it: numbers with the locale's decimal
// separator, empty for NULL.
QString fieldText(const db::Value& v);

// An amount in kopecks (rounded to two decimals); NULL counts as 0.
qint64 kopecks(const db::Value& v);
// Kopecks in the shortest general form of the locale: "1234,5", "0".
QString kopecksGeneralText(qint64 k);

} // namespace grouped
