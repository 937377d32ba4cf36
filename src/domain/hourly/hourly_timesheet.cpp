/*
 * Keeps the hour-paid timesheet lines in step with the work records. lockLines takes a shared
 * month lock for each month touched, then a lock for each line keyed by LineKey::text, both in
 * sorted order. refreshDayCell then sums one line's records for one day and writes the sum into
 * that day's cell, inserting the line if it is missing. Callers lock first and refresh afterwards,
 * inside one transaction.
 */
#include "domain/hourly/hourly_timesheet.h"

#include "domain/timesheets/month_rebuild.h"
#include "data/connection.h"
#include "domain/statements/hourly_sql.h"

#include <algorithm>

namespace hourly {

QString LineKey::text() const
{
    // The day of the month is left out, so records on different days of the same line and month
    // take the same lock.
    return QStringLiteral("%1 %2 %3 %4 %5.%6")
        .arg(worker)
        .arg(kind)
        .arg(night)
        .arg(group)
        .arg(day.month())
        .arg(day.year());
}

void lockLines(db::Connection& conn, std::vector<LineKey> keys)
{
    std::vector<QString> texts;
    for (const LineKey& k : keys)
        texts.push_back(k.text());
    // Sorting gives every transaction the same lock order. Removing duplicates covers keys that
    // coincide, such as a change whose old and new lines are the same.
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    std::vector<QDate> months;
    for (const LineKey& k : keys)
        months.push_back(QDate(k.day.year(), k.day.month(), 1));
    std::sort(months.begin(), months.end());
    months.erase(std::unique(months.begin(), months.end()), months.end());
    // Month locks always come before line locks, which keeps the order fixed across both kinds of
    // lock.
    for (const QDate& m : months)
        timesheets::shareMonthLock(conn, timesheets::kHourlyLockSpace, m);
    for (const QString& t : texts)
        conn.exec(sql::hourly::kLockLine, {{QStringLiteral("line"), t}});
}

qint64 refreshDayCell(db::Connection& conn, const LineKey& key, qint64 maxHours)
{
    const db::Result total = conn.exec(sql::hourly::kDayTotal, {
                                                                   {QStringLiteral("id_p"), key.worker},
                                                                   {QStringLiteral("id_o"), key.kind},
                                                                   {QStringLiteral("i_night"), key.night},
                                                                   {QStringLiteral("id_nom"), key.group},
                                                                   {QStringLiteral("d_date"), key.day},
                                                               });
    // When no row comes back, the day has 0 hours.
    const qint64 hours = total.isEmpty() ? 0 : total.value(0, QStringLiteral("tim")).toLongLong();
    // The limit is capped at INT_MAX, the most a cell holds. The function returns -1 before any
    // write, so the cell keeps its old value; with maxHours 24 and records summing to 25, it
    // returns -1.
    if (hours > std::min<qint64>(maxHours, INT_MAX))
        return -1;

    const db::Params line{
        {QStringLiteral("w_id"), key.worker},   {QStringLiteral("i_type"), key.kind},
        {QStringLiteral("i_night"), key.night}, {QStringLiteral("id_nom"), key.group},
        {QStringLiteral("month"), key.day.month()}, {QStringLiteral("year"), key.day.year()},
    };
    // Counts the existing lines for this worker, kind, night flag, group and month, which decides
    // between update and insert.
    const qlonglong lines = conn.exec(sql::hourly::kLineCount, line).value(0, QStringLiteral("cnt")).toLongLong();

    db::Params cell = line;
    // A day without hours is an empty cell, as the month rebuild leaves it.
    cell.insert(QStringLiteral("tim"), hours != 0 ? QVariant(hours) : QVariant());
    // The cell column is chosen by the day of the month. An existing line is updated even to an
    // empty cell. When there is no line and the day has 0 hours, nothing is written.
    if (lines != 0)
        conn.exec(sql::hourly::cellUpdate(key.day.day()), cell);
    else if (hours != 0)
        conn.exec(sql::hourly::lineInsert(key.day.day()), cell);
    return hours;
}

} // namespace hourly
