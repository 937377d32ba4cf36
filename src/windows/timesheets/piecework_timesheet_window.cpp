/*
 * A timesheet dialog with four modes that does not use the grouped base. Each mode has its own
 * query, and all share four price-total queries and the year query. OpenMode sets the mode's
 * columns, caption and ActiveQuery, selects today's month, reads it, and shows the window modally.
 * MonthSelection reads the active query and the totals together through monthreading::readAll,
 * then fills the total labels, the closed mark and the day-column looks that the cell painter and
 * header use. Export, refresh and rebuild work on ActiveQuery, and setBusy together with reject
 * keep the window open and its controls off while an export or rebuild runs.
 */
#include "windows/timesheets/piecework_timesheet_window.h"
#include "platform/guarded_application.h"

#include "platform/growable_window.h"
#include "core/clock.h"
#include "core/messages.h"
#include "core/month_days.h"
#include "domain/statements/timesheet_sql.h"
#include "domain/statements/timesheet_totals_sql.h"
#include "domain/timesheets/month_rebuild.h"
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

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Per-mode settings: the caption, the width of the name column, and whether the night and rate
// columns are shown.
struct ModeLayout {
    PieceworkTimesheetWindow::Mode mode;
    const char* caption;
    int nameWidth;
    bool nightColumn;
    bool rateColumn;
};

const ModeLayout kModes[] = {
    {PieceworkTimesheetWindow::Mode::Piecework, "Табель сделка (27)", 238, false, true},
    {PieceworkTimesheetWindow::Mode::Maintenance, "Табель хоз. работы (27)", 208, true, true},
    {PieceworkTimesheetWindow::Mode::AveragePiecework, "Табель ср. сдельная (27)", 208, true, true},
    {PieceworkTimesheetWindow::Mode::General, "Общий табель (27)", 304, false, false},
};

// A mode missing from kModes gets the Piecework layout.
const ModeLayout& layoutOf(PieceworkTimesheetWindow::Mode mode)
{
    for (const ModeLayout& l : kModes)
        if (l.mode == mode)
            return l;
    return kModes[0];
}

// The columns are 0 fio, 1 s_night, 2–32 d1–d31, 33 f_price, 34 i_time and 35 average_price, so
// these are the night and hourly-rate columns.
constexpr int kNightColumn = 1;
constexpr int kRateColumn = 35;

} // namespace

