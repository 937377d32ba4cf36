/*
 * A dialog for entering one production position: a new one, a change to the main window's current
 * row, or a copy saved as a new row. PrepareNew or PrepareChange fills the boxes. The worker and
 * operation picks fill the ids, and showPrices shows them together with the list price. On
 * "Запись", onSaveClicked gathers the boxes into an entry::PositionInput, checks it, and writes it
 * through entry::changePosition or entry::addPosition. It then requeries the main window's log,
 * locks the position fields and opens the helper list for the saved id. Any hide that is not
 * spontaneous drops the helpers that were not saved, keyed by PositionId.
 */
#include "windows/entry/position_dialog.h"
#include "core/reserved_ids.h"

#include "core/clock.h"
#include "core/messages.h"
#include "domain/entry/position_entry.h"
#include "domain/entry/pricing.h"
#include "domain/statements/entry_sql.h"
#include "platform/guarded_application.h"
#include "platform/modal.h"
#include "windows/directories/price_list_window.h"
#include "windows/directories/workers_list_window.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"
#include "windows/shell/main_window.h"

#include <QEvent>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QShowEvent>

namespace {

// The constructor and ClearForNew set kNewCaption. PrepareChange sets kChangeCaption, including
// for a copy.
const QString kNewCaption = QStringLiteral("Заведение новой позиции (11)");
const QString kChangeCaption = QStringLiteral("Изменение данных о позиции (11)");

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& r)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(r);
    return l;
}

// With digits set, the pattern still accepts an empty text, so a box can be cleared. Recalculate
// puts "0" back into an empty quantity or hours box.
QLineEdit* makeEdit(QWidget* parent, const char* name, const QRect& r, bool digits)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(r);
    if (digits) // typed, pasted or dropped: only digits get in
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

// Without auto-default, a focused button does not take over Enter, so Enter goes to Button1, which
// buildControls makes the default.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QRect& r)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(r);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Both queries share the main connection. The person SQL is set here, but the query is opened only
// by OpenHelperList once a position has been saved.
PositionDialog::PositionDialog(QWidget* parent) : QDialog(parent), person(&app().sharedQueries->ADO_DB), SmenaIU(&app().sharedQueries->ADO_DB)
{
    setObjectName(QStringLiteral("TForm11"));
    setWindowTitle(kNewCaption);
    person.setObjectName(QStringLiteral("person"));
    person.setSql(sql::entry::kPerson);
    buildControls();
    setFixedSize(950, 276);
}

