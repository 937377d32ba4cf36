/*
 * Prints a month's timesheet from the H_Tabel query. The query's month and year parameters are
 * set, the query is opened, and the pages are prepared with timesheetPrintLayout. The query is
 * closed afterwards whether preparing returns or throws. The connection overload builds its own
 * query on kH_Tabel, and the PDF function renders the resulting document to a file.
 */
#include "reports/layouts/timesheet_print.h"
#include "core/month_days.h"

#include "data/query.h"
#include "domain/statements/report_sql.h"
#include "reports/data_source.h"
#include "reports/render.h"
#include "reports/report.h"

namespace reports {

QString timesheetMonthCaption(int month, int year)
{
    // A month outside 1..12 is printed as its number: month 13 of 2021 gives "13 2021 г.".
    const QString name = month >= 1 && month <= 12 ? monthdays::monthName(month) : QString::number(month);
    return name + QLatin1Char(' ') + QString::number(year) + QStringLiteral(" г.");
}

namespace {
// Closes the query however preparing ends.
struct CloseAfter {
    db::Query& q;
    ~CloseAfter() { q.close(); }
};
} // namespace

Document timesheetPrint(db::Query& hTabel, int month, int year)
{
    // The query is closed first so that it reopens with the new mnth and yea values.
    hTabel.close();
    hTabel.setParam(QStringLiteral("mnth"), month);
    hTabel.setParam(QStringLiteral("yea"), year);
    hTabel.open();
    // Declared after open(), so its destructor closes the query once prepare returns or throws.
    CloseAfter closer{hTabel};
    PrepareOptions options;
    options.captions.insert(QStringLiteral("QRLabel33"), timesheetMonthCaption(month, year));
    return prepare(timesheetPrintLayout(), QueryData(hTabel), options);
}

Document timesheetPrint(db::Connection& conn, int month, int year)
{
    db::Query q(&conn);
    q.setSql(sql::reports::kH_Tabel);
    return timesheetPrint(q, month, year);
}

bool writeTimesheetPrintPdf(db::Connection& conn, int month, int year, const QString& path)
{
    return writePdf(timesheetPrint(conn, month, year), path);
}

} // namespace reports
