#include "windows/reports/timesheet_print_layout.h"

#include "domain/statements/report_sql.h"
#include "platform/report_preview.h"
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
    platform::WaitCursor wait;
    const reports::Document doc = reports::timesheetPrint(H_Tabel, month, year);
    wait.restore();
    platform::previewReport(doc, QApplication::activeWindow());
}