// Controls are placed at fixed pixel positions for the fixed 950×276 size. Position fields sit
// inside GroupBox1, and the helper section sits to its right, outside it.
void PositionDialog::buildControls()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Закрыто мастером"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 6, 620, 222);
    QWidget* g = GroupBox1;

    Label1 = makeLabel(g, "Label1", QStringLiteral("ФИО"), {10, 24, 70, 23});
    // Read-only: the text only comes from the worker pick. A click on the box is routed to that
    // pick by eventFilter.
    workerBox = makeEdit(g, "Edit1", {86, 24, 490, 23}, false);
    workerBox->setReadOnly(true);
    Button3 = makeButton(g, "Button3", QStringLiteral("..."), {582, 24, 28, 23});
    Label2 = makeLabel(g, "Label2", QStringLiteral("Операция"), {10, 54, 70, 23});
    operationBox = makeEdit(g, "Edit2", {86, 54, 490, 23}, false);
    operationBox->setReadOnly(true);
    Button4 = makeButton(g, "Button4", QStringLiteral("..."), {582, 54, 28, 23});

    Label3 = makeLabel(g, "Label3", QStringLiteral("Кол-во"), {10, 88, 70, 23});
    quantityBox = makeEdit(g, "Edit3", {86, 88, 90, 23}, true);
    Label6 = makeLabel(g, "Label6", QStringLiteral("Время"), {196, 88, 60, 23});
    hoursBox = makeEdit(g, "Edit6", {262, 88, 90, 23}, true);
    Label5 = makeLabel(g, "Label5", QStringLiteral("Цвет"), {372, 88, 40, 23});
    colourBox = makeEdit(g, "Edit5", {418, 88, 90, 23}, true);

    Label10 = makeLabel(g, "Label10", QStringLiteral("Дата"), {10, 120, 70, 23});
    DTimeP = new platform::DatePicker(g);
    DTimeP->setObjectName(QStringLiteral("DTimeP"));
    DTimeP->setGeometry(86, 120, 90, 23);
    Label4 = makeLabel(g, "Label4", QStringLiteral("Брак"), {196, 120, 60, 23});
    scrapBox = makeEdit(g, "Edit4", {262, 120, 90, 23}, true);

    Label8 = makeLabel(g, "Label8", QStringLiteral("Цена база"), {10, 154, 70, 23});
    basePriceBox = makeEdit(g, "Edit8", {86, 154, 90, 23}, false);
    basePriceBox->setReadOnly(true);
    Label7 = makeLabel(g, "Label7", QStringLiteral("Цена итог"), {196, 154, 60, 23});
    finalPriceBox = makeEdit(g, "Edit7", {262, 154, 90, 23}, false);
    finalPriceBox->setReadOnly(true);
    PriceDerivation = makeLabel(g, "PriceDerivation", QString(), {360, 148, 254, 36});
    PriceDerivation->setWordWrap(true);
    PriceDerivation->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PriceDerivation->setToolTip(QStringLiteral("Как получена цена итог из цены по прейскуранту"));
    Label9 = makeLabel(g, "Label9", QStringLiteral("Сумма"), {10, 188, 70, 23});
    amountBox = makeEdit(g, "Edit9", {86, 188, 90, 23}, false);
    amountBox->setReadOnly(true);

    helpersCheck = new QCheckBox(QStringLiteral("Подсобные рабочие"), this);
    helpersCheck->setObjectName(QStringLiteral("CheckBox1"));
    helpersCheck->setGeometry(638, 10, 304, 21);
    DBGrid1 = new platform::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(638, 34, 304, 158);
    DBGrid1->setQuery(&person);
    DBGrid1->setColumns({
        {QStringLiteral("fio"), QStringLiteral("ФИО"), 92, {}, true},
        {QStringLiteral("s_staffpos_hl"), QStringLiteral("Должность"), 72, {}, true},
        {QStringLiteral("f_time"), QStringLiteral("Время (ч.)"), 62, {}, true},
        {QStringLiteral("f_count"), QStringLiteral("Сумма (р.)"), 62, {}, true, platform::moneyText},
    });
    Button5 = makeButton(this, "Button5", QStringLiteral("&Добавить"), {638, 200, 96, 25});
    Button6 = makeButton(this, "Button6", QStringLiteral("&Сохранить"), {742, 200, 96, 25});
    Button7 = makeButton(this, "Button7", QStringLiteral("&Удалить"), {846, 200, 96, 25});

    Button1 = makeButton(this, "Button1", QStringLiteral("&Запись"), {8, 240, 92, 27});
    // Enter in any box triggers "Запись", because every other button has auto-default off.
    Button1->setDefault(true);
    Button8 = makeButton(this, "Button8", QStringLiteral("&Новый"), {108, 240, 92, 27});
    Button2 = makeButton(this, "Button2", QStringLiteral("&Выход"), {846, 240, 96, 27});

    // Sets the Tab sequence from the worker pick through the typed boxes to "Запись". onActivated
    // puts the focus on Button3, the start of this chain.
    setTabOrder(Button3, Button4);
    setTabOrder(Button4, quantityBox);
    setTabOrder(quantityBox, hoursBox);
    setTabOrder(hoursBox, colourBox);
    setTabOrder(colourBox, DTimeP);
    setTabOrder(DTimeP, scrapBox);
    setTabOrder(scrapBox, Button1);

    // Mouse presses on the two read-only boxes open their picks. Focus leaving quantity or hours
    // refreshes the amount. The scrap and colour boxes do not take part in the amount.
    workerBox->installEventFilter(this);
    operationBox->installEventFilter(this);
    quantityBox->installEventFilter(this);
    hoursBox->installEventFilter(this);

    platform::connectGuarded(Button1, &QPushButton::clicked, this, [this] { onSaveClicked(); });
    platform::connectGuarded(Button8, &QPushButton::clicked, this, [this] { onNewClicked(); });
    platform::connectGuarded(Button2, &QPushButton::clicked, this, [this] { onExitClicked(); });
    platform::connectGuarded(Button3, &QPushButton::clicked, this, [this] { onPickWorkerClicked(); });
    platform::connectGuarded(Button4, &QPushButton::clicked, this, [this] { onPickOperationClicked(); });
    platform::connectGuarded(helpersCheck, &QCheckBox::clicked, this, [this] { onHelpersToggled(); });
    platform::connectGuarded(Button5, &QPushButton::clicked, this, [this] { onAddHelperClicked(); });
    platform::connectGuarded(Button6, &QPushButton::clicked, this, [this] { onSaveHelpersClicked(); });
    platform::connectGuarded(Button7, &QPushButton::clicked, this, [this] { onDeleteHelperClicked(); });
}

