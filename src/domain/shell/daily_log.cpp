#include "domain/shell/daily_log.h"

#include "core/dates.h"

namespace daily_log {

// Normalizes shift numbers, recognises accepted marks and sets the day-off box, all without window
// state; for example shift 0 or 5 becomes shift 1, while 4 stays overtime.
int normalizedShift(int shiftNo)
{
    return shiftNo >= 1 && shiftNo <= kOvertimeShift ? shiftNo : 1;
}

bool isAcceptedMark(const QString& mark)
{
    return mark == QStringLiteral("ok") || mark == QString::fromUtf8("да");
}

bool dayOffOnOpening(const QDate& today, bool ticked)
{
    return ticked || dates::isWeekend(today);
}

bool dayOffOnPick(const QDate& picked)
{
    return dates::isWeekend(picked);
}

} // namespace daily_log
