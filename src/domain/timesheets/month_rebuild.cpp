/*
 * Runs the two month rebuilds of the timesheet table and the locking around them. Each rebuild
 * opens a transaction, takes its kind's month lock through lockMonth, refuses a closed month,
 * opens a journal entry, deletes and reinserts the month's lines, finishes the entry with the line
 * count and commits. Cell upkeep takes the same keys shared through shareMonthLock, and
 * lockMonthRebuilds takes both rebuild keys for a reader.
 */
#include "domain/timesheets/month_rebuild.h"

#include "core/month_days.h"
#include "data/transaction.h"
#include "domain/journal/change_journal.h"
#include "domain/journal/closed_months.h"
#include "domain/statements/timesheet_rebuild_sql.h"

namespace timesheets {

namespace sqlr = sql::timesheet_rebuild;

namespace {

// Both rebuild statements get the same parameters: the month and year, plus the first day of the
// month and the first day of the next one.
db::Params monthParams(int month, int year)
{
    const MonthBounds b = monthBounds(month, year);
    return {
        {QStringLiteral("mnth"), month},
        {QStringLiteral("yea"), year},
        {QStringLiteral("date1"), b.first},
        {QStringLiteral("date2"), b.next},
    };
}

QString monthInText(int month, int year)
{
    return monthdays::monthName(month).toLower() + QLatin1Char(' ') + QString::number(year) + QStringLiteral(" г.");
}

// Waiting for another client's rebuild of the month is expected work: it may
// take far longer than the connection's lock timeout allows for a row.
void lockMonth(db::Connection& conn, int space, int month, int year, const WaitNotice& waiting, int waitMs)
{
    // The second key packs year and month into one number, so each month of each year has its own
    // lock within a space: March 2024 gives 2024 * 100 + 3 = 202403.
    const db::Params key{{QStringLiteral("space"), space}, {QStringLiteral("month_key"), year * 100 + month}};
    // When the lock is free at once, this returns without changing the wait or telling anyone, so
    // the notice appears only when another client holds the month.
    if (conn.exec(sqlr::kTryLockMonth, key).value(0, QStringLiteral("locked")).toBool())
        return;
    if (waiting)
        waiting(waitingText(month, year));
    conn.exec(sqlr::kLockWaitInTransaction, {{QStringLiteral("ms"), QString::number(waitMs)}});
    try {
        conn.exec(sqlr::kLockMonth, key);
    } catch (const db::DbError& e) {
        // That SQL state, raised while waiting, becomes MonthBusy with the month's text; any other
        // error passes on unchanged.
        if (e.sqlState() == QLatin1String("55P03"))
            throw MonthBusy(month, year);
        throw;
    }
    // The wait goes back to the connection's own lock timeout, so later row locks in the same
    // transaction do not wait as long as the month lock may.
    conn.exec(sqlr::kLockWaitInTransaction, {{QStringLiteral("ms"), QString::number(conn.lockTimeoutMs())}});
}

} // namespace

QString waitingText(int month, int year)
{
    return QStringLiteral("Ждём окончания перестроения за ") + monthInText(month, year)
           + QStringLiteral(" другим пользователем");
}

MonthBusy::MonthBusy(int month, int year)
    : db::DbError(QStringLiteral("Табель за ") + monthInText(month, year)
                  + QStringLiteral(" не перестроен: другой пользователь перестраивает этот месяц дольше минуты. "
                                   "Действие отменено, ничего не записано; повторите его позже."))
{
}

void shareMonthLock(db::Connection& conn, int space, const QDate& day)
{
    conn.exec(sqlr::kShareMonth, {{QStringLiteral("space"), space},
                                  {QStringLiteral("month_key"), day.year() * 100 + day.month()}});
}

void lockMonthRebuilds(db::Connection& conn, int month, int year)
{
    lockMonth(conn, kPieceworkLockSpace, month, year, {}, kMonthWaitMs);
    lockMonth(conn, kHourlyLockSpace, month, year, {}, kMonthWaitMs);
}

int rebuildPieceworkMonth(db::Connection& conn, int month, int year, const WaitNotice& waiting, int waitMs)
{
    const db::Params p = monthParams(month, year);
    db::Transaction tx(conn);
    lockMonth(conn, kPieceworkLockSpace, month, year, waiting, waitMs);
    closed_months::refuseIfClosed(conn, month, year);
    journal::RebuildEntry entry(conn, journal::RebuildEntry::Kind::Piecework, month, year);
    conn.exec(sqlr::kDeletePiecework, p);
    const int lines = conn.exec(sqlr::kInsertPiecework, p).affectedRows();
    // The journal entry gets the count of inserted rows before the commit, so the new lines and
    // their journal record are committed together.
    entry.finish(lines);
    tx.commit();
    return lines;
}

HourlyRebuildResult rebuildHourlyMonth(db::Connection& conn, int month, int year, const WaitNotice& waiting,
                                       int waitMs)
{
    const db::Params p = monthParams(month, year);
    HourlyRebuildResult r;
    db::Transaction tx(conn);
    lockMonth(conn, kHourlyLockSpace, month, year, waiting, waitMs);
    closed_months::refuseIfClosed(conn, month, year);
    journal::RebuildEntry entry(conn, journal::RebuildEntry::Kind::Hourly, month, year);
    conn.exec(sqlr::kDeleteHourly, p);
    r.lines = conn.exec(sqlr::kInsertHourly, p).affectedRows();
    entry.finish(r.lines);
    // Counted after the insert and inside the same transaction, so the counts describe the records
    // as this transaction sees them.
    const db::Result counts = conn.exec(sqlr::kHourlyIncomplete, p);
    r.withoutGroupOrNight = counts.value(0, QStringLiteral("as_is")).toInt();
    r.leftOut = counts.value(0, QStringLiteral("left_out")).toInt();
    tx.commit();
    return r;
}

} // namespace timesheets
