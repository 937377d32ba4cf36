/*
 * Writes the price list into a new workbook: a header row, then one row per record of the price
 * query with mark, operation, a money-formatted price using the given decimal point, and the stage
 * text.
 */
#include "spreadsheet/exports/price_list_export.h"

#include "data/query.h"
#include "domain/entry/pricing.h"
#include "domain/statements/prices_sql.h"
#include "spreadsheet/spreadsheet_session.h"

namespace spreadsheet {

bool exportPriceList(db::Connection& conn, SpreadsheetSession& s, QChar point)
{
    // The query runs before the session is opened, so it runs even when the open fails and false
    // is returned.
    db::Query rows(&conn);
    rows.setSql(sql::prices::kXLS_Rep);
    rows.open();
    if (s.OpenSession(QString()) == -1)
        return false;
    s.WriteCell(1, 1, 1, QStringLiteral("Марка"));
    s.WriteCell(1, 2, 1, QStringLiteral("Операция"));
    s.WriteCell(1, 3, 1, QStringLiteral("Цена"));
    s.WriteCell(1, 4, 1, QStringLiteral("Вид"));
    int row = 2;
    // row advances together with the record, so record n lands in sheet row n + 1.
    for (rows.first(); !rows.eof(); rows.next(), ++row) {
        s.WriteCell(1, 1, row, rows.field(QStringLiteral("marka")).toString());
        s.WriteCell(1, 2, row, rows.field(QStringLiteral("vid")).toString());
        s.FormatMoney(1, 3, row, 2);
        s.WriteCell(1, 3, row, pricing::generalText(rows.field(QStringLiteral("cena")).toDouble(), point));
        s.WriteCell(1, 4, row, pricing::stageText(rows.field(QStringLiteral("naimen")).toInt()));
    }
    s.SetVisible(true);
    return true;
}

} // namespace spreadsheet
