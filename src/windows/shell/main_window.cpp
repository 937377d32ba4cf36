/*
 * Builds and drives the production log window. It has a menu bar of directories, timesheets and
 * reports, and a top panel of four shift selectors, a date picker and a day-off box. Below them
 * are a grid over one of the data module's four shift queries and a row of action buttons. The
 * constructor also creates the data module, opens the connection and creates the login window,
 * recording each in app().created. ShiftNo picks which smena query the grid shows, and m_shownDay
 * holds the day all four were last opened for. A 30-second timer repeats the build-stamp check.
 */
#include "windows/shell/main_window.h"
#include "core/reserved_ids.h"

#include "platform/buttons.h"
#include "platform/growable_window.h"
#include "core/build_stamp.h"
#include "platform/reentry_guard.h"
#include "core/clock.h"
#include "core/dates.h"
#include "core/messages.h"
#include "data/connection.h"
#include "domain/shell/daily_log.h"
#include "platform/guarded_application.h"
#include "platform/modal.h"
#include "windows/shell/all_windows.h"
#include "windows/shell/app_context.h"

#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QPainter>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Green marks the chosen shift and an accepted OK mark; red marks a checked day-off box and every
// other OK mark.
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

// Hourglass while the log reloads; the normal cursor comes back even when a
// query fails.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Not copyable, so each override cursor that is set is restored exactly once.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A selector or the day-off box marked by a coloured background and a bold
// caption, or back to the plain look.
void setMarked(QWidget* w, const QColor& colour, bool marked)
{
    QPalette pal = w->palette();
    // The plain background comes from the application palette, not from w, whose own palette may
    // still carry the mark from an earlier call.
    pal.setColor(w->backgroundRole(), marked ? colour : QApplication::palette().color(QPalette::Button));
    w->setPalette(pal);
    QFont f = w->font();
    f.setBold(marked);
    w->setFont(f);
}


QAction* makeItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

QMenu* makeMenu(QWidget* parent, const char* name, const QString& caption)
{
    auto* m = new QMenu(caption, parent);
    m->setObjectName(QString::fromLatin1(name));
    // The menu's entry in its parent gets the name plus _item, so the menu and its action can be
    // told apart by name.
    m->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("_item"));
    return m;
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Табель"));
    buildMenu();
    buildPanels();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid2, 1);
    layout->addWidget(Panel2);
    // The client area below the menu bar opens at 1291 x 564; the log grid takes any room added.
    platform::makeGrowable(this, QSize(1291, 564 + MainMenu->sizeHint().height()));

    // Kept in BuildDate and BuildTime, which the login window puts into its caption.
    const BuildStamp stamp = currentBuildStamp();
    BuildDate = stamp.date;
    BuildTime = stamp.time;

    AppContext& a = app();
    // TForm1 is recorded before the data module is built, so created lists the main window first,
    // then TDataModule6, then TForm23.
    a.created << QStringLiteral("TForm1");
    a.sharedQueries = new SharedQueries();
    a.created << QStringLiteral("TDataModule6");
    // The grid starts on shift 1's query, because ChooseShift in buildPanels points the grid only
    // when a data module already exists.
    DBGrid2->setQuery(&a.sharedQueries->Smena1);
    try {
        // Any exception from opening, or from building the login window, lands in the catch below
        // with m_connected still false.
        a.sharedQueries->ADO_DB.open(db::Connection::composeConnectionString(a.arg1, a.arg2));
        a.loginWindow = new LoginWindow();
        a.created << QStringLiteral("TForm23");
        a.loginWindow->show();
        // Set last, so it is true only when both the connection and the login window are in place.
        m_connected = true;
    } catch (const std::exception& e) {
        // Why the connection failed goes into the box's details.
        msg::show({QStringLiteral("Подключение к БД отсутсвует!!!"), QStringLiteral("Ошибка!"),
                   msg::Icon::Error, msg::Buttons::Ok, 0, QString::fromUtf8(e.what()).trimmed()});
        // The window returns half-built and without its timer; createApplication sees connected()
        // false and deletes it.
        platform::terminateApplication();
        return;
    }

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(30000);
    // QTimer repeats by default, so onMainTimer runs every 30 seconds from here on.
    platform::connectGuarded(&Timer1, &QTimer::timeout, this, [this] { onMainTimer(); });
    Timer1.start();
}