// The value is rounded with pricing::round4 and written with the current locale's decimal point,
// so the price boxes match the user's number format.
QString PositionDialog::number(double v) const
{
    return pricing::generalText(pricing::round4(v), QLocale().decimalPoint().at(0));
}

// A non-painting operation clears the colour. The box text goes into the saved position, so a
// colour left from an earlier painting operation would otherwise be saved with it.
void PositionDialog::setPainting(bool painting)
{
    Painting = painting;
    if (!painting)
        colourBox->clear();
    colourBox->setEnabled(painting);
    Label5->setEnabled(painting);
}

// The read-only price boxes are switched too, so the whole position greys out together after a
// save. The helper section is left alone.
void PositionDialog::SetPositionEditable(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(workerBox), static_cast<QWidget*>(operationBox), static_cast<QWidget*>(quantityBox),
                       static_cast<QWidget*>(scrapBox), static_cast<QWidget*>(hoursBox), static_cast<QWidget*>(finalPriceBox),
                       static_cast<QWidget*>(basePriceBox), static_cast<QWidget*>(amountBox), static_cast<QWidget*>(DTimeP),
                       static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button3),
                       static_cast<QWidget*>(Button4)})
        w->setEnabled(on);
    // The colour box stays tied to the kind of operation.
    colourBox->setEnabled(on && Painting);
}

// setChecked does not emit clicked, so unticking here does not run onHelpersToggled; the buttons
// are disabled by the loop instead.
void PositionDialog::SetHelperSectionEnabled(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(helpersCheck),
                       static_cast<QWidget*>(Button5), static_cast<QWidget*>(Button6),
                       static_cast<QWidget*>(Button7)})
        w->setEnabled(on);
    if (!on)
        helpersCheck->setChecked(false);
}

// --- openings ---------------------------------------------------------------

void PositionDialog::ClearForNew()
{
    // Scrap and hours start at "0", while quantity is left empty to be typed. The date is not
    // touched, so "Новый" keeps the day of the previous position.
    for (QLineEdit* e : {workerBox, operationBox, quantityBox, colourBox})
        e->clear();
    scrapBox->setText(QStringLiteral("0"));
    hoursBox->setText(QStringLiteral("0"));
    CloseHelperList();
    setWindowTitle(kNewCaption);
    Tag = Mode::Add;
    // With PositionId at 0, DropUnsavedHelpers does nothing until the next save gives this
    // position an id.
    PositionId = 0;
    m_changedId = 0;
    // Prices of an earlier position are not this one's.
    WorkerId = OperationId = ProductId = Stage = 0;
    Price = 0;
    m_baseKnown = m_basePicked = false;
    m_storedQuantity.clear();
    setPainting(false);
    // OperationId is 0 at this point, so showPrices empties all the price boxes and the derivation
    // text.
    showPrices();
}

void PositionDialog::PrepareNew(const QDate& day)
{
    // The date is set before clearing because ClearForNew leaves the date picker as it is.
    DTimeP->setDate(day);
    ClearForNew();
}

