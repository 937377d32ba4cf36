#pragma once
#include <QDate>
#include <QString>

namespace dates {

// Day-first text the database reads back as the same day: "05.03.2024".
QString ddmmyyyy(const QDate& d);
// Saturday or Sunday.
bool isWeekend(const QDate& d);
QDate monthStart(const QDate& d);
// First day of the following month (the excluded end of a month period).
QDate nextMonthStart(const QDate& d);
// First day of the previous month (December of last year in January).
QDate previousMonthStart(const QDate& d);

} // namespace dates