void MainWindow::buildMenu()
{
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    // Kept as a widget inside the dialog, so the platform does not move it into a global menu bar.
    MainMenu->setNativeMenuBar(false);

    N_Spravochniki = makeMenu(this, "N_Spravochniki", QStringLiteral("&Справочники"));
    N_Rabochie = makeItem(N_Spravochniki, "N_Rabochie", QStringLiteral("&Рабочие"));
    N_Izdeliya = makeItem(N_Spravochniki, "N_Izdeliya", QStringLiteral("&Изделия"));
    N_Ceny = makeItem(N_Spravochniki, "N_Ceny", QStringLiteral("&Цены"));
    N_Operacii = makeItem(N_Spravochniki, "N_Operacii", QStringLiteral("&Операции"));
    N_NomGruppy = makeItem(N_Spravochniki, "N_NomGruppy", QStringLiteral("&Ном. группы"));
    MainMenu->addMenu(N_Spravochniki);

    N_Tabel = makeMenu(this, "N_Tabel", QStringLiteral("&Табель"));
    N_TabelSdelka = makeItem(N_Tabel, "N_TabelSdelka", QStringLiteral("Табель &сделка"));
    N_TabelPoSmenam = makeItem(N_Tabel, "N_TabelPoSmenam", QStringLiteral("Табель по с&менам"));
    N_TabelHoz = makeMenu(N_Tabel, "N_TabelHoz", QStringLiteral("Табель &хоз. работ"));
    N_TabelHozPoLyudyam = makeItem(N_TabelHoz, "N_TabelHozPoLyudyam", QStringLiteral("&По людям"));
    N_TabelHozPoNomenklature = makeItem(N_TabelHoz, "N_TabelHozPoNomenklature", QStringLiteral("По &номенклатуре"));
    N_Tabel->addMenu(N_TabelHoz);
    N_TabelSrSd = makeMenu(N_Tabel, "N_TabelSrSd", QStringLiteral("Табель с&р. сдельная"));
    N_TabelSrSdPoLyudyam = makeItem(N_TabelSrSd, "N_TabelSrSdPoLyudyam", QStringLiteral("&По людям"));
    N_TabelSrSdPoNomenklature = makeItem(N_TabelSrSd, "N_TabelSrSdPoNomenklature", QStringLiteral("По &номенклатуре"));
    N_Tabel->addMenu(N_TabelSrSd);
    N_ObshiiTabel = makeItem(N_Tabel, "N_ObshiiTabel", QStringLiteral("&Общий табель"));
    N_ObshiiTabelZP = makeItem(N_Tabel, "N_ObshiiTabelZP", QStringLiteral("Общий табель &ЗП"));
    N_Tabel->addSeparator();
    N_Zhurnal = makeItem(N_Tabel, "N_Zhurnal", QStringLiteral("Журнал &изменений"));
    N_ZakrytMesyac = makeItem(N_Tabel, "N_ZakrytMesyac", QStringLiteral("Закрыть м&есяц…"));
    MainMenu->addMenu(N_Tabel);

    N_Otchety = makeMenu(this, "N_Otchety", QStringLiteral("&Отчеты"));
    N_SvodnyeOtchety = makeItem(N_Otchety, "N_SvodnyeOtchety", QStringLiteral("&Сводные отчеты"));
    MainMenu->addMenu(N_Otchety);

    // Вы&ход is an action placed straight on the bar, with no menu under it.
    N_Vyhod = MainMenu->addAction(QStringLiteral("Вы&ход"));
    N_Vyhod->setObjectName(QStringLiteral("N_Vyhod"));

    platform::connectGuarded(N_Rabochie, &QAction::triggered, this, [this] { onWorkersTriggered(); });
    platform::connectGuarded(N_Izdeliya, &QAction::triggered, this, [this] { onProductsTriggered(); });
    platform::connectGuarded(N_Ceny, &QAction::triggered, this, [this] { onPricesTriggered(); });
    platform::connectGuarded(N_Operacii, &QAction::triggered, this, [this] { onOperationKindsTriggered(); });
    platform::connectGuarded(N_NomGruppy, &QAction::triggered, this, [this] { onGroupsTriggered(); });
    platform::connectGuarded(N_TabelSdelka, &QAction::triggered, this, [this] { onPieceworkTimesheetTriggered(); });
    platform::connectGuarded(N_TabelPoSmenam, &QAction::triggered, this, [this] { onShiftsTimesheetTriggered(); });
    platform::connectGuarded(N_TabelHozPoLyudyam, &QAction::triggered, this, [this] { onMaintenanceByPeopleTriggered(); });
    platform::connectGuarded(N_TabelHozPoNomenklature, &QAction::triggered, this, [this] { onMaintenanceByGroupTriggered(); });
    platform::connectGuarded(N_TabelSrSdPoLyudyam, &QAction::triggered, this, [this] { onAverageByPeopleTriggered(); });
    platform::connectGuarded(N_TabelSrSdPoNomenklature, &QAction::triggered, this, [this] { onAverageByGroupTriggered(); });
    platform::connectGuarded(N_ObshiiTabel, &QAction::triggered, this, [this] { onGeneralTimesheetTriggered(); });
    platform::connectGuarded(N_ObshiiTabelZP, &QAction::triggered, this, [this] { onPayrollTimesheetTriggered(); });
    platform::connectGuarded(N_Zhurnal, &QAction::triggered, this, [this] { onChangeJournalTriggered(); });
    platform::connectGuarded(N_ZakrytMesyac, &QAction::triggered, this, [this] { onCloseMonthTriggered(); });
    platform::connectGuarded(N_SvodnyeOtchety, &QAction::triggered, this, [this] { onSummaryReportsTriggered(); });
    platform::connectGuarded(N_Vyhod, &QAction::triggered, this, [this] { onExitTriggered(); });
}