bool PositionDialog::PrepareChange(const db::Query& row)
{
    const int operationId = row.field(QStringLiteral("o_id")).toInt();
    // Helper-work and operator-work rows are written by their own sections. For these, or an empty
    // row, nothing in the dialog is changed and the caller gets false.
    if (row.isEmpty() || operationId == reserved::kHelperWork || operationId == reserved::kOperatorWork)
        return false;
    setWindowTitle(kChangeCaption);
    // Copy is kept as it is, so onSaveClicked sends a copy to addPosition and not to
    // changePosition.
    if (Tag != Mode::Copy)
        Tag = Mode::Change;
    m_changedId = row.field(QStringLiteral("id")).toInt();
    // These stored values go to changePosition, which reports ChangedMeanwhile when the row no
    // longer matches them.
    m_loaded = entry::storedValues(row);
    PositionId = 0;
    Price = row.field(QStringLiteral("cena")).toDouble();
    const QString quantity = row.field(QStringLiteral("kol_vo")).toString();
    DTimeP->setDate(row.field(QStringLiteral("data")).toDate());
    workerBox->setText(row.field(QStringLiteral("fio")).toString());
    const QString kind = row.field(QStringLiteral("vid")).toString();
    Stage = row.field(QStringLiteral("naimen")).toInt();
    operationBox->setText(row.field(QStringLiteral("marka")).toString() + QStringLiteral("; ") + kind
                   + QStringLiteral("; ") + pricing::stageText(Stage));
    quantityBox->setText(quantity);
    // The stored quantity is passed to entry::check for both a change and a copy, and is empty for
    // a new position.
    m_storedQuantity = quantity;
    scrapBox->setText(row.field(QStringLiteral("brak")).toString());
    WorkerId = row.field(QStringLiteral("w_id")).toInt();
    ProductId = row.field(QStringLiteral("i_id")).toInt();
    OperationId = operationId;
    hoursBox->setText(row.field(QStringLiteral("time")).toString());
    // Here the painting kind comes from the row's "vid" field. After a pick it comes from the
    // whole operationBox text.
    setPainting(entry::isPainting(kind));
    if (Painting)
        colourBox->setText(row.field(QStringLiteral("color")).toString());
    // "Цена база" of a stored position: today's list price of its operation
    // (display only, never written).
    m_basePicked = false;
    m_baseKnown = false;
    // When the operation has no list price, m_baseKnown stays false, so "Цена база" and the
    // derivation stay empty while "Цена итог" still shows the stored price.
    if (const auto base = entry::listPriceOf(app().sharedQueries->ADO_DB, operationId)) {
        m_basePrice = pricing::listPrice(*base);
        m_baseKnown = true;
    }
    showPrices();
    return true;
}

void PositionDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, such as restoring a minimized window.
    // Only a show by the application resets the editing state.
    if (!e->spontaneous())
        onActivated();
}

void PositionDialog::hideEvent(QHideEvent* e)
{
    QDialog::hideEvent(e);
    // Closing in any way drops the helpers that were not saved.
    if (!e->spontaneous())
        platform::guarded([this] { DropUnsavedHelpers(); });
}

void PositionDialog::onActivated()
{
    SetPositionEditable(true);
    // SetPositionEditable does not touch Label5, so it is set here from the current operation's
    // kind.
    Label5->setEnabled(Painting);
    SetHelperSectionEnabled(false);
    Button3->setFocus();
}

bool PositionDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == workerBox && workerBox->isEnabled()) {
            platform::guarded([this] { onPickWorkerClicked(); });
            // The press is consumed, so the read-only box does not also take focus or start a
            // selection.
            return true;
        }
        if (watched == operationBox && operationBox->isEnabled()) {
            platform::guarded([this] { onPickOperationClicked(); });
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && (watched == quantityBox || watched == hoursBox)) {
        // The focus-out is not consumed: it falls through to QDialog::eventFilter and the box
        // still handles it.
        Recalculate();
    }
    return QDialog::eventFilter(watched, event);
}

// --- prices -----------------------------------------------------------------

