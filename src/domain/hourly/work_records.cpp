/*
 * Adds, changes and deletes hour-paid work records, each in its own transaction that also rewrites
 * the timesheet cells involved. Each write locks the lines it touches with lockLines, writes the
 * record, then calls refreshDayCell for each line. When a day would exceed kMaxDayHours, the write
 * returns before commit. changeRecord also compares the locked row with the values the dialog
 * loaded, using storedValues over kStoredColumns.
 */
#include "domain/hourly/work_records.h"

#include "data/row_texts.h"
#include "data/connection.h"
#include "data/query.h"
#include "data/transaction.h"
#include "domain/hourly/work_price.h"
#include "domain/statements/hourly_sql.h"

namespace hourly {
namespace {

LineKey lineOfRow(const db::Result& r)
{
    // Builds the key from the columns of a record row. The fields follow LineKey's order: worker,
    // kind, night, group, day.
    return {r.value(0, QStringLiteral("id_p")).toLongLong(), r.value(0, QStringLiteral("id_o")).toLongLong(),
            r.value(0, QStringLiteral("i_night")).toInt(), r.value(0, QStringLiteral("id_nom")).toLongLong(),
            r.value(0, QStringLiteral("d_date")).toDate()};
}

// The values a new or changed record is written with.
db::Params recordParams(const WorkRecord& rec)
{
    return {
        {QStringLiteral("id_nom"), rec.group},
        {QStringLiteral("id_o"), rec.kind},
        {QStringLiteral("id_p"), rec.worker},
        {QStringLiteral("cnt"), rec.hours},
        {QStringLiteral("price"), priceText(rec.price)},
        {QStringLiteral("i_holiday"), rec.dayOff ? 1 : 0},
        {QStringLiteral("i_night"), rec.night ? 1 : 0},
    };
}

// The column order fixes the order of the texts. Both storedValues overloads use it, so a dialog's
// row and the locked row compare element by element.
const QStringList kStoredColumns = {
    QStringLiteral("id_p"),   QStringLiteral("id_o"),      QStringLiteral("id_nom"),  QStringLiteral("d_date"),
    QStringLiteral("cnt"),    QStringLiteral("price"),     QStringLiteral("i_holiday"), QStringLiteral("i_night"),
};

} // namespace

QStringList storedValues(const db::Query& row)
{
    return db::rowTexts(row, kStoredColumns);
}

QStringList storedValues(const db::Result& rows, int row)
{
    return db::rowTexts(rows, row, kStoredColumns);
}

qlonglong addRecord(db::Connection& conn, const WorkRecord& rec)
{
    db::Transaction tx(conn);
    // The line is locked before the insert. A concurrent writer of the same line then waits until
    // commit, and refreshDayCell's sum sees every record.
    lockLines(conn, {rec.line()});
    db::Params p = recordParams(rec);
    p.insert(QStringLiteral("d_date"), rec.day);
    p.insert(QStringLiteral("i_mnth"), rec.day.month());
    p.insert(QStringLiteral("i_year"), rec.day.year());
    p.insert(QStringLiteral("i_smena"), rec.shift);
    const qlonglong id = conn.exec(sql::hourly::kInsert, p).value(0, QStringLiteral("id")).toLongLong();
    // When the day's hours exceed the limit, the function returns 0 without committing tx.
    if (refreshDayCell(conn, rec.line(), kMaxDayHours) < 0)
        return 0;
    tx.commit();
    return id;
}

Outcome changeRecord(db::Connection& conn, qlonglong id, const WorkRecord& rec, const QStringList& loaded)
{
    db::Transaction tx(conn);
    // No row means the record was deleted after it was loaded.
    const db::Result old = conn.exec(sql::hourly::kLineOfRecord, {{QStringLiteral("id"), id}});
    if (old.isEmpty())
        return Outcome::Gone;
    // The row is locked now: what it holds cannot change before the commit.
    if (!loaded.isEmpty() && storedValues(old, 0) != loaded)
        return Outcome::ChangedMeanwhile;
    const LineKey before = lineOfRow(old);
    WorkRecord changed = rec;
    // The date is taken from the stored row, so a change never moves a record to another day. The
    // old and new lines can differ only in worker, kind, night flag or group.
    changed.day = before.day;
    const LineKey after = changed.line();
    // Both lines are locked in one call, so they are taken in sorted order.
    lockLines(conn, {before, after});
    db::Params p = recordParams(changed);
    p.insert(QStringLiteral("id"), id);
    // Zero updated rows means the record vanished after the check.
    if (conn.exec(sql::hourly::kUpdate, p).affectedRows() == 0)
        return Outcome::Gone;
    // Recomputes the old line's cell with the default limit of INT_MAX, and only when the record
    // has left that line.
    if (!(before == after))
        refreshDayCell(conn, before);
    // The day limit is applied only to the line the record now belongs to.
    if (refreshDayCell(conn, after, kMaxDayHours) < 0)
        return Outcome::DayHoursTooLarge;
    tx.commit();
    return Outcome::Done;
}

Outcome deleteRecord(db::Connection& conn, qlonglong id)
{
    db::Transaction tx(conn);
    // kDelete returns the deleted row, which lineOfRow reads, so the line is known without a
    // separate read.
    const db::Result gone = conn.exec(sql::hourly::kDelete, {{QStringLiteral("id"), id}});
    if (gone.isEmpty())
        return Outcome::Gone;
    const LineKey line = lineOfRow(gone);
    // The line is locked after the delete and before its cell is recomputed.
    lockLines(conn, {line});
    refreshDayCell(conn, line);
    tx.commit();
    return Outcome::Done;
}

} // namespace hourly