void MainWindow::buildPanels()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // Both panels have a fixed height of 41, so only the grid grows with the window.
    Panel1->setFixedHeight(41);
    auto* top = new QHBoxLayout(Panel1);
    top->setContentsMargins(8, 4, 8, 4);
    top->setSpacing(8);
    const auto makeSelector = [this](const char* name, const QString& caption) {
        auto* r = new QRadioButton(caption, Panel1);
        r->setObjectName(QString::fromLatin1(name));
        // The auto-filled background is what lets the palette colour set by setMarked show.
        r->setAutoFillBackground(true);
        r->setFixedSize(113, 25);
        return r;
    };
    RadioButton1 = makeSelector("RadioButton1", QStringLiteral("Смена №1"));
    RadioButton2 = makeSelector("RadioButton2", QStringLiteral("Смена №2"));
    RadioButton3 = makeSelector("RadioButton3", QStringLiteral("Смена №3"));
    RadioButton4 = makeSelector("RadioButton4", QStringLiteral("Переработка"));
    DateT = new platform::DatePicker(Panel1);
    DateT->setObjectName(QStringLiteral("DateT"));
    DateT->setFixedSize(113, 25);
    CBox1 = new QCheckBox(QStringLiteral("Выходной"), Panel1);
    CBox1->setObjectName(QStringLiteral("CBox1"));
    CBox1->setAutoFillBackground(true);
    CBox1->setFixedSize(97, 25);
    // The casts give the initializer list one element type across the mixed widget pointers.
    for (QWidget* w : {static_cast<QWidget*>(RadioButton1), static_cast<QWidget*>(RadioButton2),
                       static_cast<QWidget*>(RadioButton3), static_cast<QWidget*>(RadioButton4),
                       static_cast<QWidget*>(DateT), static_cast<QWidget*>(CBox1)})
        top->addWidget(w);
    top->addStretch(1);

    DBGrid2 = new platform::DataGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setColumns(LogColumns());
    // The painter returns true when it has drawn the cell itself and false to leave the cell to
    // the grid.
    DBGrid2->setCellPainter([this](QPainter* p, const QStyleOptionViewItem& o, const platform::GridColumn& c,
                                   int row) { return DBGrid2DrawColumnCell(p, o, c, row); });

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(41);
    auto* bottom = new QHBoxLayout(Panel2);
    bottom->setContentsMargins(8, 8, 8, 8);
    bottom->setSpacing(8);
    Button1 = platform::rowButton(Panel2, "Button1", QStringLiteral("&Добавить"), 100);
    Button2 = platform::rowButton(Panel2, "Button2", QStringLiteral("&Изменить"), 100);
    Button3 = platform::rowButton(Panel2, "Button3", QStringLiteral("&Удалить"), 100);
    Button7 = platform::rowButton(Panel2, "Button7", QStringLiteral("&Покраска"), 100);
    Button8 = platform::rowButton(Panel2, "Button8", QStringLiteral("О&бновить"), 100);
    Button5 = platform::rowButton(Panel2, "Button5", QStringLiteral("Ср.сд./хоз. &работы"), 140);
    Button4 = platform::rowButton(Panel2, "Button4", QStringLiteral("&Выход"), 100);
    bottom->addWidget(Button1);
    bottom->addWidget(Button2);
    bottom->addWidget(Button3);
    bottom->addWidget(Button7);
    bottom->addStretch(1);
    bottom->addWidget(Button8);
    bottom->addWidget(Button5);
    bottom->addWidget(Button4);

    // The copy item pops up on a right click of Добавить, at the clicked point mapped to screen
    // coordinates.
    PopupMenu1 = new QMenu(Button1);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N_Kopiya = makeItem(PopupMenu1, "N_Kopiya", QStringLiteral("&Копия"));
    Button1->setContextMenuPolicy(Qt::CustomContextMenu);
    platform::connectGuarded(Button1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(Button1->mapToGlobal(pos)); });

    // toggled fires both for the selector turned off and for the one turned on; the on test keeps
    // only the new choice.
    platform::connectGuarded(RadioButton1, &QRadioButton::toggled, this, [this](bool on) { if (on) onShift1Chosen(); });
    platform::connectGuarded(RadioButton2, &QRadioButton::toggled, this, [this](bool on) { if (on) onShift2Chosen(); });
    platform::connectGuarded(RadioButton3, &QRadioButton::toggled, this, [this](bool on) { if (on) onShift3Chosen(); });
    platform::connectGuarded(RadioButton4, &QRadioButton::toggled, this, [this](bool on) { if (on) onShift4Chosen(); });
    platform::connectGuarded(DateT, &platform::DatePicker::closeUp, this, [this] { onDateChosen(); });
    platform::connectGuarded(DateT, &platform::DatePicker::enterPressed, this, [this] { onDateChosen(); });
    // Leaving the box (Tab, a click elsewhere) takes a typed date as Enter does.
    platform::connectGuarded(DateT, &QAbstractSpinBox::editingFinished, this, [this] { onDateLeft(); });
    platform::connectGuarded(CBox1, &QCheckBox::toggled, this, [this] { onDayOffToggled(); });
    platform::connectGuarded(DBGrid2, &platform::DataGrid::rowActivated, this, [this] { onRowActivated(); });
    platform::connectGuarded(Button1, &QPushButton::clicked, this, [this] { onAddClicked(); });
    platform::connectGuarded(N_Kopiya, &QAction::triggered, this, [this] { onCopyTriggered(); });
    platform::connectGuarded(Button2, &QPushButton::clicked, this, [this] { onChangeClicked(); });
    platform::connectGuarded(Button3, &QPushButton::clicked, this, [this] { onDeleteClicked(); });
    platform::connectGuarded(Button7, &QPushButton::clicked, this, [this] { onPaintingClicked(); });
    platform::connectGuarded(Button8, &QPushButton::clicked, this, [this] { onRefreshClicked(); });
    platform::connectGuarded(Button5, &QPushButton::clicked, this, [this] { onHourlyWorkClicked(); });
    platform::connectGuarded(Button4, &QPushButton::clicked, this, [this] { onExitClicked(); });

    RadioButton1->setChecked(true);
    ChooseShift(1);
    // The box starts unchecked, so no toggled signal comes; this call gives the box its plain
    // look.
    onDayOffToggled();
}

