#include "windows/entry/position_dialog.h"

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
#include "windows/shell/data_module.h"
#include "windows/shell/main_window.h"

#include <QEvent>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QShowEvent>

namespace {

const QString kNewCaption = QStringLiteral("Заведение новой позиции (11)");
const QString kChangeCaption = QStringLiteral("Изменение данных о позиции (11)");

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& r)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(r);
    return l;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const QRect& r, bool digits)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(r);
    if (digits) // typed, pasted or dropped: only digits get in
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QRect& r)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(r);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TForm11::TForm11(QWidget* parent) : QDialog(parent), person(&app().dm->ADO_DB), SmenaIU(&app().dm->ADO_DB)
{
    setObjectName(QStringLiteral("TForm11"));
    setWindowTitle(kNewCaption);
    person.setObjectName(QStringLiteral("person"));
    person.setSql(sql::entry::kPerson);
    buildControls();
    setFixedSize(950, 276);
}

void TForm11::buildControls()
{
    GroupBox1 = new QGroupBox(QStringLiteral("Закрыто мастером"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 6, 620, 222);
    QWidget* g = GroupBox1;

    Label1 = makeLabel(g, "Label1", QStringLiteral("ФИО"), {10, 24, 70, 23});
    Edit1 = makeEdit(g, "Edit1", {86, 24, 490, 23}, false);
    Edit1->setReadOnly(true);
    Button3 = makeButton(g, "Button3", QStringLiteral("..."), {582, 24, 28, 23});
    Label2 = makeLabel(g, "Label2", QStringLiteral("Операция"), {10, 54, 70, 23});
    Edit2 = makeEdit(g, "Edit2", {86, 54, 490, 23}, false);
    Edit2->setReadOnly(true);
    Button4 = makeButton(g, "Button4", QStringLiteral("..."), {582, 54, 28, 23});

    Label3 = makeLabel(g, "Label3", QStringLiteral("Кол-во"), {10, 88, 70, 23});
    Edit3 = makeEdit(g, "Edit3", {86, 88, 90, 23}, true);
    Label6 = makeLabel(g, "Label6", QStringLiteral("Время"), {196, 88, 60, 23});
    Edit6 = makeEdit(g, "Edit6", {262, 88, 90, 23}, true);
    Label5 = makeLabel(g, "Label5", QStringLiteral("Цвет"), {372, 88, 40, 23});
    Edit5 = makeEdit(g, "Edit5", {418, 88, 90, 23}, true);

    Label10 = makeLabel(g, "Label10", QStringLiteral("Дата"), {10, 120, 70, 23});
    DTimeP = new platform::DatePicker(g);
    DTimeP->setObjectName(QStringLiteral("DTimeP"));
    DTimeP->setGeometry(86, 120, 90, 23);
    Label4 = makeLabel(g, "Label4", QStringLiteral("Брак"), {196, 120, 60, 23});
    Edit4 = makeEdit(g, "Edit4", {262, 120, 90, 23}, true);

    Label8 = makeLabel(g, "Label8", QStringLiteral("Цена база"), {10, 154, 70, 23});
    Edit8 = makeEdit(g, "Edit8", {86, 154, 90, 23}, false);
    Edit8->setReadOnly(true);
    Label7 = makeLabel(g, "Label7", QStringLiteral("Цена итог"), {196, 154, 60, 23});
    Edit7 = makeEdit(g, "Edit7", {262, 154, 90, 23}, false);
    Edit7->setReadOnly(true);
    PriceDerivation = makeLabel(g, "PriceDerivation", QString(), {360, 148, 254, 36});
    PriceDerivation->setWordWrap(true);
    PriceDerivation->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PriceDerivation->setToolTip(QStringLiteral("Как получена цена итог из цены по прейскуранту"));
    Label9 = makeLabel(g, "Label9", QStringLiteral("Сумма"), {10, 188, 70, 23});
    Edit9 = makeEdit(g, "Edit9", {86, 188, 90, 23}, false);
    Edit9->setReadOnly(true);

    CheckBox1 = new QCheckBox(QStringLiteral("Подсобные рабочие"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(638, 10, 304, 21);
    DBGrid1 = new platform::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(638, 34, 304, 158);
    DBGrid1->setQuery(&person);
    DBGrid1->setColumns({
        {QStringLiteral("fio"), QStringLiteral("ФИО"), 92, {}, true},
        {QStringLiteral("s_staffpos_hl"), QStringLiteral("Должность"), 72, {}, true},
        {QStringLiteral("f_time"), QStringLiteral("Время (ч.)"), 62, {}, true},
        {QStringLiteral("f_count"), QStringLiteral("Сумма (р.)"), 62, {}, true},
    });
    Button5 = makeButton(this, "Button5", QStringLiteral("Добавить"), {638, 200, 96, 25});
    Button6 = makeButton(this, "Button6", QStringLiteral("Сохранить"), {742, 200, 96, 25});
    Button7 = makeButton(this, "Button7", QStringLiteral("Удалить"), {846, 200, 96, 25});

    Button1 = makeButton(this, "Button1", QStringLiteral("Запись"), {8, 240, 92, 27});
    Button1->setDefault(true);
    Button8 = makeButton(this, "Button8", QStringLiteral("Новый"), {108, 240, 92, 27});
    Button2 = makeButton(this, "Button2", QStringLiteral("Выход"), {846, 240, 96, 27});

    setTabOrder(Button3, Button4);
    setTabOrder(Button4, Edit3);
    setTabOrder(Edit3, Edit6);
    setTabOrder(Edit6, Edit5);
    setTabOrder(Edit5, DTimeP);
    setTabOrder(DTimeP, Edit4);
    setTabOrder(Edit4, Button1);

    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    Edit3->installEventFilter(this);
    Edit6->installEventFilter(this);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
}

QString TForm11::number(double v) const
{
    return pricing::generalText(pricing::round4(v), QLocale().decimalPoint().at(0));
}

void TForm11::setPainting(bool painting)
{
    Painting = painting;
    if (!painting)
        Edit5->clear();
    Edit5->setEnabled(painting);
    Label5->setEnabled(painting);
}

void TForm11::SetPositionEditable(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Edit3),
                       static_cast<QWidget*>(Edit4), static_cast<QWidget*>(Edit6), static_cast<QWidget*>(Edit7),
                       static_cast<QWidget*>(Edit8), static_cast<QWidget*>(Edit9), static_cast<QWidget*>(DTimeP),
                       static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button3),
                       static_cast<QWidget*>(Button4)})
        w->setEnabled(on);
    // The colour box stays tied to the kind of operation.
    Edit5->setEnabled(on && Painting);
}