PieceworkTimesheetWindow::PieceworkTimesheetWindow(QWidget* parent)
    : QDialog(parent), H_Tabel0(&app().sharedQueries->ADO_DB), H_Tabel7777(&app().sharedQueries->ADO_DB),
      H_Tabel7778(&app().sharedQueries->ADO_DB), H_Tabel_all(&app().sharedQueries->ADO_DB), price(&app().sharedQueries->ADO_DB),
      price7(&app().sharedQueries->ADO_DB), price8(&app().sharedQueries->ADO_DB), all_price(&app().sharedQueries->ADO_DB),
      q_year(&app().sharedQueries->ADO_DB)
{
    setObjectName(QStringLiteral("TForm27"));
    setWindowTitle(QStringLiteral("Табель сделка (27)"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    // Each query gets its object name from this table; every one uses the shared connection.
    const std::pair<db::Query*, QString> queries[] = {
        {&H_Tabel0, QStringLiteral("H_Tabel0")},
        {&H_Tabel7777, QStringLiteral("H_Tabel7777")},
        {&H_Tabel7778, QStringLiteral("H_Tabel7778")},
        {&H_Tabel_all, QStringLiteral("H_Tabel_all")},
        {&price, QStringLiteral("price")},
        {&price7, QStringLiteral("price7")},
        {&price8, QStringLiteral("price8")},
        {&all_price, QStringLiteral("all_price")},
        {&q_year, QStringLiteral("q_year")},
    };
    for (const auto& [q, name] : queries)
        q->setObjectName(name);
    H_Tabel0.setSql(timesheets::modeSql(Mode::Piecework));
    H_Tabel7777.setSql(timesheets::modeSql(Mode::Maintenance));
    H_Tabel7778.setSql(timesheets::modeSql(Mode::AveragePiecework));
    H_Tabel_all.setSql(timesheets::modeSql(Mode::General));
    price.setSql(sql::timesheets::kPrice);
    price7.setSql(sql::timesheets::kPrice7);
    price8.setSql(sql::timesheets::kPrice8);
    all_price.setSql(sql::timesheet_totals::kAll_price);
    q_year.setSql(sql::timesheets::kQ_year);
    // The piecework query is active until OpenMode picks a mode.
    ActiveQuery = &H_Tabel0;

    DBGrid = new platform::DataGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    // StyleDayColumns casts the header back to this type.
    DBGrid->setHorizontalHeader(new platform::SectionColorHeader(DBGrid));
    QList<platform::GridColumn> columns;
    columns << platform::GridColumn{QStringLiteral("fio"), QStringLiteral("Фамилия И. О."), 208, {}, true};
    columns << platform::GridColumn{QStringLiteral("s_night"), QStringLiteral(" "), 30, {}, true};
    // Each day column is 20 wide; StyleDayColumns gives this same width per hidden day to the name
    // column.
    for (int d = 1; d <= 31; ++d)
        columns << platform::GridColumn{QStringLiteral("d%1").arg(d), QString::number(d), 20, Qt::AlignHCenter, true};
    columns << platform::GridColumn{QStringLiteral("f_price"), QStringLiteral("Итого (р.)"), 66, {}, true, platform::moneyText};
    columns << platform::GridColumn{QStringLiteral("i_time"), QStringLiteral("Итого (ч.)"), 66, Qt::AlignHCenter, true};
    columns << platform::GridColumn{QStringLiteral("average_price"), QStringLiteral("Час (р.)"), 66, Qt::AlignHCenter, true,
                                    platform::moneyText};
    DBGrid->setColumns(columns);
    // The painter returns true when it drew the cell and false to leave it to the grid's default
    // drawing.
    DBGrid->setCellPainter([this](QPainter* p, const QStyleOptionViewItem& o, const platform::GridColumn& c, int row) {
        return DBGridDrawColumnCell(p, o, c, row);
    });

    // Item k−1 is month k; SelectedMonth and readAll's restore both rely on this.
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(monthdays::monthNames());
    // The year list is empty until FillYears fills it.
    cb_year = new QComboBox(this);
    cb_year->setObjectName(QStringLiteral("cb_year"));
    m_closedMark = new ClosedMonthMark(cb_year);

    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    Label8 = label("Label8", QStringLiteral("Ср. сдел.:"));
    DBText8 = label("DBText8", QString());
    Label7 = label("Label7", QStringLiteral("Хоз. работы:"));
    DBText7 = label("DBText7", QString());
    Label0 = label("Label0", QStringLiteral("Сделка:"));
    DBText0 = label("DBText0", QString());
    LabelAll = label("LabelAll", QStringLiteral("Итого:"));
    DBTextAll = label("DBTextAll", QString());
    // The four total values are bold and at least 70 wide.
    for (QLabel* value : {DBText8, DBText7, DBText0, DBTextAll}) {
        QFont f = value->font();
        f.setBold(true);
        value->setFont(f);
        value->setMinimumWidth(70);
    }

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    Button2 = button("Button2", QStringLiteral("&Excel"));
    Button5 = button("Button5", QStringLiteral("&Обновить"));
    Button3 = button("Button3", QStringLiteral("&Перестроить"));
    // A minimum of 1 matches the first step that startRebuildProgress sets.
    PB = new QProgressBar(this);
    PB->setObjectName(QStringLiteral("PB"));
    PB->setMinimum(1);
    PB->setVisible(false);
    PB->setFixedWidth(120);
    Button1 = button("Button1", QStringLiteral("&Выход"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ComboBox1);
    bottom->addWidget(cb_year);
    bottom->addSpacing(10);
    for (QLabel* l : {Label8, DBText8, Label7, DBText7, Label0, DBText0, LabelAll, DBTextAll})
        bottom->addWidget(l);
    bottom->addStretch();
    bottom->addWidget(Button2);
    bottom->addWidget(Button5);
    bottom->addWidget(Button3);
    bottom->addWidget(PB);
    bottom->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid, 1);
    layout->addLayout(bottom);
    platform::makeGrowable(this, QSize(1110, 560));

    // Both lists react only to `activated`, so setCurrentIndex calls from OpenMode and readAll's
    // restore start no reading.
    platform::connectGuarded(ComboBox1, &QComboBox::activated, this, [this] { onMonthChanged(); });
    platform::connectGuarded(cb_year, &QComboBox::activated, this, [this] { onMonthChanged(); });
    platform::connectGuarded(Button2, &QPushButton::clicked, this, [this] { onExportClicked(); });
    platform::connectGuarded(Button5, &QPushButton::clicked, this, [this] { onRefreshClicked(); });
    platform::connectGuarded(Button3, &QPushButton::clicked, this, [this] { onRebuildClicked(); });
    platform::connectGuarded(Button1, &QPushButton::clicked, this, [this] { onExitClicked(); });
}

void PieceworkTimesheetWindow::OpenMode(Mode mode)
{
    // The name width is saved because StyleDayColumns widens the column again for each month.
    const ModeLayout& l = layoutOf(mode);
    m_nameWidth = l.nameWidth;
    DBGrid->setColumnWidth(0, l.nameWidth);
    DBGrid->setColumnHidden(kNightColumn, !l.nightColumn);
    DBGrid->setColumnHidden(kRateColumn, !l.rateColumn);
    m_mode = mode;
    setWindowTitle(QString::fromUtf8(l.caption));
    // General, and any other mode, use H_Tabel_all.
    ActiveQuery = mode == Mode::Piecework ? &H_Tabel0
                  : mode == Mode::Maintenance ? &H_Tabel7777
                  : mode == Mode::AveragePiecework ? &H_Tabel7778
                                                    : &H_Tabel_all;
    const QDate today = appclock::today();
    ComboBox1->setCurrentIndex(today.month() - 1);
    // q_year must be open before FillYears reads its records.
    q_year.open();
    FillYears();
    // This year is always in the list, since FillYears adds it.
    cb_year->setCurrentIndex(cb_year->findText(QString::number(today.year())));
    // The query is closed and m_shown cleared before the first reading, so a cancel has no earlier
    // month to restore.
    m_shown = {};
    ActiveQuery->close();
    // Cancelled while it opens, the window is not shown at all.
    if (MonthSelection())
        platform::showModal(this);
    // The grid is detached before its query closes, once the modal window returns.
    DBGrid->setQuery(nullptr);
    ActiveQuery->close();
    q_year.close();
}

void PieceworkTimesheetWindow::FillYears()
{
    // The years that have lines, and always this year: a new year has none
    // until its first work is entered.
    QList<int> years;
    // Rows with a null year are skipped.
    for (int r = 0; r < q_year.recordCount(); ++r)
        if (!q_year.value(r, QStringLiteral("year")).isNull())
            years << q_year.value(r, QStringLiteral("year")).toInt();
    const int thisYear = appclock::today().year();
    if (!years.contains(thisYear))
        years << thisYear;
    // The years are sorted ascending before the list is filled again.
    std::sort(years.begin(), years.end());
    cb_year->clear();
    for (int y : years)
        cb_year->addItem(QString::number(y));
}

int PieceworkTimesheetWindow::SelectedMonth() const
{
    return ComboBox1->currentIndex() + 1;
}

int PieceworkTimesheetWindow::SelectedYear() const
{
    // This is 0 when the year list has no current text.
    return cb_year->currentText().toInt();
}

void PieceworkTimesheetWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The grid is attached to the active query each time the window is shown.
    onActivated();
}

void PieceworkTimesheetWindow::hideEvent(QHideEvent* e)
{
    // Takes off the row count that an export left on the button.
    Button2->setText(QStringLiteral("&Excel"));
    QDialog::hideEvent(e);
}

void PieceworkTimesheetWindow::onActivated()
{
    DBGrid->setQuery(ActiveQuery);
}

// Both Escape and the exit button come here, and while m_busy is set the window stays open.
void PieceworkTimesheetWindow::reject()
{
    if (!m_busy)
        QDialog::reject();
}

void PieceworkTimesheetWindow::onMonthChanged()
{
    MonthSelection();
}

// Reads the active query and the four totals into one all-or-nothing reading. Returns false when
// the reading was cancelled; a failure is thrown on to the caller.
bool PieceworkTimesheetWindow::MonthSelection()
{
    const int m = SelectedMonth();
    const int y = SelectedYear();
    const std::pair<db::Query*, QLabel*> totals[] = {
        {&all_price, DBTextAll}, {&price, DBText0}, {&price7, DBText7}, {&price8, DBText8}};
    // The active query goes first, followed by the totals in the order of `totals`.
    std::vector<db::Query*> queries{ActiveQuery};
    for (const auto& [q, value] : totals)
        queries.push_back(q);
    if (!monthreading::readAll(this, queries, ComboBox1, cb_year, m, y,
                               [&](db::Query& q) { timesheets::setModeMonth(q, m, y); }, m_shown))
        return false;
    for (const auto& [q, value] : totals)
        value->setText(q->isEmpty() ? QString() : timesheets::displayText(q->value(0, QStringLiteral("price"))));
    m_closedMark->showFor(m, y);
    // m_days is kept for the cell painter and for StyleDayColumns below.
    m_days = monthreading::dayLooks(m, y, palette());
    StyleDayColumns();
    return true;
}

void PieceworkTimesheetWindow::StyleDayColumns()
{
    // Relies on the SectionColorHeader set in the constructor.
    auto* header = static_cast<platform::SectionColorHeader*>(DBGrid->horizontalHeader());
    int hidden = 0;
    for (int k = 1; k <= 31; ++k) {
        // readOnly marks a day outside the month. In a 30-day month day 31 is hidden, so in
        // Piecework mode the name column becomes 238 + 20 = 258; a 28-day month hides three days
        // and adds 60.
        const bool outside = m_days[k].readOnly;
        header->setSectionTextColor(dayColumnIndex(k), m_days[k].title);
        DBGrid->setColumnHidden(dayColumnIndex(k), outside);
        if (outside)
            ++hidden;
    }
    // The name column takes the room of the hidden days.
    DBGrid->setColumnWidth(0, m_nameWidth + 20 * hidden);
    DBGrid->viewport()->update();
}

bool PieceworkTimesheetWindow::DBGridDrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option,
                                   const platform::GridColumn& column, int row)
{
    Q_UNUSED(row);
    QStyleOptionViewItem opt = option;
    // Selected cells keep the default drawing, so the selection colour is not painted over.
    if (opt.state & QStyle::State_Selected)
        return false;
    if (column.field == QStringLiteral("f_price") || column.field == QStringLiteral("i_time")
        || column.field == QStringLiteral("average_price")) {
        opt.backgroundBrush = daylook::kTotals;
    } else if (column.field.startsWith(QLatin1Char('d'))) {
        // The day number comes from the field name, so "d15" takes the font colour of m_days[15].
        opt.palette.setColor(QPalette::Text, m_days[column.field.mid(1).toInt()].font);
    } else {
        return false;
    }
    const QWidget* w = option.widget;
    // Without a widget, the application style is used.
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
    return true;
}

