#pragma once
#include <QDate>

// Today's date as the program sees it. Tests fix it to a chosen day so that
// behaviour tied to the weekday or the month can be shown on any day.
namespace appclock {

QDate today();
// Fixes today's date; an invalid date goes back to the system clock.
void setToday(const QDate& d);

} // namespace appclock