void TForm11::SetHelperSectionEnabled(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(CheckBox1),
                       static_cast<QWidget*>(Button5), static_cast<QWidget*>(Button6),
                       static_cast<QWidget*>(Button7)})
        w->setEnabled(on);
    if (!on)
        CheckBox1->setChecked(false);
}

// --- openings ---------------------------------------------------------------

void TForm11::PrepareNew(const QDate& day)
{
    DTimeP->setDate(day);
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit5})
        e->clear();
    Edit4->setText(QStringLiteral("0"));
    Edit6->setText(QStringLiteral("0"));
    CloseHelperList();
    setWindowTitle(kNewCaption);
    Tag = 1;
    PositionId = 0;
    m_changedId = 0;
    // Prices of an earlier position are not this one's.
    WorkerId = OperationId = ProductId = Stage = 0;
    Price = 0;
    m_baseKnown = m_basePicked = false;
    setPainting(false);
    showPrices();
}

bool TForm11::PrepareChange(const db::Query& row)
{
    const int operationId = row.field(QStringLiteral("o_id")).toInt();
    if (row.isEmpty() || operationId == 7779 || operationId == 7780)
        return false;
    setWindowTitle(kChangeCaption);
    if (Tag != 3)
        Tag = 2;
    m_changedId = row.field(QStringLiteral("id")).toInt();
    PositionId = 0;
    Price = row.field(QStringLiteral("cena")).toDouble();
    const QString quantity = row.field(QStringLiteral("kol_vo")).toString();
    DTimeP->setDate(row.field(QStringLiteral("data")).toDate());
    Edit1->setText(row.field(QStringLiteral("fio")).toString());
    const QString kind = row.field(QStringLiteral("vid")).toString();
    Stage = row.field(QStringLiteral("naimen")).toInt();
    Edit2->setText(row.field(QStringLiteral("marka")).toString() + QStringLiteral("; ") + kind
                   + QStringLiteral("; ") + pricing::stageText(Stage));
    Edit3->setText(quantity);
    Edit4->setText(row.field(QStringLiteral("brak")).toString());
    WorkerId = row.field(QStringLiteral("w_id")).toInt();
    ProductId = row.field(QStringLiteral("i_id")).toInt();
    OperationId = operationId;
    Edit6->setText(row.field(QStringLiteral("time")).toString());
    setPainting(entry::isPainting(kind));
    if (Painting)
        Edit5->setText(row.field(QStringLiteral("color")).toString());
    // "Цена база" of a stored position: today's list price of its operation
    // (display only, never written).
    m_basePicked = false;
    m_baseKnown = false;
    if (const auto base = entry::listPriceOf(app().dm->ADO_DB, operationId)) {
        m_basePrice = pricing::listPrice(*base);
        m_baseKnown = true;
    }
    showPrices();
    return true;
}

void TForm11::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormActivate();
}

void TForm11::hideEvent(QHideEvent* e)
{
    QDialog::hideEvent(e);
    // Closing in any way drops the helpers that were not saved.
    if (!e->spontaneous())
        platform::guarded([this] { DropUnsavedHelpers(); });
}

void TForm11::FormActivate()
{
    SetPositionEditable(true);
    Label5->setEnabled(Painting);
    SetHelperSectionEnabled(false);
    Button3->setFocus();
}

