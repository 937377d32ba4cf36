#include "windows/timesheets/group_timesheet_window.h"

#include "platform/growable_window.h"
#include "platform/reentry_guard.h"
#include "core/clock.h"
#include "core/month_days.h"
#include "domain/timesheets/group_timesheet.h"
#include "platform/grouping_grid.h"
#include "platform/guarded_application.h"
#include "platform/modal.h"
#include "platform/statement_progress.h"
#include "spreadsheet/exports/group_timesheet_export.h"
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

constexpr int kGroupColumn = 0;
constexpr int kFioColumn = 1;
constexpr int kNightColumn = 2;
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
    : QDialog(parent), H_Tabel_7777(&app().sharedQueries->ADO_DB), H_Tabel_7778(&app().sharedQueries->ADO_DB), q_year(&app().sharedQueries->ADO_DB)
{
    setObjectName(QStringLiteral("TForm31"));
    setWindowTitle(grouptimesheet::caption(Tag));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    H_Tabel_7777.setObjectName(QStringLiteral("H_Tabel_7777"));
    H_Tabel_7778.setObjectName(QStringLiteral("H_Tabel_7778"));
    q_year.setObjectName(QStringLiteral("q_year"));

    DBGridEh1 = new platform::GroupingGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setTitlesBold(false);
    DBGridEh1->setColumns(gridColumns());
    DBGridEh1->setGrouping(kGroupColumn, {{kFioColumn, QStringLiteral("ИТОГО:")}, {kPayColumn, {}, true}},
                           QStringLiteral("id_nom"));
    DBGridEh1->setQuery(ActiveQuery);

    Button2 = new QPushButton(QStringLiteral("&Excel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setFixedWidth(130);
    Button5 = new QPushButton(QStringLiteral("&Обновить"), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    ComboBox1 = groupedui::makeMonthList(this, "ComboBox1");
    cb_year = groupedui::makeYearList(this, "cb_year");
    m_closedMark = new ClosedMonthMark(cb_year);
    Button1 = new QPushButton(QStringLiteral("&Выход"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    for (QPushButton* b : {Button2, Button5, Button1})
        b->setAutoDefault(false);
    platform::connectGuarded(Button2, &QPushButton::clicked, this, [this] { onExportClicked(); });
    platform::connectGuarded(Button5, &QPushButton::clicked, this, [this] { onRefreshClicked(); });
    platform::connectGuarded(Button1, &QPushButton::clicked, this, [this] { onExitClicked(); });
    platform::connectGuarded(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { onMonthChanged(); });
    platform::connectGuarded(cb_year, &QComboBox::activated, this, [this] { cb_yearCloseUp(); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Button2);
    bottom->addWidget(Button5);
    bottom->addWidget(ComboBox1);
    bottom->addWidget(cb_year);
    bottom->addStretch(1);
    bottom->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 6);
    layout->addWidget(DBGridEh1, 1);
    layout->addLayout(bottom);
    platform::makeGrowable(this, QSize(1100, 560));
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void GroupTimesheetWindow::Open(int kind)
{
    Tag = kind == grouptimesheet::kAveragePiecework ? kind : grouptimesheet::kMaintenance;
    setWindowTitle(grouptimesheet::caption(Tag));
    ActiveQuery = Tag == grouptimesheet::kMaintenance ? &H_Tabel_7777 : &H_Tabel_7778;
    DBGridEh1->setQuery(ActiveQuery);

    const QDate today = appclock::today();
    groupedui::selectMonth(ComboBox1, today.month());
    groupedui::fillYears(cb_year, q_year, today.year());
    ActiveQuery->close();
    m_shown = {};
    const groupedui::Load load = SelectMonth();
    DBGridEh1->setColumnWidth(kNightColumn, 50);
    // Cancelled while it opens, the window is not shown at all.
    if (load != groupedui::Load::Cancelled)
        platform::showModal(this);
    ActiveQuery->close();
    q_year.close();
}

groupedui::Load GroupTimesheetWindow::SelectMonth()
{
    const int month = groupedui::selectedMonth(ComboBox1);
    const int year = groupedui::selectedYear(cb_year);
    const groupedui::Load load = groupedui::loadMonth(
        *ActiveQuery, ComboBox1, cb_year, this,
        [this](db::Query& q, int m, int y) { grouptimesheet::prepare(q, Tag, m, y); }, m_shown);
    if (load != groupedui::Load::Cancelled)
        StyleDayColumns(month, year);
    m_closedMark->showFor(groupedui::selectedMonth(ComboBox1), groupedui::selectedYear(cb_year));
    return load;
}

void GroupTimesheetWindow::StyleDayColumns(int month, int year)
{
    const QColor red(255, 0, 0);
    const QColor silver(192, 192, 192);
    const QColor background = palette().color(QPalette::Base);
    for (int k = 1; k <= 31; ++k) {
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
            DBGridEh1->setColumnColors(column, background, silver);
            break;
        }
    }
}

void GroupTimesheetWindow::onMonthChanged()
{
    SelectMonth();
}

void GroupTimesheetWindow::cb_yearCloseUp()
{
    SelectMonth();
}

void GroupTimesheetWindow::onRefreshClicked()
{
    platform::guarded([this] {
        try {
            platform::runCancellable(app().sharedQueries->ADO_DB, windowTitle() + QStringLiteral(": обновление"),
                                     this, [this] { ActiveQuery->reload(); });
        } catch (...) {
            // A failed reload shows no lines it could not read (a cancel keeps them).
            ActiveQuery->close();
            throw;
        }
    });
}

void GroupTimesheetWindow::onExportClicked()
{
    // The export lets the window work between rows: a second click on
    // "Excel" meanwhile must not start a second export inside the first.
    platform::ReentryGuard guard{m_exporting};
    if (!guard)
        return;
    groupedui::WaitCursor cursor;
    // Written from the lines as they are now (see PayrollTimesheetWindow::onExportClicked).
    const std::vector<grouptimesheet::Line> lines = grouptimesheet::linesOf(*ActiveQuery);
    const QString title = ComboBox1->currentText() + QLatin1Char(' ') + cb_year->currentText();
    spreadsheet::SpreadsheetSession session;
    spreadsheet::exportGroupTimesheet(session, Tag, title, lines, [this](int rows) {
        Button2->setText(QStringLiteral("&Excel (%1 из ...)").arg(rows));
        QCoreApplication::processEvents();
    });
}

void GroupTimesheetWindow::onExitClicked()
{
    reject();
}