QList<platform::GridColumn> MainWindow::LogColumns()
{
    const Qt::Alignment centred = Qt::AlignHCenter;
    // Columns appear in this order and are keyed by query field name; DBGrid2DrawColumnCell finds
    // the OK column by its field ok.
    return {
        {QStringLiteral("fio"), QStringLiteral("Фамилия И.О."), 250, {}, true},
        {QStringLiteral("marka"), QStringLiteral("Марка изделия"), 260, {}, true},
        {QStringLiteral("vid"), QStringLiteral("Операция"), 155, {}, true},
        {QStringLiteral("nmn"), QStringLiteral("Вид"), 157, {}, true},
        {QStringLiteral("color"), QStringLiteral("Цвет"), 64, centred, true},
        {QStringLiteral("time"), QStringLiteral("Часы"), 64, {}, true},
        {QStringLiteral("kol_vo"), QStringLiteral("Кол-во"), 57, {}, true},
        {QStringLiteral("brak"), QStringLiteral("Брак"), 49, {}, true},
        {QStringLiteral("summa"), QStringLiteral("Итого (р.)"), 78, {}, true, platform::moneyText},
        {QStringLiteral("prize"), QStringLiteral("Премия (%)"), 64, {}, false},
        {QStringLiteral("ok"), QStringLiteral("OK"), 37, centred, true},
        // the entry moment is shown as its day: the time would not fit the column
        {QStringLiteral("vvod"), QStringLiteral("Заведен"), 72, centred, true,
         [](const db::Value& v) { return v.isNull() ? QString() : platform::QueryModel::dateText(v.toDate()); }},
    };
}

