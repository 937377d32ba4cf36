/*
 * Builds and drives the dialog of the monthly timesheet by shifts: each of the three tabs holds a
 * grid over one shared shift query, and the month and year lists choose the month those queries
 * read. MonthSelection opens all three queries together through monthreading::readAll, which is
 * handed m_shown and both lists, and only when that succeeds refreshes the closed-month mark and
 * the day-column colors in m_days. The rebuild and the export run inside runCancellable under a
 * BusyGuard that disables the controls and makes reject ignore closing, because they let events
 * run while they work. OpenFromMenu closes the shift queries both before the modal run and after
 * it, so between openings they hold no month and m_shown is empty. Day cells are painted by
 * DBGridDrawColumnCell from m_days, so m_days has to be recomputed whenever another month is
 * loaded.
 */
#include "windows/timesheets/shifts_timesheet_window.h"
#include "platform/guarded_application.h"

#include "platform/growable_window.h"
#include "core/clock.h"
#include "core/messages.h"
#include "core/month_days.h"
#include "domain/statements/timesheet_sql.h"
#include "domain/timesheets/month_rebuild.h"
#include "domain/timesheets/timesheet_export.h"
#include "platform/data_grid.h"
#include "platform/modal.h"
#include "platform/report_preview.h"
#include "platform/section_color_header.h"
#include "platform/statement_progress.h"
#include "spreadsheet/spreadsheet_session.h"
#include "windows/journal/closed_month_mark.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"
#include "windows/timesheets/busy_guard.h"
#include "windows/timesheets/month_reading.h"
#include "windows/reports/timesheet_print_layout.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// The year list runs from this year up to the year after today's.
constexpr int kFirstYear = 2007;
} // namespace

ShiftsTimesheetWindow::ShiftsTimesheetWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm19"));
    setWindowTitle(QStringLiteral("Табель по времени"));

    // Each shift query only gets its SQL and name here; OpenShiftQueries sets its parameters and
    // opens it.
    for (int shift = 1; shift <= 3; ++shift) {
        db::Query& q = shiftQuery(shift);
        q.setSql(sql::timesheets::hTabelShift(shift));
        q.setObjectName(QStringLiteral("H_Tabel_%1").arg(shift));
    }

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // All three grids share these columns: the name at column 0, d1..d31 at columns 1..31, then
    // the total. StyleDayColumns and DBGridDrawColumnCell depend on that order and on the "d"
    // prefix.
    QList<platform::GridColumn> columns;
    columns << platform::GridColumn{QStringLiteral("fio"), QStringLiteral("Фамилия И. О."), 208, {}, true};
    for (int d = 1; d <= 31; ++d)
        columns << platform::GridColumn{QStringLiteral("d%1").arg(d), QString::number(d), 20, Qt::AlignHCenter, true};
    columns << platform::GridColumn{QStringLiteral("summ"), QStringLiteral("Итого"), 47, Qt::AlignHCenter, true};

    auto button = [this](const char* name, const QString& caption, QWidget* parentWidget) {
        auto* b = new QPushButton(caption, parentWidget);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };

    // Pointers to the members, so that the loop stores the grid of shift n in DBGridn.
    platform::DataGrid** grids[3] = {&DBGrid1, &DBGrid2, &DBGrid3};
    for (int shift = 1; shift <= 3; ++shift) {
        auto* page = new QWidget(PageControl1);
        page->setObjectName(QStringLiteral("TabSheet%1").arg(shift));
        auto* g = new platform::DataGrid(page);
        g->setObjectName(QStringLiteral("DBGrid%1").arg(shift));
        // StyleDayColumns casts this header back with static_cast, so every grid must keep a
        // SectionColorHeader.
        g->setHorizontalHeader(new platform::SectionColorHeader(g));
        g->setSelectionBehavior(QAbstractItemView::SelectItems);
        g->setQuery(&shiftQuery(shift));
        g->setColumns(columns);
        // The painter captures its own grid, so each cell is drawn from the query of the grid that
        // draws it.
        g->setCellPainter([this, g](QPainter* p, const QStyleOptionViewItem& o, const platform::GridColumn& c, int row) {
            return DBGridDrawColumnCell(g, p, o, c, row);
        });
        *grids[shift - 1] = g;
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(4, 4, 4, 4);
        pageLayout->addWidget(g, 1);
        // Only the first tab gets the rebuild button, the progress bar and the export button; they
        // act on the whole month, not on one shift.
        if (shift == 1) {
            Button1 = button("Button1", QStringLiteral("&Перестроить"), page);
            PB = new QProgressBar(page);
            PB->setObjectName(QStringLiteral("PB"));
            // Hidden until a rebuild; startRebuildProgress prepares it and the rebuild hides it
            // again.
            PB->setMinimum(1);
            PB->setVisible(false);
            Button2 = button("Button2", QStringLiteral("&Excel"), page);
            auto* row = new QHBoxLayout;
            row->addWidget(Button1);
            row->addWidget(PB, 1);
            row->addStretch();
            row->addWidget(Button2);
            pageLayout->addLayout(row);
        }
        PageControl1->addTab(page, QStringLiteral("Смена №%1").arg(shift));
    }

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(monthdays::monthNames());
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    m_closedMark = new ClosedMonthMark(ComboBox2);
    // Up to next year: the working date may already lie in the current one.
    for (int y = kFirstYear; y <= appclock::today().year() + 1; ++y)
        ComboBox2->addItem(QString::number(y));

    Button5 = button("Button5", QStringLiteral("&Обновить"), this);
    Button6 = button("Button6", QStringLiteral("Пе&чать"), this);
    Button4 = button("Button4", QStringLiteral("&Выход"), this);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ComboBox1);
    bottom->addWidget(ComboBox2);
    bottom->addStretch();
    bottom->addWidget(Button5);
    bottom->addWidget(Button6);
    bottom->addWidget(Button4);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(bottom);
    platform::makeGrowable(this, QSize(940, 560));

    // Choosing in the lists reruns the month selection; setting them by
    // program does not.
    platform::connectGuarded(ComboBox1, &QComboBox::activated, this, [this] { onMonthChanged(); });
    platform::connectGuarded(ComboBox2, &QComboBox::activated, this, [this] { onMonthChanged(); });
    platform::connectGuarded(Button1, &QPushButton::clicked, this, [this] { onRebuildClicked(); });
    platform::connectGuarded(Button2, &QPushButton::clicked, this, [this] { onExportClicked(); });
    platform::connectGuarded(Button5, &QPushButton::clicked, this, [this] { onRefreshClicked(); });
    platform::connectGuarded(Button6, &QPushButton::clicked, this, [this] { onPrintClicked(); });
    platform::connectGuarded(Button4, &QPushButton::clicked, this, [this] { onExitClicked(); });
}

