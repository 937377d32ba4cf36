/*
 * A shared dialog base for the grouped timesheets. The constructor builds the grid, the buttons
 * and the month and year lists and connects them through connectGuarded; a subclass then sets its
 * columns, calls finishLayout with its size, and calls openTodaysMonth to read the first month and
 * show the window. Every month or year change goes through SelectMonth, which hands the subclass's
 * bindMonth to groupedui::loadMonth and keeps m_shown as the month last read. Refresh reloads
 * shownQuery under a cancellable progress, and export takes a reentry guard and passes a row
 * counter to the subclass's writeSheet.
 */
#include "windows/timesheets/grouped_timesheet_window.h"

#include "core/clock.h"
#include "platform/growable_window.h"
#include "platform/grouping_grid.h"
#include "platform/guarded_application.h"
#include "platform/modal.h"
#include "platform/reentry_guard.h"
#include "platform/statement_progress.h"
#include "windows/journal/closed_month_mark.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// q_year uses the shared connection. Button5 stays null unless `refresh` is Refresh::Button, so
// every later use of it checks for null.
GroupedTimesheetWindow::GroupedTimesheetWindow(QWidget* parent, const QString& objectName, const QString& title,
                                               Refresh refresh)
    : QDialog(parent), q_year(&app().sharedQueries->ADO_DB)
{
    setObjectName(objectName);
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    q_year.setObjectName(QStringLiteral("q_year"));

    DBGridEh1 = new platform::GroupingGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));

    Button2 = new QPushButton(QStringLiteral("&Excel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setFixedWidth(130);
    if (refresh == Refresh::Button) {
        Button5 = new QPushButton(QStringLiteral("&Обновить"), this);
        Button5->setObjectName(QStringLiteral("Button5"));
    }
    // The closed-month mark is built on the year list.
    ComboBox1 = groupedui::makeMonthList(this, "ComboBox1");
    cb_year = groupedui::makeYearList(this, "cb_year");
    m_closedMark = new ClosedMonthMark(cb_year);
    Button1 = new QPushButton(QStringLiteral("&Выход"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Button5 may be null here, hence the check; with autoDefault off, a focused button does not
    // become the dialog's default button that Enter would press.
    for (QPushButton* b : {Button2, Button5, Button1})
        if (b)
            b->setAutoDefault(false);
    platform::connectGuarded(Button2, &QPushButton::clicked, this, [this] { onExportClicked(); });
    if (Button5)
        platform::connectGuarded(Button5, &QPushButton::clicked, this, [this] { onRefreshClicked(); });
    platform::connectGuarded(Button1, &QPushButton::clicked, this, [this] { onExitClicked(); });
    // The month list reacts to any index change, but the year list reacts only to `activated`,
    // which Qt sends when the user picks an item, not when code sets the index.
    platform::connectGuarded(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { onMonthChanged(); });
    platform::connectGuarded(cb_year, &QComboBox::activated, this, [this] { cb_yearCloseUp(); });
}

// Must run after the subclass has set up its grid. It places the grid above a bottom row where a
// stretch pushes "Выход" to the right edge, and then centres the window on the primary screen's
// free area.
void GroupedTimesheetWindow::finishLayout(const QSize& size)
{
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Button2);
    if (Button5)
        bottom->addWidget(Button5);
    bottom->addWidget(ComboBox1);
    bottom->addWidget(cb_year);
    bottom->addStretch(1);
    bottom->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 6);
    layout->addWidget(DBGridEh1, 1);
    layout->addLayout(bottom);
    platform::makeGrowable(this, size);
    // With no primary screen the window keeps its position.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

// Month and year are selected first, without signals, so the reading below is the only one. The
// query is closed and m_shown cleared, so a cancelled first reading has no earlier month for the
// lists to go back to.
void GroupedTimesheetWindow::openTodaysMonth(int narrowColumn)
{
    const QDate today = appclock::today();
    groupedui::selectMonth(ComboBox1, today.month());
    groupedui::fillYears(cb_year, q_year, today.year());
    shownQuery().close();
    m_shown = {};
    const groupedui::Load load = SelectMonth();
    // The narrow column gets its width only after the reading.
    DBGridEh1->setColumnWidth(narrowColumn, 50);
    // Cancelled while it opens, the window is not shown at all.
    if (load != groupedui::Load::Cancelled)
        platform::showModal(this);
    // Runs once the modal window has closed, or right away when the first reading was cancelled,
    // so neither query stays open.
    shownQuery().close();
    q_year.close();
}

// The month and year are read before loadMonth, because a cancel makes the lists select the shown
// month again; monthRead is given the month that was asked for. The closed mark reads the lists
// afterwards, so it matches whatever month they select now.
groupedui::Load GroupedTimesheetWindow::SelectMonth()
{
    const int month = groupedui::selectedMonth(ComboBox1);
    const int year = groupedui::selectedYear(cb_year);
    const groupedui::Load load = groupedui::loadMonth(
        shownQuery(), ComboBox1, cb_year, this, [this](db::Query& q, int m, int y) { bindMonth(q, m, y); }, m_shown);
    if (load != groupedui::Load::Cancelled)
        monthRead(month, year);
    m_closedMark->showFor(groupedui::selectedMonth(ComboBox1), groupedui::selectedYear(cb_year));
    return load;
}

// Does nothing by default; a subclass may override it.
void GroupedTimesheetWindow::monthRead(int, int) {}

void GroupedTimesheetWindow::onMonthChanged()
{
    SelectMonth();
}

void GroupedTimesheetWindow::cb_yearCloseUp()
{
    SelectMonth();
}

void GroupedTimesheetWindow::onRefreshClicked()
{
    // On a failed reload the query is closed and the exception thrown on, so guarded can report
    // it.
    platform::guarded([this] {
        try {
            platform::runCancellable(app().sharedQueries->ADO_DB, windowTitle() + QStringLiteral(": обновление"),
                                     this, [this] { shownQuery().reload(); });
        } catch (...) {
            // A failed reload shows no lines it could not read (a cancel keeps them).
            shownQuery().close();
            throw;
        }
    });
}

// writeSheet's progress callback processes events, so clicks can arrive while the export runs.
void GroupedTimesheetWindow::onExportClicked()
{
    // The export lets the window work between rows: a second click on
    // "Excel" meanwhile must not start a second export inside the first.
    platform::ReentryGuard guard{m_exporting};
    if (!guard)
        return;
    // The wait cursor lasts until the function returns.
    groupedui::WaitCursor cursor;
    // The sheet title is the month name and the year text, separated by a space.
    const QString title = ComboBox1->currentText() + QLatin1Char(' ') + cb_year->currentText();
    writeSheet(title, [this](int rows) {
        // The total row count is not known, so the button shows only the rows written so far.
        Button2->setText(QStringLiteral("&Excel (%1 из ...)").arg(rows));
        QCoreApplication::processEvents();
    });
}

// Leaves the modal dialog with a rejected result.
void GroupedTimesheetWindow::onExitClicked()
{
    reject();
}