void PositionDialog::showPrices()
{
    const QChar point = QLocale().decimalPoint().at(0);
    // OperationId 0 means no operation is chosen yet, so nothing is priced.
    if (OperationId == 0) {
        finalPriceBox->clear();
        basePriceBox->clear();
        amountBox->clear();
        PriceDerivation->clear();
        return;
    }
    finalPriceBox->setText(number(Price));
    basePriceBox->setText(m_baseKnown ? number(m_basePrice) : QString());
    // The amount is quantity × Price: quantity "12" with Price 3.5 gives 42. Text that does not
    // read as a number counts as 0.
    amountBox->setText(number(quantityBox->text().trimmed().toDouble() * Price));
    // After a pick, the derivation uses the day-off flag and shift captured at that pick. For a
    // stored position, it compares the stored price with the list price using the main window's
    // current shift.
    if (!m_baseKnown)
        PriceDerivation->clear();
    else if (m_basePicked)
        PriceDerivation->setText(pricing::derivationText(m_basePrice, m_pickedDayOff, m_pickedShift, point));
    else
        PriceDerivation->setText(pricing::storedPriceText(Price, m_basePrice, app().mainWindow->ShiftNo, point));
}

void PositionDialog::Recalculate()
{
    // Empty boxes are written back as "0" so the amount and the later check see a number. Price
    // itself is not changed here.
    if (hoursBox->text().trimmed().isEmpty())
        hoursBox->setText(QStringLiteral("0"));
    if (quantityBox->text().trimmed().isEmpty())
        quantityBox->setText(QStringLiteral("0"));
    showPrices();
}

// --- picks ------------------------------------------------------------------

void PositionDialog::onPickWorkerClicked()
{
    app().workersListWindow->OpenPick(PickFor::PositionWorker);
}

void PositionDialog::onPickOperationClicked()
{
    PriceListWindow* priceListWindow = app().priceListWindow;
    db::Query& oper = app().sharedQueries->Oper;
    MainWindow* main = app().mainWindow;
    // When adding, the list opens without a preselection. When changing or copying, it opens on
    // the operation of the main window's current row.
    const int current = Tag == Mode::Add ? 0 : main->CurrentQuery().field(QStringLiteral("o_id")).toInt();
    const bool chosen = priceListWindow->OpenSelect(current);
    // The list closes with its search dropped, which moves its current row:
    // the picked operation is found again by its id.
    if (chosen && oper.locate(QStringLiteral("id"), QString::number(OperationId), db::FilterTerm::Match::Equals)) {
        m_basePrice = pricing::listPrice(oper.field(QStringLiteral("cena")).toDouble());
        m_baseKnown = m_basePicked = true;
        // The main window's CBox1 state and ShiftNo are captured now, so the derivation keeps
        // describing the conditions of this pick even if the main window changes later.
        m_pickedDayOff = main->CBox1->isChecked();
        m_pickedShift = main->ShiftNo;
    }
    // This runs even when the list was closed without a choice, so the colour box and prices
    // always follow the operation text.
    setPainting(entry::isPainting(operationBox->text()));
    Recalculate();
}

// --- "Запись", "Новый", "Выход" ---------------------------------------------