// Shifts 2 and 3 get their own queries; any other value, such as 0 or 4, gets the query of shift
// 1.
db::Query& ShiftsTimesheetWindow::shiftQuery(int shift) const
{
    SharedQueries* sharedQueries = app().sharedQueries;
    return shift == 2 ? sharedQueries->H_Tabel_2 : shift == 3 ? sharedQueries->H_Tabel_3 : sharedQueries->H_Tabel_1;
}

platform::DataGrid* ShiftsTimesheetWindow::grid(int shift) const
{
    // The same mapping as shiftQuery: any value other than 2 or 3 gets the first grid.
    return shift == 2 ? DBGrid2 : shift == 3 ? DBGrid3 : DBGrid1;
}

int ShiftsTimesheetWindow::SelectedMonth() const
{
    // List index 0..11 becomes month 1..12.
    return ComboBox1->currentIndex() + 1;
}

int ShiftsTimesheetWindow::SelectedYear() const
{
    return ComboBox2->currentText().toInt();
}

void ShiftsTimesheetWindow::OpenFromMenu(const QDate& workingDate)
{
    ComboBox1->setCurrentIndex(workingDate.month() - 1);
    const QString year = QString::number(workingDate.year());
    int index = ComboBox2->findText(year);
    // When the year is missing, the list grows one year at a time until its last item reaches it.
    // For example, a list ending at 2025 and a working date in 2027 gets 2026 and 2027. A year
    // before kFirstYear adds nothing, and qMax falls back to the first item.
    if (index < 0) {
        // A working date past the list's end: the list grows to hold it.
        while (ComboBox2->count() > 0 && ComboBox2->itemText(ComboBox2->count() - 1).toInt() < workingDate.year())
            ComboBox2->addItem(QString::number(ComboBox2->itemText(ComboBox2->count() - 1).toInt() + 1));
        index = ComboBox2->findText(year);
    }
    ComboBox2->setCurrentIndex(qMax(index, 0));
    // Closing the queries also clears m_shown, so the first MonthSelection starts from no shown
    // month.
    CloseShiftQueries();
    // Cancelled while it opens, the window is not shown at all.
    if (MonthSelection())
        platform::showModal(this);
    // Runs once the modal loop returns, leaving the shared queries closed and m_shown empty.
    CloseShiftQueries();
}

void ShiftsTimesheetWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // An export rewrites the Excel caption with its progress; each show puts the plain caption
    // back.
    onActivated();
}

void ShiftsTimesheetWindow::onActivated()
{
    Button2->setText(QStringLiteral("&Excel"));
}

void ShiftsTimesheetWindow::reject()
{
    // An export or rebuild lets the window repaint meanwhile; it must not close under it.
    if (!m_busy)
        QDialog::reject();
}

void ShiftsTimesheetWindow::onMonthChanged()
{
    MonthSelection();
}

bool ShiftsTimesheetWindow::OpenShiftQueries()
{
    const int m = SelectedMonth();
    const int y = SelectedYear();
    // b.first and b.next are passed as date1 and date2 to bound the selected month.
    const timesheets::MonthBounds b = timesheets::monthBounds(m, y);
    // The lambda sets the same four parameters on each of the three queries.
    return monthreading::readAll(this, {&shiftQuery(1), &shiftQuery(2), &shiftQuery(3)}, ComboBox1, ComboBox2, m, y,
                                 [&](db::Query& q) {
                                     q.setParam(QStringLiteral("mnth"), m);
                                     q.setParam(QStringLiteral("yea"), y);
                                     q.setParam(QStringLiteral("date1"), b.first);
                                     q.setParam(QStringLiteral("date2"), b.next);
                                 },
                                 m_shown);
}

void ShiftsTimesheetWindow::CloseShiftQueries()
{
    for (int shift = 1; shift <= 3; ++shift)
        shiftQuery(shift).close();
    m_shown = {};
}

bool ShiftsTimesheetWindow::MonthSelection()
{
    // On failure or cancellation the closed mark and the day colors stay those of the month still
    // shown.
    if (!OpenShiftQueries())
        return false;
    const int m = SelectedMonth();
    const int y = SelectedYear();
    m_closedMark->showFor(m, y);
    // m_days must be recomputed before the grids repaint, because the cell painter reads it for
    // every day cell.
    m_days = monthreading::dayLooks(m, y, palette());
    for (int shift = 1; shift <= 3; ++shift)
        StyleDayColumns(grid(shift));
    return true;
}

void ShiftsTimesheetWindow::StyleDayColumns(platform::DataGrid* g)
{
    auto* header = static_cast<platform::SectionColorHeader*>(g->horizontalHeader());
    // Header sections 1..31 are the day columns, since section 0 is the name.
    for (int k = 1; k <= 31; ++k)
        header->setSectionTextColor(k, m_days[k].title);
    // The viewport is repainted so the cells pick up the new m_days.
    g->viewport()->update();
}

daylook::CellLook ShiftsTimesheetWindow::DayCellLook(const platform::DataGrid* g, int row, int day) const
{
    const db::Value v = g->query()->value(row, QStringLiteral("d%1").arg(day));
    // An empty day cell is styled as 0 hours.
    return daylook::dayCellLook(v.isNull() ? 0 : v.toInt(), m_days[day], palette());
}

bool ShiftsTimesheetWindow::DBGridDrawColumnCell(platform::DataGrid* g, QPainter* painter, const QStyleOptionViewItem& option,
                                   const platform::GridColumn& column, int row)
{
    // Without a query the grid falls back to its default drawing.
    if (!g->query())
        return false;
    QStyleOptionViewItem opt = option;
    // Only the focused cell is highlighted; the rest of its row draws as any other.
    const QModelIndex current = g->currentIndex();
    // The focused cell returns false and keeps the default selection look; the other cells of its
    // row drop the selected state below.
    const bool highlighted = current.row() == row && current.column() == g->columnOf(column.field);
    if (highlighted)
        return false;
    opt.state &= ~QStyle::State_Selected;
    if (column.field == QStringLiteral("summ")) {
        opt.font.setBold(true);
        opt.backgroundBrush = daylook::kTotals;
    } else if (column.field.startsWith(QLatin1Char('d'))) {
        // The day number comes from the field name, so "d12" gives day 12.
        const daylook::CellLook look = DayCellLook(g, row, column.field.mid(1).toInt());
        opt.palette.setColor(QPalette::Text, look.font);
        opt.font.setBold(look.bold);
        if (look.fill.isValid())
            opt.backgroundBrush = look.fill;
    }
    // The view has already filled the selected row's background.
    painter->fillRect(opt.rect, opt.palette.brush(QPalette::Base));
    const QWidget* w = option.widget;
    // If the option carries no widget, the application style draws the cell.
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
    return true;
}

