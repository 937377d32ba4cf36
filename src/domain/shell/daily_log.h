#pragma once
#include <QDate>
#include <QString>

// Rules of the daily production log that do not depend on a window.
namespace daily_log {

// Shift numbers: 1..3 the shifts, 4 overtime work.
constexpr int kOvertimeShift = 4;
// A shift number as the log understands it: anything outside 1..4 is shift 1.
int normalizedShift(int shiftNo);

// "ok" and "да" mark an accepted position; anything else (a new one is "no")
// is not accepted.
bool isAcceptedMark(const QString& mark);

// The day-off box when the log opens on `today`: ticked on a Saturday or a
// Sunday, otherwise left as it was.
bool dayOffOnOpening(const QDate& today, bool ticked);
// The day-off box after the user picks a day: ticked exactly on weekends.
bool dayOffOnPick(const QDate& picked);

} // namespace daily_log
