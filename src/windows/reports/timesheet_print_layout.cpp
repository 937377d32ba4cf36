/*
 * Holds the monthly timesheet query on the shared connection. Print checks for a connection, then
 * builds the month's pages inside a cancellable run tied to the currently active window. The pages
 * are previewed only if the run was not cancelled.
 */
#include "windows/reports/timesheet_print_layout.h"

#include "domain/statements/report_sql.h"
#include "platform/report_preview.h"
#include "platform/statement_progress.h"
#include "reports/layouts/timesheet_print.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"

#include <QApplication>

TimesheetPrintLayout::TimesheetPrintLayout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm15"));
    if (app().sharedQueries)
        H_Tabel.setConnection(&app().sharedQueries->ADO_DB);
    H_Tabel.setSql(sql::reports::kH_Tabel);
}

void TimesheetPrintLayout::Print(int month, int year)
{
    // Without shared queries H_Tabel has no connection, and printing throws before any progress
    // appears.
    if (!H_Tabel.connection())
        throw db::DbError(QStringLiteral("Нет подключения к базе данных"));
    // The active window is taken once, so the progress and the preview share the same parent,
    // which may be null.
    QWidget* window = QApplication::activeWindow();
    reports::Document doc;
    const bool prepared = platform::runCancellable(*H_Tabel.connection(), QStringLiteral("Подготовка табеля к печати"), window,
                                                   [&] { doc = reports::timesheetPrint(H_Tabel, month, year); });
    // A cancelled run returns false and nothing is previewed.
    if (prepared)
        platform::previewReport(doc, window);
}
