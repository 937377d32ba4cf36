/*
 * The payroll timesheet built on the grouped base. It has no refresh button and shows H_Tabel
 * grouped by id_nom with name and sum totals. payroll::prepare binds each month, and the export
 * writes a snapshot of the lines into a spreadsheet session.
 */
#include "windows/timesheets/payroll_timesheet_window.h"

#include "domain/timesheets/payroll_timesheet.h"
#include "platform/grouping_grid.h"
#include "spreadsheet/exports/payroll_export.h"
#include "spreadsheet/spreadsheet_session.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"

namespace {
// These indices follow the order of the columns given to setColumns below.
enum Column { Fio, Sum, Group, Sum12 };
}

PayrollTimesheetWindow::PayrollTimesheetWindow(QWidget* parent)
    : GroupedTimesheetWindow(parent, QStringLiteral("TForm30"), QStringLiteral("Общий табель ЗП (30)"), Refresh::None),
      H_Tabel(&app().sharedQueries->ADO_DB)
{
    H_Tabel.setObjectName(QStringLiteral("H_Tabel"));

    DBGridEh1->setQuery(&H_Tabel);
    DBGridEh1->setColumns({
        {QStringLiteral("fio"), QStringLiteral("Фамилия И.О."), 438},
        {QStringLiteral("sum_all"), QStringLiteral("Сумма"), 150, {}, true, platform::moneyText},
        {QStringLiteral("s_nom"), QStringLiteral("Номенкл. гр."), 50, {}, false},
        {QStringLiteral("sum_all_12"), QStringLiteral("Сумма без РК"), 150, {}, true, platform::moneyText},
    });
    // Rows are grouped on the Group column by id_nom. The group row shows "ИТОГО:" under Fio, and
    // the two sum columns carry the true flag.
    DBGridEh1->setGrouping(Group, {{Fio, QStringLiteral("ИТОГО:")}, {Sum, {}, true}, {Sum12, {}, true}},
                           QStringLiteral("id_nom"));
    // Called after the columns are set, as finishLayout requires.
    finishLayout(QSize(770, 520));
}

void PayrollTimesheetWindow::Open()
{
    // The nomenclature-group column is set to a width of 50 after the first reading.
    openTodaysMonth(Group);
}

void PayrollTimesheetWindow::bindMonth(db::Query& query, int month, int year)
{
    payroll::prepare(query, month, year);
}

void PayrollTimesheetWindow::writeSheet(const QString& title, const std::function<void(int rows)>& progress)
{
    // The sheet is written from the lines as they are now: a reload while
    // the export lets the window work does not change what it writes.
    const std::vector<payroll::Line> lines = payroll::linesOf(H_Tabel);
    // The session lives only until this function returns.
    spreadsheet::SpreadsheetSession session;
    spreadsheet::exportPayroll(session, title, lines, progress);
}