void MainWindow::onMainTimer()
{
    // An action is waiting for the server on the one connection: check next time.
    if (app().sharedQueries->ADO_DB.waiter())
        return;
    // The timer keeps firing while an error box of the last check is open:
    // after a lost connection that would stack a box every 30 seconds.
    if (platform::ReentryGuard guard{m_checking}; guard)
        platform::guarded([] { app().sharedQueries->CheckBuildStamp(); });
}

// --- the shown day and shift ---------------------------------------------

db::Query& MainWindow::CurrentQuery()
{
    return app().sharedQueries->smena(ShiftNo);
}

int MainWindow::CurrentRecNo()
{
    return CurrentQuery().recNo();
}

void MainWindow::SetCurrentRecNo(int recNo)
{
    db::Query& q = CurrentQuery();
    // The place is clamped into 1..recordCount. With row 12 current and 9 rows after a requery,
    // row 9 becomes current; an empty result leaves the position alone.
    if (q.recordCount() > 0)
        q.setRecNo(qBound(1, recNo, q.recordCount()));
}

void MainWindow::RequeryCurrentKeepingPlace()
{
    // The place is a row number, not a record: if rows above it came or went, another record may
    // stand there afterwards.
    const int place = CurrentRecNo();
    CurrentQuery().requery();
    SetCurrentRecNo(place);
}

// Until the queries have been opened once, m_shownDay is invalid and the picker's date is used.
QDate MainWindow::ShownDate() const
{
    // The day the shift queries were opened for, not a date still being typed.
    return m_shownDay.isValid() ? m_shownDay : DateT->date();
}

void MainWindow::OpenShiftQueries()
{
    SharedQueries* sharedQueries = app().sharedQueries;
    // All four close before any reopens, and m_shownDay moves to the picker's day in between; if
    // one open throws, the shifts after it stay closed while m_shownDay already names the new day.
    for (int n = 1; n <= 4; ++n)
        sharedQueries->smena(n).close();
    m_shownDay = DateT->date();
    for (int n = 1; n <= 4; ++n) {
        db::Query& q = sharedQueries->smena(n);
        // Every shift query gets the same day through its data parameter.
        q.setParam(QStringLiteral("data"), m_shownDay);
        q.open();
    }
}

QRadioButton* MainWindow::shiftSelector(int shiftNo) const
{
    // Any number other than 2, 3 or 4 falls back to the first selector.
    switch (shiftNo) {
    case 2: return RadioButton2;
    case 3: return RadioButton3;
    case 4: return RadioButton4;
    default: return RadioButton1;
    }
}

void MainWindow::ChooseShift(int shiftNo)
{
    ShiftNo = daily_log::normalizedShift(shiftNo);
    // Only the chosen selector is painted green; the others go back to the plain look.
    for (int n = 1; n <= 4; ++n)
        setMarked(shiftSelector(n), kGreen, n == ShiftNo);
    // app().sharedQueries is null until the constructor creates it, and until then the grid is
    // left alone.
    if (app().sharedQueries)
        DBGrid2->setQuery(&CurrentQuery());
}

