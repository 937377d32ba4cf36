/*
 * Shows the records of the day picked in DTPcker1 through the fatigue query, whose d_date
 * parameter is reset from the picker on each reopen. Showing the window by program resets the
 * day-off box from the date, opens the day and sets ShiftNo to 1. Adding and changing go through
 * the shared WorkEntryDialog, which reads this window's date, ShiftNo and day-off box when saving
 * and calls ReloadKeepingPlace itself. Deleting and the month's average-price recompute act on the
 * database through the hourly domain calls and then reload the list in place.
 */
#include "windows/hourly/daily_work_list_window.h"

#include "platform/buttons.h"
#include "platform/guarded_application.h"
#include "core/dates.h"
#include "core/messages.h"
#include "core/month_days.h"
#include "domain/hourly/average_price.h"
#include "domain/hourly/work_records.h"
#include "domain/statements/hourly_sql.h"
#include "platform/data_grid.h"
#include "platform/modal.h"
#include "windows/hourly/work_entry_dialog.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// Background of the day-off box while it is ticked.
const QColor kRed(255, 0, 0);
} // namespace

DailyWorkListWindow::DailyWorkListWindow(QWidget* parent) : QDialog(parent), fatigue(&app().sharedQueries->ADO_DB)
{
    setObjectName(QStringLiteral("TForm25"));
    setWindowTitle(QStringLiteral("Хоз. работы (25)"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    fatigue.setObjectName(QStringLiteral("fatigue"));
    fatigue.setSql(sql::hourly::kFatigue);

    DBGrid1 = new platform::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setQuery(&fatigue);
    const Qt::Alignment centred = Qt::AlignHCenter;
    // Each entry gives the query field, caption and width; price and summ are formatted with
    // platform::moneyText, and the two flag columns are centred.
    DBGrid1->setColumns({
        {QStringLiteral("fio"), QStringLiteral("ФИО"), 210},
        {QStringLiteral("s_caption"), QStringLiteral("Номенклатура"), 180},
        {QStringLiteral("vid"), QStringLiteral("Работа"), 100},
        {QStringLiteral("price"), QStringLiteral("Цена"), 64, {}, true, platform::moneyText},
        {QStringLiteral("cnt"), QStringLiteral("Кол-во"), 52},
        {QStringLiteral("summ"), QStringLiteral("Итого"), 72, {}, true, platform::moneyText},
        {QStringLiteral("s_holiday"), QStringLiteral("Вых."), 40, centred},
        {QStringLiteral("s_night"), QStringLiteral("Ноч."), 40, centred},
    });
    // Activating a row does the same as the Изменить button.
    platform::connectGuarded(DBGrid1, &platform::DataGrid::rowActivated, this, [this] { onRowActivated(); });

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* bottom = new QHBoxLayout(panel);
    bottom->setContentsMargins(4, 6, 4, 6);
    bottom->setSpacing(6);
    Button5 = platform::rowButton(panel, "Button5", QStringLiteral("&Добавить"), 90);
    Button6 = platform::rowButton(panel, "Button6", QStringLiteral("&Изменить"), 90);
    Button7 = platform::rowButton(panel, "Button7", QStringLiteral("&Удалить"), 90);
    Button1 = platform::rowButton(panel, "Button1", QStringLiteral("&Расчитать ср.сд."), 120);
    DTPcker1 = new platform::DatePicker(panel);
    DTPcker1->setObjectName(QStringLiteral("DTPcker1"));
    DTPcker1->setFixedSize(105, 25);
    CBox1 = new QCheckBox(QStringLiteral("Выходной"), panel);
    CBox1->setObjectName(QStringLiteral("CBox1"));
    // Without auto-fill the background colour set in onDayOffToggled would not be painted.
    CBox1->setAutoFillBackground(true);
    CBox1->setFixedSize(90, 25);
    Button8 = platform::rowButton(panel, "Button8", QStringLiteral("&Выход"), 90);
    bottom->addWidget(Button5);
    bottom->addWidget(Button6);
    bottom->addWidget(Button7);
    bottom->addWidget(Button1);
    bottom->addWidget(DTPcker1);
    bottom->addWidget(CBox1);
    bottom->addStretch(1);
    bottom->addWidget(Button8);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(0);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(panel);
    setFixedSize(800, 420);
    // Centres the fixed-size window: for a 1920×1040 available area at the origin, (959,519) −
    // (399,209) puts the top-left corner at (560,310).
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    platform::connectGuarded(DTPcker1, &QDateEdit::dateChanged, this, [this] { onDateChanged(); });
    platform::connectGuarded(CBox1, &QCheckBox::toggled, this, [this] { onDayOffToggled(); });
    platform::connectGuarded(Button5, &QPushButton::clicked, this, [this] { onAddClicked(); });
    platform::connectGuarded(Button6, &QPushButton::clicked, this, [this] { onChangeClicked(); });
    platform::connectGuarded(Button7, &QPushButton::clicked, this, [this] { onDeleteClicked(); });
    platform::connectGuarded(Button1, &QPushButton::clicked, this, [this] { onAveragePriceClicked(); });
    connect(Button8, &QPushButton::clicked, this, &QDialog::reject);
}

void DailyWorkListWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, such as restoring from minimised; only
    // a show by the program resets the box and reloads the day.
    if (!e->spontaneous())
        onActivated();
}

void DailyWorkListWindow::openForPickedDay()
{
    // Closing before the parameter change and reopening makes the list hold only the records of
    // the picker's date.
    fatigue.close();
    fatigue.setParam(QStringLiteral("d_date"), DTPcker1->date());
    fatigue.open();
}

void DailyWorkListWindow::ReloadKeepingPlace()
{
    // recNo is taken before requery and clamped after it: on row 5 of 5, deleting that row leaves
    // 4 records and the cursor goes to row 4. A place of 0 or an empty result leaves the position
    // as requery left it.
    const int place = fatigue.recNo();
    fatigue.requery();
    if (!fatigue.isEmpty() && place > 0)
        fatigue.setRecNo(qMin(place, fatigue.recordCount()));
}

// --- handlers ----------------------------------------------------------------

void DailyWorkListWindow::onActivated()
{
    // A filter left on the query would hide records of the reopened day.
    fatigue.setFiltered(false);
    // The day handed over by the main window gets the weekend rule of a
    // date change: a box left ticked or unticked by an earlier day would
    // price new records wrongly.
    {
        // The blocker stops toggled from firing; the explicit repaint below then runs even when
        // the ticked state did not change.
        const QSignalBlocker quiet(CBox1);
        CBox1->setChecked(dates::isWeekend(DTPcker1->date()));
    }
    onDayOffToggled();
    openForPickedDay();
    // New records of this session start on shift 1.
    ShiftNo = 1;
}

void DailyWorkListWindow::onDateChanged()
{
    // Not blocked here: toggled repaints the box only when the state flips, so going from one
    // weekend day to another sends no signal.
    CBox1->setChecked(dates::isWeekend(DTPcker1->date()));
    openForPickedDay();
}

void DailyWorkListWindow::onDayOffToggled()
{
    const bool marked = CBox1->isChecked();
    QPalette pal = CBox1->palette();
    // Ticked gives red and bold; unticked returns to the application's Button colour and normal
    // weight.
    pal.setColor(CBox1->backgroundRole(), marked ? kRed : QApplication::palette().color(QPalette::Button));
    CBox1->setPalette(pal);
    QFont f = CBox1->font();
    f.setBold(marked);
    CBox1->setFont(f);
}

void DailyWorkListWindow::showEntry()
{
    // One dialog instance is reused for every entry, so PrepareNew or PrepareChange must run
    // before it is shown.
    WorkEntryDialog* workEntryDialog = app().workEntryDialog;
    platform::showModal(workEntryDialog);
    // Runs after the modal returns whether it was accepted or closed; the dialog has already
    // reloaded this list on a save.
    workEntryDialog->Finish();
}

void DailyWorkListWindow::onAddClicked()
{
    app().workEntryDialog->PrepareNew();
    showEntry();
}

void DailyWorkListWindow::onChangeClicked()
{
    // Nothing to change in an empty list.
    if (fatigue.isEmpty())
        return;
    // Fills the dialog from the current row of fatigue.
    app().workEntryDialog->PrepareChange(fatigue);
    showEntry();
}

void DailyWorkListWindow::onRowActivated()
{
    onChangeClicked();
}

void DailyWorkListWindow::onDeleteClicked()
{
    if (fatigue.isEmpty())
        return;
    if (!msg::askDelete(QStringLiteral("Удалить позицию из списка?"), QStringLiteral("Удаление")))
        return;
    // The id of the current row is the one deleted.
    const qlonglong id = fatigue.field(QStringLiteral("id")).toLongLong();
    // A record already deleted elsewhere is reported, and the reload below still runs so its row
    // drops out of the list.
    if (hourly::deleteRecord(app().sharedQueries->ADO_DB, id) == hourly::Outcome::Gone)
        msg::error(RecordGoneText());
    ReloadKeepingPlace();
}

void DailyWorkListWindow::onAveragePriceClicked()
{
    // Only the month and year of the picked date matter for the recompute.
    const QDate d = DTPcker1->date();
    // Every average-piecework record of the month is repriced: asked first.
    if (msg::show({QStringLiteral("Расчитать цены ср. сдельных работ за %1 %2 г.? Цены всех записей "
                                  "ср. сдельной за месяц будут пересчитаны.")
                       .arg(monthdays::monthName(d.month()).toLower())
                       .arg(d.year()),
                   QStringLiteral("Расчитать ср.сд."), msg::Icon::Question, msg::Buttons::YesNo, msg::No})
        != msg::Yes)
        return;
    // The returned count of repriced records is what the message below reports.
    const int priced = hourly::recomputeAveragePrices(app().sharedQueries->ADO_DB, d.month(), d.year());
    ReloadKeepingPlace();
    msg::info(QStringLiteral("Пересчитано записей: %1").arg(priced), QStringLiteral("Расчитать ср.сд."));
}
