/*
 * Shows the grouped hour-paid timesheet for one kind of work. The kind picks one of two queries,
 * and the grid is switched onto that query. The constructor lays out 37 columns: group, name,
 * night mark, 31 days, pay, hours and pay per hour, grouped by group id with a footer. Open sets
 * the kind and the active query, then opens today's month through the base class. The base class
 * calls bindMonth to prepare the query and monthRead to colour the day columns. writeSheet exports
 * the current lines to a spreadsheet.
 */
#include "windows/timesheets/group_timesheet_window.h"

#include "core/month_days.h"
#include "domain/timesheets/group_timesheet.h"
#include "platform/grouping_grid.h"
#include "spreadsheet/exports/group_timesheet_export.h"
#include "spreadsheet/spreadsheet_session.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"

namespace {

constexpr int kGroupColumn = 0;
constexpr int kFioColumn = 1;
constexpr int kNightColumn = 2;
// Day 1 is at column 3 and day 31 at column 33, so kPayColumn 34 is the first column after the
// days, f_price.
constexpr int kFirstDayColumn = 3; // day k at k + 2
constexpr int kPayColumn = 34;

QList<platform::GridColumn> gridColumns()
{
    QList<platform::GridColumn> c = {
        {QStringLiteral("s_nom"), QStringLiteral("Номенкл. гр."), 200, {}, false},
        {QStringLiteral("fio"), QStringLiteral("Фамилия И.О."), 200},
        {QStringLiteral("s_night"), QStringLiteral("!"), 50},
    };
    for (int d = 1; d <= 31; ++d)
        c.append({QStringLiteral("d%1").arg(d), QString::number(d), 20});
    c.append({QStringLiteral("f_price"), QStringLiteral("Итого (р.)"), 66, {}, true, platform::moneyText});
    c.append({QStringLiteral("i_time"), QStringLiteral("Итого (ч.)"), 66});
    c.append({QStringLiteral("average_price"), QStringLiteral("Час (р.)"), 66, {}, true, platform::moneyText});
    return c;
}

} // namespace

GroupTimesheetWindow::GroupTimesheetWindow(QWidget* parent)
    : GroupedTimesheetWindow(parent, QStringLiteral("TForm31"), grouptimesheet::caption(reserved::kMaintenance),
                             Refresh::Button),
      H_Tabel_7777(&app().sharedQueries->ADO_DB), H_Tabel_7778(&app().sharedQueries->ADO_DB)
{
    H_Tabel_7777.setObjectName(QStringLiteral("H_Tabel_7777"));
    H_Tabel_7778.setObjectName(QStringLiteral("H_Tabel_7778"));

    DBGridEh1->setTitlesBold(false);
    DBGridEh1->setColumns(gridColumns());
    // Rows are grouped on column 0 by id_nom. The footer shows "ИТОГО:" in the name column and
    // adds an entry for the pay column.
    DBGridEh1->setGrouping(kGroupColumn, {{kFioColumn, QStringLiteral("ИТОГО:")}, {kPayColumn, {}, true}},
                           QStringLiteral("id_nom"));
    // ActiveQuery starts on H_Tabel_7777 from its initialiser, so the grid begins on the
    // maintenance query.
    DBGridEh1->setQuery(ActiveQuery);
    finishLayout(QSize(1100, 560));
}

void GroupTimesheetWindow::Open(int workKind)
{
    // Any id other than kAveragePiecework falls back to maintenance.
    m_kind = workKind == reserved::kAveragePiecework ? Kind::AveragePiecework : Kind::Maintenance;
    setWindowTitle(grouptimesheet::caption(int(m_kind)));
    ActiveQuery = m_kind == Kind::Maintenance ? &H_Tabel_7777 : &H_Tabel_7778;
    // The grid holds the query it was given, so it has to be pointed at the new one after each
    // switch of kind.
    DBGridEh1->setQuery(ActiveQuery);
    openTodaysMonth(kNightColumn);
}

void GroupTimesheetWindow::bindMonth(db::Query& query, int month, int year)
{
    // The enum's values are the reserved ids, so the cast hands prepare the work kind's id.
    grouptimesheet::prepare(query, int(m_kind), month, year);
}

void GroupTimesheetWindow::monthRead(int month, int year)
{
    StyleDayColumns(month, year);
}

void GroupTimesheetWindow::writeSheet(const QString& title, const std::function<void(int rows)>& progress)
{
    // Written from the lines as they are now: a reload while the export lets
    // the window work does not change what it writes.
    const std::vector<grouptimesheet::Line> lines = grouptimesheet::linesOf(*ActiveQuery);
    spreadsheet::SpreadsheetSession session;
    spreadsheet::exportGroupTimesheet(session, int(m_kind), title, lines, progress);
}

void GroupTimesheetWindow::StyleDayColumns(int month, int year)
{
    const QColor red(255, 0, 0);
    const QColor silver(192, 192, 192);
    const QColor background = palette().color(QPalette::Base);
    for (int k = 1; k <= 31; ++k) {
        // For example, k = 1 gives column 3 and k = 31 gives column 33.
        const int column = kFirstDayColumn + k - 1;
        switch (monthdays::dayKind(k, month, year)) {
        case monthdays::DayKind::Weekend:
            DBGridEh1->setColumnColors(column, red, red);
            break;
        case monthdays::DayKind::Workday:
            DBGridEh1->setColumnColors(column, palette().color(QPalette::WindowText),
                                       palette().color(QPalette::WindowText));
            break;
        case monthdays::DayKind::OutsideMonth:
            // The base-colour text hides the values of a day beyond the month, such as the 31st of
            // a 30-day month, while its title stays silver.
            DBGridEh1->setColumnColors(column, background, silver);
            break;
        }
    }
}