void MainWindow::ApplyRole(const roles::Settings& s)
{
    // Only the controls listed here follow the role; painting, hourly work, exit and the reports
    // menu keep their state.
    Button1->setEnabled(s.add);
    Button2->setEnabled(s.change);
    Button3->setEnabled(s.remove);
    Button8->setEnabled(s.refresh);
    for (int n = 1; n <= 4; ++n)
        shiftSelector(n)->setEnabled(s.shiftSelectors);
    CBox1->setEnabled(s.dayOff);
    DateT->setEnabled(s.datePicker);
    // A role without the grid still reads and scrolls the log; it only cannot act on a row.
    DBGrid2->setInert(!s.grid);
    N_Spravochniki->setEnabled(s.directoriesMenu);
    N_Tabel->setEnabled(s.timesheetMenu);
}

QColor MainWindow::OkMarkColor(const QString& mark)
{
    // An accepted mark is green and any other mark is red.
    return daily_log::isAcceptedMark(mark) ? kGreen : kRed;
}

// --- handlers --------------------------------------------------------------

void MainWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Each showing after login starts on today's log; a window coming back
    // from the desktop (restored, uncovered) is not a new showing.
    if (!e->spontaneous())
        platform::guarded([this] { onActivated(); });
}

void MainWindow::onActivated()
{
    // The log reopens on today, whatever day was shown when the main window was last closed.
    const QDate today = appclock::today();
    DateT->setDate(today);
    CBox1->setChecked(daily_log::dayOffOnOpening(today, CBox1->isChecked()));
    // ShiftNo may have been set directly, as the login does with 1; checking its selector brings
    // the panel in line.
    shiftSelector(ShiftNo)->setChecked(true);
    // Checking a selector that is already checked emits no toggled, so ChooseShift is called
    // directly to mark it and point the grid at its query.
    ChooseShift(ShiftNo);
    for (int n = 1; n <= 4; ++n) {
        // Filters left from an earlier showing are dropped before OpenShiftQueries reopens all
        // four for today.
        app().sharedQueries->smena(n).close();
        app().sharedQueries->smena(n).setFiltered(false);
    }
    OpenShiftQueries();
}

void MainWindow::onDateChosen()
{
    platform::guarded([this] { ShowTypedDay(); });
    DBGrid2->setFocus();
}

void MainWindow::onDateLeft()
{
    // Only a day that differs from the one shown reopens the queries, so leaving the box after
    // Enter has already opened that day costs no second load.
    if (DateT->date() != m_shownDay)
        platform::guarded([this] { ShowTypedDay(); });
}

void MainWindow::ShowTypedDay()
{
    WaitCursor wait;
    OpenShiftQueries();
    // The day-off box follows the day just opened; a change of its state repaints it through
    // onDayOffToggled.
    CBox1->setChecked(daily_log::dayOffOnPick(ShownDate()));
}

void MainWindow::onShift1Chosen() { ChooseShift(1); }
void MainWindow::onShift2Chosen() { ChooseShift(2); }
void MainWindow::onShift3Chosen() { ChooseShift(3); }
void MainWindow::onShift4Chosen() { ChooseShift(4); }

void MainWindow::onDayOffToggled()
{
    setMarked(CBox1, kRed, CBox1->isChecked());
}

// "Добавить", "Изменить", "Копия", "Удалить" and the acceptance by a double
// click are in main_window_entry.cpp.
void MainWindow::onPaintingClicked() { app().paintingOperatorDialog->Open(); }

void MainWindow::onRefreshClicked()
{
    WaitCursor wait;
    // All four shifts reload with the parameters they already have, so the shown day does not
    // change; all close before any opens.
    for (int n = 1; n <= 4; ++n)
        app().sharedQueries->smena(n).close();
    for (int n = 1; n <= 4; ++n)
        app().sharedQueries->smena(n).open();
}

void MainWindow::onHourlyWorkClicked()
{
    DailyWorkListWindow* dailyWorkListWindow = app().dailyWorkListWindow;
    {
        // Handing the day over is not a choice of the user: the list's own
        // reaction to a changed date (the day-off box) must not run.
        const QSignalBlocker quiet(dailyWorkListWindow->DTPcker1);
        // The shown day is handed over, not a date still being typed into the picker.
        dailyWorkListWindow->DTPcker1->setDate(ShownDate());
    }
    platform::showModal(dailyWorkListWindow);
}

