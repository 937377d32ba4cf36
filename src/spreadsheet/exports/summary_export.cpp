/*
 * Fills a spreadsheet with product totals for a period. openSummary binds the period and product
 * kind to a query and reopens it. The query-taking exportSummary opens a new workbook through the
 * session, writes a header row and one row per record, then shows the workbook. The connection
 * overload chains the two on a query of its own and closes that query afterwards. Progress is
 * reported once before the first row and again after every row.
 */
#include "spreadsheet/exports/summary_export.h"

#include "domain/statements/report_sql.h"
#include "reports/layouts/period_reports.h"
#include "spreadsheet/spreadsheet_session.h"

namespace spreadsheet {

void openSummary(db::Query& rows, const QDate& from, const QDate& to, int productKind)
{
    // Closing first lets parameters be rebound on a query that is already open, so the same query
    // can be reused for another period.
    rows.close();
    rows.setParam(QStringLiteral("data1"), from);
    rows.setParam(QStringLiteral("data2"), to);
    reports::applyProductKind(rows, productKind);
    rows.open();
}

bool exportSummary(db::Query& rows, SpreadsheetSession& excel, QChar point, const SummaryProgress& progress)
{
    // OpenSession has already told the user, so on failure nothing is written and no progress is
    // reported.
    if (excel.OpenSession(QString()) == -1)
        return false;
    const int total = rows.recordCount();
    if (progress)
        progress(0, total);
    excel.WriteCell(1, 1, 1, QStringLiteral("Наименование"));
    excel.WriteCell(1, 2, 1, QStringLiteral("Операция"));
    excel.WriteCell(1, 3, 1, QStringLiteral("Вид продукции"));
    excel.WriteCell(1, 4, 1, QStringLiteral("Коробки"));
    excel.WriteCell(1, 5, 1, QStringLiteral("Кол-во"));
    // Data rows start at 2, under the header, so r - 1 is the number of rows written so far: 1
    // after the first record.
    int r = 2;
    for (rows.first(); !rows.eof(); rows.next(), ++r) {
        const int color = rows.field(QStringLiteral("color")).toInt();
        QString kind = rows.field(QStringLiteral("vid")).toString();
        // Colour 1 and colours above 1 get different suffixes; 0 or a negative value leaves the
        // operation name bare.
        if (color == 1)
            kind += QStringLiteral(" (грунт)");
        else if (color > 1)
            kind += QStringLiteral(" (цвет: ") + QString::number(color) + QStringLiteral(")");
        excel.WriteCell(1, 1, r, rows.field(QStringLiteral("nom")).toString());
        excel.WriteCell(1, 2, r, kind);
        excel.WriteCell(1, 3, r,
                        rows.field(QStringLiteral("naimen")).toInt() == 0 ? QStringLiteral("Готовая продукция")
                                                                         : QStringLiteral("Заготовки"));
        // The value keeps up to 15 significant digits, then the dot becomes the caller's decimal
        // point. With ',' the value 12.5 is written as "12,5", and the sheet reads both forms back
        // as a number.
        QString mass = QString::number(rows.field(QStringLiteral("mass")).toDouble(), 'g', 15);
        mass.replace(QLatin1Char('.'), point);
        excel.WriteCell(1, 4, r, mass);
        // Pieces are rounded to a whole number before writing, so 2.5 becomes "3".
        excel.WriteCell(1, 5, r, QString::number(qRound64(rows.field(QStringLiteral("kolvo")).toDouble())));
        if (progress)
            progress(r - 1, total);
    }
    // The session reports any write or start failure itself, so the result stays true once the
    // session has opened.
    excel.SetVisible(true);
    return true;
}

bool exportSummary(db::Connection& conn, const QDate& from, const QDate& to, int productKind,
                   SpreadsheetSession& session, QChar point, const SummaryProgress& progress)
{
    db::Query rows(&conn);
    rows.setSql(sql::reports::kXLS_Rep);
    openSummary(rows, from, to, productKind);
    const bool ok = exportSummary(rows, session, point, progress);
    // The query is local to this call and is not needed once the cells are written.
    rows.close();
    return ok;
}

} // namespace spreadsheet
