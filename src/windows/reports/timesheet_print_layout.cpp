#include "windows/reports/timesheet_print_layout.h"

#include "domain/statements/report_sql.h"
#include "platform/report_preview.h"
#include "reports/layouts/timesheet_print.h"
#include "windows/shell/app_context.h"
#include "windows/shell/data_module.h"

#include <QApplication>

TForm15::TForm15(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm15"));
    if (app().dm)
        H_Tabel.setConnection(&app().dm->ADO_DB);
    H_Tabel.setSql(sql::reports::kH_Tabel);
}

void TForm15::Print(int month, int year)
{
    platform::WaitCursor wait;
    const reports::Document doc = reports::timesheetPrint(H_Tabel, month, year);
    wait.restore();
    platform::previewReport(doc, QApplication::activeWindow());
}
