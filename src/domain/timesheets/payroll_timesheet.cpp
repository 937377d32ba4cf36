/*
 * Reads a month of the general payroll timesheet. prepare puts the payroll statement and the
 * month's bounds into a query, linesOf copies each result row into a Line, and load does both on a
 * new query that it opens.
 */
#include "domain/timesheets/payroll_timesheet.h"

#include "core/month_days.h"
#include "domain/statements/grouped_timesheet_sql.h"
#include "domain/timesheets/grouped_timesheet.h"

namespace payroll {

void prepare(db::Query& query, int month, int year)
{
    // A query that already holds the payroll statement keeps it, so preparing it again only
    // changes the four date parameters.
    if (query.sql() != sql::grouped::kPayroll)
        query.setSql(sql::grouped::kPayroll);
    const auto [first, next] = monthdays::monthBounds(month, year);
    query.setParam(QStringLiteral("data1"), first);
    query.setParam(QStringLiteral("data3"), first);
    query.setParam(QStringLiteral("data2"), next);
    query.setParam(QStringLiteral("data4"), next);
}

std::vector<Line> linesOf(const db::Query& query)
{
    std::vector<Line> lines;
    lines.reserve(query.recordCount());
    for (int r = 0; r < query.recordCount(); ++r) {
        Line l;
        l.fio = query.value(r, QStringLiteral("fio")).toString();
        l.group = query.value(r, QStringLiteral("s_nom")).toString();
        l.groupId = query.value(r, QStringLiteral("id_nom"));
        l.sum = query.value(r, QStringLiteral("sum_all"));
        l.sum12 = query.value(r, QStringLiteral("sum_all_12"));
        lines.push_back(std::move(l));
    }
    return lines;
}

std::vector<Line> load(db::Connection& conn, int month, int year)
{
    db::Query q(&conn);
    prepare(q, month, year);
    q.open();
    return linesOf(q);
}

} // namespace payroll
