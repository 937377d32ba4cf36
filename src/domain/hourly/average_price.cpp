/*
 * Recomputes a month's average-piecework prices with a single SQL statement, after refusing a
 * closed month. The closed-month check and the update run in the same transaction, and the number
 * of affected rows is returned.
 */
#include "domain/hourly/average_price.h"

#include "core/dates.h"
#include "data/connection.h"
#include "data/transaction.h"
#include "domain/journal/closed_months.h"
#include "domain/statements/hourly_sql.h"

namespace hourly {

int recomputeAveragePrices(db::Connection& conn, int month, int year)
{
    // Gives the statement the month as a range from its first day to the next month's first day,
    // together with the plain month and year numbers. A month outside 1..12 makes this date
    // invalid.
    const QDate first(year, month, 1);
    db::Transaction tx(conn);
    // Throws MonthClosed before the update runs, so tx is never committed.
    closed_months::refuseIfClosed(conn, month, year);
    const int priced = conn.exec(sql::hourly::kAveragePrice, {
                                                                 {QStringLiteral("month_start"), first},
                                                                 {QStringLiteral("next_month"), dates::nextMonthStart(first)},
                                                                 {QStringLiteral("i_mnth"), month},
                                                                 {QStringLiteral("i_year"), year},
                                                             })
                           .affectedRows();
    tx.commit();
    return priced;
}

} // namespace hourly
