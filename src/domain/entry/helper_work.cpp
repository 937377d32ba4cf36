/*
 * Moves a position's helpers from a temporary list into the production log. addHelper and
 * removeHelper each run one statement on that list. saveHelpers checks that the position still
 * exists, writes one log row for each listed helper with the position's product, day, shift and
 * colour, deletes that helper's temporary row, and commits only at the end.
 */
#include "domain/entry/helper_work.h"

#include "data/transaction.h"
#include "domain/statements/helpers_sql.h"

namespace helper_work {

void addHelper(db::Connection& conn, int positionId, int workerId, double rate, double hours)
{
    conn.exec(sql::helpers::kInsertTemp, {{QStringLiteral("id_smena"), positionId},
                                          {QStringLiteral("id_person"), workerId},
                                          {QStringLiteral("f_count"), rate},
                                          {QStringLiteral("f_time"), hours}});
}

void removeHelper(db::Connection& conn, int tempId)
{
    conn.exec(sql::helpers::kDeleteTemp, {{QStringLiteral("id"), tempId}});
}

int saveHelpers(db::Connection& conn, const Position& position)
{
    db::Transaction tx(conn);
    // No row back means another client deleted the position; the throw comes before the commit, so
    // no helper row is kept.
    if (conn.exec(sql::helpers::kLockPosition, {{QStringLiteral("s_id"), position.id}}).isEmpty())
        throw db::RowGone(kPositionGoneMessage);
    const db::Result rows = conn.exec(sql::helpers::kLockForSave, {{QStringLiteral("s_id"), position.id}});
    for (int r = 0; r < rows.rowCount(); ++r) {
        const int tempId = rows.value(r, QStringLiteral("pt_id")).toInt();
        conn.exec(sql::helpers::kInsertLogRow, {{QStringLiteral("pt_id"), tempId},
                                                {QStringLiteral("i_id"), position.productId},
                                                {QStringLiteral("data"), position.day},
                                                {QStringLiteral("smena"), position.shiftNo},
                                                {QStringLiteral("color"), position.colour}});
        // Each temporary row is deleted right after its log row is written, so the list ends empty
        // and a second save writes nothing twice.
        conn.exec(sql::helpers::kDeleteTemp, {{QStringLiteral("id"), tempId}});
    }
    tx.commit();
    return rows.rowCount();
}

} // namespace helper_work
