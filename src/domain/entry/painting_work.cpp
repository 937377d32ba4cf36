/*
 * Keeps a painting operator's lines in a temporary table and turns them into one paid production
 * log row. addLine and removeLine change single lines, and clearOperators drops the lines of
 * several operators in one transaction. saveOperator locks the operator's lines and the painted
 * positions of the day and shift, and refuses when a line's group has no position left. It then
 * lets the server sum the lines, writes the log row and drops the lines, committing only after all
 * of this.
 */
#include "domain/entry/painting_work.h"

#include "data/transaction.h"
#include "domain/statements/painting_sql.h"

namespace painting_work {

void addLine(db::Connection& conn, int operatorId, int productId, int operationId, int colour, double rate,
             double hours)
{
    conn.exec(sql::painting::kAddLine, {{QStringLiteral("id_i"), productId},
                                        {QStringLiteral("id_p"), operatorId},
                                        {QStringLiteral("id_o"), operationId},
                                        {QStringLiteral("f_count"), rate},
                                        {QStringLiteral("f_time"), hours},
                                        {QStringLiteral("color"), colour}});
}

void removeLine(db::Connection& conn, int lineId)
{
    conn.exec(sql::painting::kDeleteLine, {{QStringLiteral("id"), lineId}});
}

void clearOperators(db::Connection& conn, const QList<int>& operatorIds)
{
    db::Transaction tx(conn);
    // An empty list commits an empty transaction; a repeated id finds nothing left to clear the
    // second time.
    for (int id : operatorIds)
        conn.exec(sql::painting::kClearOperator, {{QStringLiteral("id_p"), id}});
    tx.commit();
}

bool saveOperator(db::Connection& conn, int operatorId, const QDate& day, int shiftNo, const QDate& today)
{
    const db::Params op{{QStringLiteral("id_p"), operatorId}};
    db::Transaction tx(conn);
    conn.exec(sql::painting::kLockForSave, op);
    const db::Params place{{QStringLiteral("id_p"), operatorId},
                           {QStringLiteral("data"), day},
                           {QStringLiteral("smena"), shiftNo}};
    conn.exec(sql::painting::kLockPaintedPositions, place);
    // The positions are locked before they are counted, so none can vanish between this check and
    // the commit; a line without a position throws before anything is written.
    if (conn.exec(sql::painting::kLinesWithoutPositions, place).value(0, QStringLiteral("cnt")).toLongLong() > 0)
        throw db::RowGone(kPositionGoneMessage);
    const db::Result totals = conn.exec(sql::painting::kSum, {{QStringLiteral("p_id"), operatorId}});
    // No totals means the operator has no lines: the empty transaction is committed and false is
    // returned.
    if (totals.isEmpty()) {
        tx.commit();
        return false;
    }
    // The totals go in as the server summed them (two decimals).
    conn.exec(sql::painting::kInsertLogRow, {{QStringLiteral("w_id"), operatorId},
                                             {QStringLiteral("cena"), totals.value(0, QStringLiteral("f_count")).toString()},
                                             {QStringLiteral("data"), day},
                                             {QStringLiteral("smena"), shiftNo},
                                             {QStringLiteral("time"), totals.value(0, QStringLiteral("f_time")).toString()},
                                             {QStringLiteral("vvod"), today}});
    // The lines are dropped only after the log row is written, inside the same transaction, so
    // they are never lost without being paid.
    conn.exec(sql::painting::kClearOperator, op);
    tx.commit();
    return true;
}

} // namespace painting_work
