#include "windows/timesheets/payroll_timesheet_window.h"

#include "platform/growable_window.h"
#include "platform/reentry_guard.h"
#include "core/clock.h"
#include "domain/timesheets/payroll_timesheet.h"
#include "platform/grouping_grid.h"
#include "platform/guarded_application.h"
#include "platform/modal.h"
#include "spreadsheet/exports/payroll_export.h"
#include "windows/journal/closed_month_mark.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"
#include "windows/timesheets/grouped_month_controls.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
enum Column { Fio, Sum, Group, Sum12 };
}

PayrollTimesheetWindow::PayrollTimesheetWindow(QWidget* parent) : QDialog(parent), H_Tabel(&app().sharedQueries->ADO_DB), q_year(&app().sharedQueries->ADO_DB)
{
    setObjectName(QStringLiteral("TForm30"));
    setWindowTitle(QStringLiteral("Общий табель ЗП (30)"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    H_Tabel.setObjectName(QStringLiteral("H_Tabel"));
    q_year.setObjectName(QStringLiteral("q_year"));

    DBGridEh1 = new platform::GroupingGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setQuery(&H_Tabel);
    DBGridEh1->setColumns({
        {QStringLiteral("fio"), QStringLiteral("Фамилия И.О."), 438},
        {QStringLiteral("sum_all"), QStringLiteral("Сумма"), 150, {}, true, platform::moneyText},
        {QStringLiteral("s_nom"), QStringLiteral("Номенкл. гр."), 50, {}, false},
        {QStringLiteral("sum_all_12"), QStringLiteral("Сумма без РК"), 150, {}, true, platform::moneyText},
    });
    DBGridEh1->setGrouping(Group, {{Fio, QStringLiteral("ИТОГО:")}, {Sum, {}, true}, {Sum12, {}, true}},
                           QStringLiteral("id_nom"));

    Button2 = new QPushButton(QStringLiteral("&Excel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setFixedWidth(130);
    ComboBox1 = groupedui::makeMonthList(this, "ComboBox1");
    cb_year = groupedui::makeYearList(this, "cb_year");
    m_closedMark = new ClosedMonthMark(cb_year);
    Button1 = new QPushButton(QStringLiteral("&Выход"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    for (QPushButton* b : {Button2, Button1})
        b->setAutoDefault(false);
    platform::connectGuarded(Button2, &QPushButton::clicked, this, [this] { onExportClicked(); });
    platform::connectGuarded(Button1, &QPushButton::clicked, this, [this] { onExitClicked(); });
    platform::connectGuarded(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { onMonthChanged(); });
    platform::connectGuarded(cb_year, &QComboBox::activated, this, [this] { cb_yearCloseUp(); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Button2);
    bottom->addWidget(ComboBox1);
    bottom->addWidget(cb_year);
    bottom->addStretch(1);
    bottom->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 6);
    layout->addWidget(DBGridEh1, 1);
    layout->addLayout(bottom);
    platform::makeGrowable(this, QSize(770, 520));
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void PayrollTimesheetWindow::Open()
{
    const QDate today = appclock::today();
    groupedui::selectMonth(ComboBox1, today.month());
    groupedui::fillYears(cb_year, q_year, today.year());
    H_Tabel.close();
    m_shown = {};
    const groupedui::Load load = SelectMonth();
    DBGridEh1->setColumnWidth(Group, 50);
    // Cancelled while it opens, the window is not shown at all.
    if (load != groupedui::Load::Cancelled)
        platform::showModal(this);
    H_Tabel.close();
    q_year.close();
}

groupedui::Load PayrollTimesheetWindow::SelectMonth()
{
    const groupedui::Load load = groupedui::loadMonth(H_Tabel, ComboBox1, cb_year, this,
                                                      [](db::Query& q, int m, int y) { payroll::prepare(q, m, y); }, m_shown);
    m_closedMark->showFor(groupedui::selectedMonth(ComboBox1), groupedui::selectedYear(cb_year));
    return load;
}

void PayrollTimesheetWindow::onMonthChanged()
{
    SelectMonth();
}

void PayrollTimesheetWindow::cb_yearCloseUp()
{
    SelectMonth();
}

void PayrollTimesheetWindow::onExportClicked()
{
    // The export lets the window work between rows: a second click on
    // "Excel" meanwhile must not start a second export inside the first.
    platform::ReentryGuard guard{m_exporting};
    if (!guard)
        return;
    groupedui::WaitCursor cursor;
    // The sheet is written from the lines as they are now: a reload while
    // the export lets the window work does not change what it writes.
    const std::vector<payroll::Line> lines = payroll::linesOf(H_Tabel);
    const QString title = ComboBox1->currentText() + QLatin1Char(' ') + cb_year->currentText();
    spreadsheet::SpreadsheetSession session;
    spreadsheet::exportPayroll(session, title, lines, [this](int rows) {
        Button2->setText(QStringLiteral("&Excel (%1 из ...)").arg(rows));
        QCoreApplication::processEvents();
    });
}

void PayrollTimesheetWindow::onExitClicked()
{
    reject();
}