void PositionDialog::onSaveClicked()
{
    platform::guarded([this] {
        MainWindow* main = app().mainWindow;
        // The enterprise links and the mark are reset on every save attempt, so they are written
        // the same way each time.
        IdDoc = IdDocItem = 0;
        FGdsQtyUse = IdGdsUse = IdConsUse = QStringLiteral("0");
        Mark = QStringLiteral("no");

        entry::PositionInput in;
        in.worker = workerBox->text();
        in.operation = operationBox->text();
        in.quantity = quantityBox->text();
        if (Tag != Mode::Add)
            in.storedQuantity = m_storedQuantity;
        in.scrap = scrapBox->text();
        in.hours = hoursBox->text();
        in.colour = colourBox->text();
        in.painting = Painting;
        in.workerId = WorkerId;
        in.productId = ProductId;
        in.operationId = OperationId;
        in.day = DTimeP->date();
        in.shiftNo = main->ShiftNo;
        in.price = Price;
        // The entry date is always the clock's today, whatever day DTimeP shows.
        in.entered = appclock::today();
        const entry::Checked checked = entry::check(in);
        if (!checked.position) {
            msg::error(checked.problem);
            // The focus moves only for the all-fields message. Other problems leave the focus
            // where it was.
            if (checked.problem == entry::kAllFieldsMessage)
                focusFirstEmptyField();
            return;
        }
        entry::Position p = *checked.position;
        p.mark = Mark;
        // The checked colour is kept for the helper rows that SaveHelpers writes for this
        // position.
        Colour = p.colour;

        db::Connection& conn = app().sharedQueries->ADO_DB;
        // Add and Copy both insert a new row. Only Change overwrites m_changedId.
        const entry::SaveResult r = Tag == Mode::Change ? entry::changePosition(conn, m_changedId, p, m_loaded)
                                             : entry::addPosition(conn, p);
        switch (r.outcome) {
        case entry::Outcome::Saved:
            break;
        case entry::Outcome::Duplicate:
            msg::error(entry::kDuplicateMessage);
            return;
        case entry::Outcome::DayHoursTooLarge:
            msg::error(entry::kDayHoursTooLargeMessage);
            return;
        case entry::Outcome::Gone:
            // The row was deleted meanwhile, so the log is requeried. The dialog stays open with
            // its values for the user to decide.
            main->RequeryCurrentKeepingPlace();
            msg::error(entry::kGoneMessage);
            return;
        case entry::Outcome::ChangedMeanwhile: {
            // The dialog shows the row as it is now; a row moved off this
            // day and shift is no longer the dialog's to change.
            main->RequeryCurrentKeepingPlace();
            db::Query& rows = main->CurrentQuery();
            const bool shown = rows.locate(QStringLiteral("id"), QString::number(m_changedId),
                                           db::FilterTerm::Match::Equals)
                               && PrepareChange(rows);
            msg::error(entry::kChangedMeanwhileMessage);
            if (!shown)
                reject();
            return;
        }
        }
        // Helpers added from now on attach to this id, and a close without saving them drops them
        // by this id.
        PositionId = r.positionId;

        main->RequeryCurrentKeepingPlace();
        // The saved position becomes the log's current row when the log shows it.
        main->CurrentQuery().locate(QStringLiteral("id"), QString::number(PositionId), db::FilterTerm::Match::Equals);
        SharedQueries* sharedQueries = app().sharedQueries;
        sharedQueries->H_Tabel_1.close();
        sharedQueries->H_Tabel_2.close();
        sharedQueries->H_Tabel_3.close();

        // The position is locked so it cannot change under its helpers. The buttons stay disabled
        // until the box is ticked, and onHelpersToggled allows that only when the hours are above
        // 0.
        SetPositionEditable(false);
        OpenHelperList();
        DBGrid1->setEnabled(true);
        helpersCheck->setEnabled(true);
    });
}

void PositionDialog::onNewClicked()
{
    platform::guarded([this] {
        if (HelpersPending()
            && msg::show({QStringLiteral("Данные о подсобных рабочих не сохранены. Сохранить?"),
                          QStringLiteral("Удаление"), msg::Icon::Warning, msg::Buttons::YesNo})
                   == msg::Yes)
            SaveHelpers(true);
        // Helpers left unsaved belong to the position being left: drop them
        // before its id is forgotten.
        DropUnsavedHelpers();
        ClearForNew();
        HelperId = Colour = 0;
        IdDoc = IdDocItem = 0;
        HelperRate = HelperHours = 0;
        FGdsQtyUse = IdGdsUse = IdConsUse = Mark = QStringLiteral("0");
        // SetPositionEditable re-enables the colour box only for a painting operation, and
        // ClearForNew has just made it non-painting.
        SetPositionEditable(true);
        SetHelperSectionEnabled(false);
        Button3->setFocus();
    });
}

void PositionDialog::focusFirstEmptyField()
{
    QList<QLineEdit*> boxes{workerBox, operationBox, quantityBox, hoursBox};
    // The colour box counts only for painting, because otherwise it is disabled and empty by
    // design.
    if (Painting)
        boxes << colourBox;
    boxes << scrapBox;
    for (QLineEdit* e : boxes) {
        if (e->text().trimmed().isEmpty()) {
            e->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void PositionDialog::onExitClicked()
{
    // A rejected dialog goes through hideEvent, so helpers of a saved position that were not saved
    // are dropped here too.
    reject();
}