bool TForm11::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == Edit1 && Edit1->isEnabled()) {
            platform::guarded([this] { Button3Click(); });
            return true;
        }
        if (watched == Edit2 && Edit2->isEnabled()) {
            platform::guarded([this] { Button4Click(); });
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && (watched == Edit3 || watched == Edit6)) {
        Recalculate();
    }
    return QDialog::eventFilter(watched, event);
}

// --- prices -----------------------------------------------------------------

void TForm11::showPrices()
{
    const QChar point = QLocale().decimalPoint().at(0);
    if (OperationId == 0) {
        Edit7->clear();
        Edit8->clear();
        Edit9->clear();
        PriceDerivation->clear();
        return;
    }
    Edit7->setText(number(Price));
    Edit8->setText(m_baseKnown ? number(m_basePrice) : QString());
    Edit9->setText(number(Edit3->text().trimmed().toDouble() * Price));
    if (!m_baseKnown)
        PriceDerivation->clear();
    else if (m_basePicked)
        PriceDerivation->setText(pricing::derivationText(m_basePrice, m_pickedDayOff, m_pickedShift, point));
    else
        PriceDerivation->setText(pricing::storedPriceText(Price, m_basePrice, app().form1->ShiftNo, point));
}

void TForm11::Recalculate()
{
    if (Edit6->text().trimmed().isEmpty())
        Edit6->setText(QStringLiteral("0"));
    if (Edit3->text().trimmed().isEmpty())
        Edit3->setText(QStringLiteral("0"));
    showPrices();
}

// --- picks ------------------------------------------------------------------

void TForm11::Button3Click()
{
    app().form5->OpenPick(1);
}

void TForm11::Button4Click()
{
    TForm4* f4 = app().form4;
    db::Query& oper = app().dm->Oper;
    TForm1* main = app().form1;
    const int current = Tag == 1 ? 0 : main->CurrentQuery().field(QStringLiteral("o_id")).toInt();
    const bool chosen = f4->OpenSelect(current);
    if (chosen) {
        m_basePrice = pricing::listPrice(oper.field(QStringLiteral("cena")).toDouble());
        m_baseKnown = m_basePicked = true;
        m_pickedDayOff = main->CBox1->isChecked();
        m_pickedShift = main->ShiftNo;
    }
    setPainting(entry::isPainting(Edit2->text()));
    Recalculate();
}

// --- "Запись", "Новый", "Выход" ---------------------------------------------

void TForm11::Button1Click()
{
    platform::guarded([this] {
        TForm1* main = app().form1;
        IdDoc = IdDocItem = 0;
        FGdsQtyUse = IdGdsUse = IdConsUse = QStringLiteral("0");
        Mark = QStringLiteral("no");

        entry::PositionInput in;
        in.worker = Edit1->text();
        in.operation = Edit2->text();
        in.quantity = Edit3->text();
        in.scrap = Edit4->text();
        in.hours = Edit6->text();
        in.colour = Edit5->text();
        in.painting = Painting;
        in.workerId = WorkerId;
        in.productId = ProductId;
        in.operationId = OperationId;
        in.day = DTimeP->date();
        in.shiftNo = main->ShiftNo;
        in.price = Price;
        in.entered = appclock::today();
        const entry::Checked checked = entry::check(in);
        if (!checked.position) {
            msg::error(checked.problem);
            return;
        }
        entry::Position p = *checked.position;
        p.mark = Mark;
        Colour = p.colour;

        db::Connection& conn = app().dm->ADO_DB;
        const entry::SaveResult r = Tag == 2 ? entry::changePosition(conn, m_changedId, p)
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
            main->RequeryCurrentKeepingPlace();
            msg::error(entry::kGoneMessage);
            return;
        }
        PositionId = r.positionId;

        main->RequeryCurrentKeepingPlace();
        TDataModule6* dm = app().dm;
        dm->H_Tabel_1.close();
        dm->H_Tabel_2.close();
        dm->H_Tabel_3.close();

        SetPositionEditable(false);
        OpenHelperList();
        DBGrid1->setEnabled(true);
        CheckBox1->setEnabled(true);
    });
}

void TForm11::Button8Click()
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
        for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit5})
            e->clear();
        Edit4->setText(QStringLiteral("0"));
        Edit6->setText(QStringLiteral("0"));
        CloseHelperList();
        setWindowTitle(kNewCaption);
        Tag = 1;
        WorkerId = OperationId = ProductId = Stage = HelperId = PositionId = Colour = 0;
        IdDoc = IdDocItem = 0;
        Price = HelperRate = HelperHours = 0;
        FGdsQtyUse = IdGdsUse = IdConsUse = Mark = QStringLiteral("0");
        m_changedId = 0;
        m_baseKnown = m_basePicked = false;
        setPainting(false);
        showPrices();
        SetPositionEditable(true);
        SetHelperSectionEnabled(false);
        Button3->setFocus();
    });
}

void TForm11::Button2Click()
{
    reject();
}