void PieceworkTimesheetWindow::setBusy(bool busy)
{
    m_busy = busy;
    // Every button and both lists are turned off or on together.
    for (QWidget* w : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2),
                       static_cast<QWidget*>(Button3), static_cast<QWidget*>(Button5),
                       static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(cb_year)})
        w->setEnabled(!busy);
}

void PieceworkTimesheetWindow::onRefreshClicked()
{
    // The reload runs under a cancellable progress titled with the window title.
    platform::runCancellable(app().sharedQueries->ADO_DB, windowTitle() + QStringLiteral(": обновление"), this,
                             [this] { ActiveQuery->reload(); });
}

void PieceworkTimesheetWindow::onExitClicked()
{
    reject();
}

void PieceworkTimesheetWindow::onExportClicked()
{
    // setBusy is handed to the guard, because the progress callback below processes events while
    // the export runs.
    BusyGuard busy([this](bool on) { setBusy(on); });
    platform::WaitCursor cursor;
    // The grid is detached for the export, and the current record is saved so it can be selected
    // again afterwards.
    const int recNo = ActiveQuery->recNo();
    DBGrid->setQuery(nullptr);
    // The session lives until this function returns.
    spreadsheet::SpreadsheetSession session; // released when the export ends
    timesheets::SessionSink<spreadsheet::SpreadsheetSession> sink(session);
    const QString title = ComboBox1->currentText() + QLatin1Char(' ') + cb_year->currentText();
    const int r = timesheets::exportModeTimesheet(*ActiveQuery, sink, mode(), title, [this](int written, int total) {
        // The button shows rows written against the total while the export runs.
        Button2->setText(QStringLiteral("&Excel (%1 из %2)").arg(written).arg(total));
        QCoreApplication::processEvents();
    });
    if (r == -1)
        cursor.restore();
    // The saved record is put back before the grid is attached again.
    ActiveQuery->setRecNo(recNo);
    DBGrid->setQuery(ActiveQuery);
}

