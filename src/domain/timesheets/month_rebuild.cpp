#include "domain/timesheets/month_rebuild.h"

#include "data/transaction.h"
#include "domain/statements/timesheet_rebuild_sql.h"

namespace timesheets {

namespace sqlr = sql::timesheet_rebuild;

MonthBounds monthBounds(int month, int year)
{
    const QDate first(year, month, 1);
    return {first, first.addMonths(1)};
}

namespace {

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

void lockMonth(db::Connection& conn, int space, int month, int year)
{
    conn.exec(sqlr::kLockMonth, {{QStringLiteral("space"), space},
                                 {QStringLiteral("month_key"), year * 100 + month}});
}

} // namespace

void shareMonthLock(db::Connection& conn, int space, const QDate& day)
{
    conn.exec(sqlr::kShareMonth, {{QStringLiteral("space"), space},
                                  {QStringLiteral("month_key"), day.year() * 100 + day.month()}});
}

void lockMonthRebuilds(db::Connection& conn, int month, int year)
{
    lockMonth(conn, kPieceworkLockSpace, month, year);
    lockMonth(conn, kHourlyLockSpace, month, year);
}

int rebuildPieceworkMonth(db::Connection& conn, int month, int year)
{
    const db::Params p = monthParams(month, year);
    db::Transaction tx(conn);
    lockMonth(conn, kPieceworkLockSpace, month, year);
    conn.exec(sqlr::kDeletePiecework, p);
    const int lines = conn.exec(sqlr::kInsertPiecework, p).affectedRows();
    tx.commit();
    return lines;
}

HourlyRebuildResult rebuildHourlyMonth(db::Connection& conn, int month, int year)
{
    const db::Params p = monthParams(month, year);
    HourlyRebuildResult r;
    db::Transaction tx(conn);
    lockMonth(conn, kHourlyLockSpace, month, year);
    conn.exec(sqlr::kDeleteHourly, p);
    r.lines = conn.exec(sqlr::kInsertHourly, p).affectedRows();
    const db::Result counts = conn.exec(sqlr::kHourlyIncomplete, p);
    r.withoutGroupOrNight = counts.value(0, QStringLiteral("as_is")).toInt();
    r.leftOut = counts.value(0, QStringLiteral("left_out")).toInt();
    tx.commit();
    return r;
}

} // namespace timesheets