void ShiftsTimesheetWindow::setBusy(bool busy)
{
    m_busy = busy;
    // Every control that could start another operation or change the month is disabled; m_busy
    // also makes reject ignore closing.
    for (QWidget* w : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2),
                       static_cast<QWidget*>(Button5), static_cast<QWidget*>(Button6),
                       static_cast<QWidget*>(Button4), static_cast<QWidget*>(ComboBox1),
                       static_cast<QWidget*>(ComboBox2)})
        w->setEnabled(!busy);
}

void ShiftsTimesheetWindow::onRebuildClicked()
{
    const int m = SelectedMonth();
    const int y = SelectedYear();
    if (!monthreading::confirmRebuild(m, y, QStringLiteral("журналу выработки")))
        return;
    int lines = 0;
    bool rebuilt = false;
    {
        BusyGuard busy([this](bool on) { setBusy(on); });
        // The queries are closed first, so the grids show nothing while the month is rebuilt.
        CloseShiftQueries();
        monthreading::startRebuildProgress(PB, m, y);
        try {
            rebuilt = platform::runCancellable(
                app().sharedQueries->ADO_DB,
                QStringLiteral("Перестроение табеля: %1 %2").arg(ComboBox1->currentText()).arg(y), this, [&] {
                    lines = timesheets::rebuildPieceworkMonth(app().sharedQueries->ADO_DB, m, y, [this](const QString& text) {
                        // Another client rebuilds the month: say so while waiting for him.
                        monthreading::showWaiting(PB, text);
                    });
                });
        } catch (...) {
            // The rebuild left the month as it was: show it again before the
            // error reaches the user.
            PB->setVisible(false);
            MonthSelection();
            throw;
        }
        // The bar is filled to its end before it is hidden.
        PB->setValue(PB->maximum());
        // After a rebuild the month is unchanged, so reopening the queries is enough; m_days and
        // the closed mark still fit.
        if (rebuilt)
            OpenShiftQueries();
        else
            MonthSelection(); // cancelled: the month as it was
        PB->setVisible(false);
    }
    // The count is shown only after the guarded block has closed, with the controls enabled and
    // the bar hidden.
    if (rebuilt)
        msg::info(QStringLiteral("Перестроено строк: %1").arg(lines), QStringLiteral("Перестроить"));
}

void ShiftsTimesheetWindow::onExportClicked()
{
    BusyGuard busy([this](bool on) { setBusy(on); });
    platform::WaitCursor cursor;
    // The export writes through a sink that wraps the shifts-timesheet spreadsheet session.
    spreadsheet::SpreadsheetSession& session = spreadsheet::SpreadsheetSession::shiftsTimesheet();
    timesheets::SessionSink<spreadsheet::SpreadsheetSession> sink(session);
    int r = 0;
    platform::runCancellable(
        app().sharedQueries->ADO_DB, QStringLiteral("Выгрузка в Excel: %1 %2").arg(ComboBox1->currentText()).arg(SelectedYear()),
        this, [&] {
            r = timesheets::exportShiftsTimesheet(
                app().sharedQueries->ADO_DB, sink, SelectedMonth(), SelectedYear(), [this](int written, int total) {
                    Button2->setText(QStringLiteral("&Excel (%1 из %2)").arg(written).arg(total));
                    QCoreApplication::processEvents();
                });
        });
    if (r == -1)
        cursor.restore();
}

void ShiftsTimesheetWindow::onRefreshClicked()
{
    // Only the queries are reread; the closed mark and the day colors stay as they are.
    OpenShiftQueries();
}

void ShiftsTimesheetWindow::onPrintClicked()
{
    // Printing goes to the application's timesheet print layout with the selected month and year.
    app().timesheetPrintLayout->Print(SelectedMonth(), SelectedYear());
}

void ShiftsTimesheetWindow::onExitClicked()
{
    // Exit goes through reject, so it is also ignored while the window is busy.
    reject();
}