void PieceworkTimesheetWindow::onRebuildClicked()
{
    const int m = SelectedMonth();
    const int y = SelectedYear();
    // Nothing happens unless the user agrees to have the month rewritten.
    if (!monthreading::confirmRebuild(m, y, QStringLiteral("записям хоз. работ и ср. сдельной")))
        return;
    timesheets::HourlyRebuildResult result;
    {
        BusyGuard busy([this](bool on) { setBusy(on); });
        ActiveQuery->close();
        // A width from an earlier wait message is reset to 120.
        PB->setFixedWidth(120);
        monthreading::startRebuildProgress(PB, m, y);
        bool rebuilt = false;
        try {
            rebuilt = platform::runCancellable(
                app().sharedQueries->ADO_DB,
                QStringLiteral("Перестроение табеля: %1 %2").arg(ComboBox1->currentText()).arg(y), this, [&] {
                    result = timesheets::rebuildHourlyMonth(app().sharedQueries->ADO_DB, m, y, [this](const QString& text) {
                        // Another client rebuilds the month: say so while waiting for him.
                        monthreading::showWaiting(PB, text);
                        // The bar is widened to fit the waiting text plus 24 pixels, but never
                        // made narrower than 120.
                        PB->setFixedWidth(qMax(120, PB->fontMetrics().horizontalAdvance(text) + 24));
                    });
                });
        } catch (...) {
            // The month stayed as it was; show it again before the error is shown.
            PB->setVisible(false);
            // The active query is reopened before the exception is thrown on.
            ActiveQuery->open();
            throw;
        }
        // The bar is filled to the month's last day before it is hidden.
        PB->setValue(PB->maximum());
        ActiveQuery->open();
        PB->setVisible(false);
        // On a cancel, leaving the block runs the busy guard's cleanup before the function
        // returns.
        if (!rebuilt)
            return; // cancelled: the month as it was, nothing to report
    }
    // Each count above zero adds its own note, and the notes are shown one per line.
    QStringList notes{QStringLiteral("Перестроено строк: %1").arg(result.lines)};
    if (result.withoutGroupOrNight > 0)
        notes << QStringLiteral("Записей без номенклатурной группы или признака ночных работ: %1. "
                                "Они перенесены в табель как есть.")
                     .arg(result.withoutGroupOrNight);
    if (result.leftOut > 0)
        notes << QStringLiteral("Записей без работника или вида работ: %1. В табель они не попали.")
                     .arg(result.leftOut);
    msg::info(notes.join(QLatin1Char('\n')), QStringLiteral("Перестроить"));
}
