#pragma once
#include "domain/entry/position_entry.h"
#include "support/test_db.h"

#include <QDate>

// Positions written through the program's own entry code, and what the tests
// read back of them: a timesheet cell, the log and the timesheet as a whole.
namespace testing {

// A position ready for entry::addPosition, entered on its own day.
inline entry::Position position(int worker, int product, int operation, const QDate& day, int shift,
                                qint64 quantity, int hours, double price)
{
    return entry::Position{.workerId = worker, .productId = product, .operationId = operation, .day = day,
                           .shiftNo = shift, .quantity = quantity, .keptQuantity = {}, .scrap = 0, .hours = hours,
                           .colour = 0, .price = price, .entered = day};
}

// Saves 30 pieces of a priced operation at its lowest price, as the position
// dialog does; returns the position's id.
inline int addAtLowestPrice(TestDb& db, int worker, int operation, const QDate& day, int shift, int hours,
                            const QString& mark = QStringLiteral("no"))
{
    const db::Params op{{QStringLiteral("o"), operation}};
    entry::Position p = position(
        worker, db.scalar(QStringLiteral("select i_id from accounts_dep.oper where id=:o"), op).toInt(), operation, day,
        shift, 30, hours, db.scalar(QStringLiteral("select min(price) from accounts_dep.norm where o_id=:o"), op).toDouble());
    p.mark = mark;
    return entry::addPosition(db.conn(), p).positionId;
}

// A day's cell of the timesheet line of a worker and shift: its text, "NULL"
// for an empty cell, "no line" when the month has no such line.
inline QString shiftCell(TestDb& db, int worker, int shift, const QDate& day)
{
    const db::Result r = db.exec(QStringLiteral("select d%1 from accounts_dep.h_tabel where w_id=:w and smena=:s "
                                                "and month=:m and year=:y")
                                     .arg(day.day()),
                                 {{QStringLiteral("w"), worker},
                                  {QStringLiteral("s"), shift},
                                  {QStringLiteral("m"), day.month()},
                                  {QStringLiteral("y"), day.year()}});
    if (r.isEmpty())
        return QStringLiteral("no line");
    return r.value(0, 0).isNull() ? QStringLiteral("NULL") : r.value(0, 0).toString();
}

// The whole of the log and the timesheet as one digest, to see that nothing changed.
inline QString logAndTimesheet(TestDb& db)
{
    return db.scalar(QStringLiteral(
        "select md5((select coalesce(string_agg(s::text, '|' order by id), '') from accounts_dep.smena s)"
        " || '#' || (select coalesce(string_agg(h::text, '|' order by id), '') from accounts_dep.h_tabel h))"));
}

} // namespace testing