void MainWindow::onExitClicked()
{
    // Closing ends the modal showing begun by the login window, which then ends the program.
    close();
}

QString MainWindow::CellText(int row, const QString& field) const
{
    return DBGrid2->cellText(row, field);
}

bool MainWindow::DBGrid2DrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option,
                                   const platform::GridColumn& column, int row)
{
    // Without a query, and for every column except ok, the grid draws the cell itself.
    if (!DBGrid2->query())
        return false;
    const QWidget* w = option.widget;
    // Uses the drawing widget's style when there is one and the application style otherwise.
    QStyle* style = w ? w->style() : QApplication::style();
    if (column.field != QStringLiteral("ok"))
        return false;
    // The mark is read from the grid's query by row and field, not from the text the grid would
    // draw.
    const QString mark = DBGrid2->query()->value(row, QStringLiteral("ok")).toString();
    // Clear the cell the way the grid draws an empty one (selection included).
    QStyleOptionViewItem blank = option;
    blank.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &blank, painter, w);
    // save and restore keep the bold font and the mark colour from leaking into later cells.
    painter->save();
    QFont f = option.font;
    f.setBold(true);
    painter->setFont(f);
    painter->setPen(OkMarkColor(mark));
    painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignCenter, mark);
    painter->restore();
    return true;
}

void MainWindow::onWorkersTriggered() { app().workersListWindow->OpenBrowse(); }
void MainWindow::onProductsTriggered() { app().productsListWindow->OpenBrowse(); }
void MainWindow::onPricesTriggered() { app().priceListWindow->OpenBrowse(); }
void MainWindow::onOperationKindsTriggered() { app().operationKindsListWindow->OpenBrowse(); }
void MainWindow::onGroupsTriggered() { app().nomenclatureGroupsListWindow->OpenBrowse(); }

// The piecework, maintenance, average and general timesheets by people all share one window opened
// in different modes; the by-group ones share another.
void MainWindow::onPieceworkTimesheetTriggered() { app().pieceworkTimesheetWindow->OpenMode(PieceworkTimesheetWindow::Mode::Piecework); }
// The shifts timesheet opens on the shown day.
void MainWindow::onShiftsTimesheetTriggered() { app().shiftsTimesheetWindow->OpenFromMenu(ShownDate()); }
void MainWindow::onMaintenanceByPeopleTriggered() { app().pieceworkTimesheetWindow->OpenMode(PieceworkTimesheetWindow::Mode::Maintenance); }
void MainWindow::onMaintenanceByGroupTriggered() { app().groupTimesheetWindow->Open(reserved::kMaintenance); }
void MainWindow::onAverageByPeopleTriggered() { app().pieceworkTimesheetWindow->OpenMode(PieceworkTimesheetWindow::Mode::AveragePiecework); }
void MainWindow::onAverageByGroupTriggered() { app().groupTimesheetWindow->Open(reserved::kAveragePiecework); }
void MainWindow::onGeneralTimesheetTriggered() { app().pieceworkTimesheetWindow->OpenMode(PieceworkTimesheetWindow::Mode::General); }
void MainWindow::onPayrollTimesheetTriggered() { app().payrollTimesheetWindow->Open(); }

void MainWindow::onChangeJournalTriggered() { app().changeJournalWindow->OpenFromMenu(); }

void MainWindow::onCloseMonthTriggered() { app().closeMonthDialog->OpenFromMenu(); }

void MainWindow::onSummaryReportsTriggered()
{
    const QDate today = appclock::today();
    SummaryReportsWindow* summaryReportsWindow = app().summaryReportsWindow;
    // Both pickers are reset at every opening, so a period chosen last time is not kept.
    summaryReportsWindow->DTPicker1->setDate(dates::previousMonthStart(today));
    summaryReportsWindow->DTPicker2->setDate(dates::monthStart(today));
    platform::showModal(summaryReportsWindow);
}

void MainWindow::onExitTriggered()
{
    // Same as the Выход button: close ends the log's modal showing.
    close();
}
