/*
 * Loads the grouped hour-paid timesheet of one month. prepare picks the maintenance or
 * average-piecework statement and binds the month bounds, year and month. linesOf copies each
 * result row into a Line by column name. load runs the two on a new query over the given
 * connection.
 */
#include "domain/timesheets/group_timesheet.h"

#include "core/month_days.h"
#include "domain/statements/grouped_timesheet_sql.h"
#include "domain/timesheets/grouped_timesheet.h"

#include <QDate>

namespace grouptimesheet {

QString caption(int kind)
{
    // Any kind other than kMaintenance gets the average-piecework caption.
    return kind == kMaintenance ? QStringLiteral("Табель по ном. гр. хоз. работы (31)")
                                : QStringLiteral("Табель по ном. гр. ср. сдельная (31)");
}

QString sheetKindText(int kind)
{
    return kind == kMaintenance ? QStringLiteral("ХОЗ. РАБОТЫ") : QStringLiteral("СР. СДЕЛЬНАЯ");
}

void prepare(db::Query& query, int kind, int month, int year)
{
    const QString& text = kind == kMaintenance ? sql::grouped::kH_Tabel_7777 : sql::grouped::kH_Tabel_7778;
    // Leaves the statement untouched when the query already holds this mode's text.
    if (query.sql() != text)
        query.setSql(text);
    const auto [first, next] = monthdays::monthBounds(month, year);
    // Odd-numbered d_date parameters get the first day of the next month (excluded), even ones the
    // month's first day, e.g. March 2024 binds d_date1 to 1 April and d_date2 to 1 March.
    for (int i = 1; i <= 8; ++i)
        query.setParam(QStringLiteral("d_date%1").arg(i), i % 2 ? next : first);
    query.setParam(QStringLiteral("i_year"), year);
    query.setParam(QStringLiteral("i_month"), month);
}

std::vector<Line> linesOf(const db::Query& query)
{
    std::vector<Line> lines;
    lines.reserve(query.recordCount());
    for (int r = 0; r < query.recordCount(); ++r) {
        Line l;
        l.group = query.value(r, QStringLiteral("s_nom")).toString();
        l.groupId = query.value(r, QStringLiteral("id_nom"));
        l.fio = query.value(r, QStringLiteral("fio")).toString();
        l.night = query.value(r, QStringLiteral("s_night")).toString();
        // Columns d1..d31 go to days[0..30].
        for (int d = 1; d <= 31; ++d)
            l.days[d - 1] = query.value(r, QStringLiteral("d%1").arg(d));
        l.hours = query.value(r, QStringLiteral("i_time"));
        l.pay = query.value(r, QStringLiteral("f_price"));
        l.hourPrice = query.value(r, QStringLiteral("average_price"));
        l.groupPay = query.value(r, QStringLiteral("f_price_nom"));
        lines.push_back(std::move(l));
    }
    return lines;
}

std::vector<Line> load(db::Connection& conn, int kind, int month, int year)
{
    db::Query q(&conn);
    prepare(q, kind, month, year);
    // The query is opened before its rows are read.
    q.open();
    return linesOf(q);
}

} // namespace grouptimesheet
