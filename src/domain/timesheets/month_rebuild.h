#pragma once
#include "core/month_days.h"
#include "data/connection.h"

#include <QDate>
#include <functional>

// The month rebuilds of the timesheet table. Each runs in one transaction
// (a savepoint when the caller already has one) and takes a lock on its kind
// and month first, so two clients rebuilding the same month run one after the
// other and the second leaves the same table; a failure leaves the month's
// lines as they were. Both are called by the timesheet windows and the batch
// program alike.
namespace timesheets {

using monthdays::MonthBounds;
using monthdays::monthBounds;

// A rebuild of a month that another client is rebuilding waits for it, up to
// kMonthWaitMs, and tells `waiting` (when given) before it starts to wait;
// it gives up with MonthBusy, the month left as it was. waitMs shortens the
// wait for tests.
using WaitNotice = std::function<void(const QString& text)>;
constexpr int kMonthWaitMs = 60000;

// "Ждём окончания перестроения за март 2024 г. другим пользователем".
QString waitingText(int month, int year);

// The month stayed locked by another client's rebuild for all of kMonthWaitMs.
class MonthBusy : public db::DbError {
public:
    MonthBusy(int month, int year);
};

// Rewrites the month's piecework lines (smena > 0) from the production log:
// one line per worker and shift number (overtime included) with the hours of
// each day summed. Returns the number of lines written.
int rebuildPieceworkMonth(db::Connection& conn, int month, int year, const WaitNotice& waiting = {},
                          int waitMs = kMonthWaitMs);

struct HourlyRebuildResult {
    int lines = 0;
    // Work records without a nomenclature group or night flag: rebuilt as they
    // are, into lines whose group or flag is empty.
    int withoutGroupOrNight = 0;
    // Work records without a worker or a kind of work: no line can hold them.
    int leftOut = 0;
};

// Rewrites the month's hour-paid lines (smena = 0) from the work records:
// one line per worker, kind of work, night flag and nomenclature group.
HourlyRebuildResult rebuildHourlyMonth(db::Connection& conn, int month, int year, const WaitNotice& waiting = {},
                                       int waitMs = kMonthWaitMs);

// Lock spaces of the two rebuilds (first key of the advisory lock; the
// second is year * 100 + month).
constexpr int kPieceworkLockSpace = 0x68740001;
constexpr int kHourlyLockSpace = 0x68740002;

// Taken (shared) by the cell upkeep of a position or a work record before it
// writes a timesheet cell of day's month: a rebuild of that month waits for
// the upkeep to commit, and the upkeep for the rebuild, so neither adds a
// line the other has just replaced.
void shareMonthLock(db::Connection& conn, int space, const QDate& day);

// Takes both rebuild locks of the month in the caller's transaction, as the
// rebuilds do: for a reader that must see the month as they will.
void lockMonthRebuilds(db::Connection& conn, int month, int year);

} // namespace timesheets
