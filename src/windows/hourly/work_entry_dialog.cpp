/*
 * Edits one work record of the daily list's day, either new or the list's current row, as set by
 * PrepareNew or PrepareChange. Both reopen the type_work query of work kinds and refill the kind
 * box from it, keeping box index i on record i+1 so the query's current record follows the chosen
 * kind; Finish closes the query again. Kind, hours and the night box all refresh the shown price
 * and sum. Saving checks the fields, builds a WorkRecord that also takes the date, shift and
 * day-off state from the list window, adds or changes it, and handles each outcome, reloading the
 * list on every path that ends in a write or a stale record.
 */
#include "windows/hourly/work_entry_dialog.h"

#include "platform/guarded_application.h"
#include "core/messages.h"
#include "domain/hourly/work_price.h"
#include "domain/hourly/work_records.h"
#include "domain/statements/hourly_sql.h"
#include "platform/query_model.h"
#include "windows/directories/nomenclature_groups_list_window.h"
#include "windows/directories/workers_list_window.h"
#include "windows/hourly/daily_work_list_window.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>

namespace {
const QString kFillAll = QStringLiteral("Все поля должны быть заполнены!");
const QString kNeedHours = QStringLiteral("Нужно завести количество!");

// Puts the locale's decimal separator into priceText's output, so a '.' becomes ',' under a locale
// that uses a comma.
QString localNumber(double v)
{
    QString s = hourly::priceText(v);
    s.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return s;
}
} // namespace

// The cnt parameter is set once here and is not touched again by PrepareNew or PrepareChange.
WorkEntryDialog::WorkEntryDialog(QWidget* parent) : QDialog(parent), type_work(&app().sharedQueries->ADO_DB)
{
    setObjectName(QStringLiteral("TForm24"));
    setWindowTitle(QStringLiteral("Хоз. работы/среднесдельная (24)"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(481, 243);
    type_work.setObjectName(QStringLiteral("type_work"));
    type_work.setSql(sql::hourly::kTypeWork);
    type_work.setParam(QStringLiteral("cnt"), 0);

    GroupBox1 = new QGroupBox(QStringLiteral("Закрыто мастером"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 4, 465, 190);

    // Line edits go inside GroupBox1 with the group's height of 24.
    const auto edit = [this](const char* name, int x, int y, int w) {
        auto* e = new QLineEdit(GroupBox1);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(x, y, w, 24);
        return e;
    };
    // Takes a parent because Записать and Выход sit on the dialog itself, outside the group box.
    const auto button = [](QWidget* parent, const char* name, const QString& text, const QRect& r) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(r);
        return b;
    };

    label(QStringLiteral("ФИО"), 12, 28, 86);
    Edit1 = edit("Edit1", 100, 24, 318);
    // Not typed into: the name text comes with the id set in WorkerId, which is what save checks.
    Edit1->setReadOnly(true);
    Button3 = button(GroupBox1, "Button3", QStringLiteral("..."), QRect(424, 24, 29, 24));
    // With auto-default off, focus on "..." does not take Enter away from Записать.
    Button3->setAutoDefault(false);

    label(QStringLiteral("Номенклатура"), 12, 60, 86);
    Edit2 = edit("Edit2", 100, 56, 318);
    Edit2->setReadOnly(true);
    Button4 = button(GroupBox1, "Button4", QStringLiteral("..."), QRect(424, 56, 29, 24));
    Button4->setAutoDefault(false);

    cb_type_work = new QComboBox(GroupBox1);
    cb_type_work->setObjectName(QStringLiteral("cb_type_work"));
    cb_type_work->setGeometry(100, 88, 353, 24);

    Edit6 = edit("Edit6", 100, 122, 56);
    // Whole hours; nine digits always fit the column.
    Edit6->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), Edit6));
    Edit6->setText(QStringLiteral("0"));
    label(QStringLiteral("ч.    Цена"), 162, 126, 72);
    DBEdit1 = edit("DBEdit1", 236, 122, 70);
    // Display only: the norm price and the sum are computed, never entered.
    DBEdit1->setEnabled(false);
    label(QStringLiteral("р.    Сумма"), 312, 126, 76);
    DBEdit2 = edit("DBEdit2", 388, 122, 65);
    DBEdit2->setEnabled(false);

    CBox1 = new QCheckBox(QStringLiteral("Ночные"), GroupBox1);
    CBox1->setObjectName(QStringLiteral("CBox1"));
    CBox1->setGeometry(100, 156, 120, 22);

    Button1 = button(this, "Button1", QStringLiteral("&Записать"), QRect(274, 206, 95, 27));
    Button1->setDefault(true);
    Button6 = button(this, "Button6", QStringLiteral("&Выход"), QRect(378, 206, 95, 27));
    Button6->setAutoDefault(false);

    platform::connectGuarded(Button3, &QPushButton::clicked, this, [this] { onPickWorkerClicked(); });
    platform::connectGuarded(Button4, &QPushButton::clicked, this, [this] { onPickGroupClicked(); });
    platform::connectGuarded(cb_type_work, &QComboBox::currentIndexChanged, this, [this] { cb_type_workChange(); });
    platform::connectGuarded(Edit6, &QLineEdit::textChanged, this, [this] { onHoursChanged(); });
    // The night flag changes the price from PriceToWrite, so the sum is shown again.
    platform::connectGuarded(CBox1, &QCheckBox::toggled, this, [this] { showPriceAndSum(); });
    platform::connectGuarded(Button1, &QPushButton::clicked, this, [this] { onSaveClicked(); });
    connect(Button6, &QPushButton::clicked, this, &QDialog::reject);

    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

QLabel* WorkEntryDialog::label(const QString& text, int x, int y, int w)
{
    auto* l = new QLabel(text, GroupBox1);
    l->setGeometry(x, y, w, 17);
    return l;
}

// --- preparation by the daily work list ------------------------------------

void WorkEntryDialog::PrepareNew()
{
    // Zero ids mean nothing picked yet, which save rejects with kFillAll.
    Tag = EditMode::Add;
    RecordId = 0;
    // Reopened on each preparation because Finish closes it after every use of the dialog.
    type_work.close();
    type_work.open();
    fillKinds();
    Edit1->clear();
    Edit2->clear();
    Edit6->setText(QStringLiteral("0"));
    CBox1->setChecked(false);
    CBox1->setEnabled(true);
    WorkerId = 0;
    GroupId = 0;
    // If the maintenance kind is absent from the list, findData gives -1, nothing is chosen and
    // the price fields stay empty.
    selectKind(hourly::kMaintenance);
}

void WorkEntryDialog::PrepareChange(const db::Query& fatigue)
{
    Tag = EditMode::Change;
    RecordId = fatigue.field(QStringLiteral("id")).toLongLong();
    // The loaded values are kept for changeRecord at save.
    m_loaded = hourly::storedValues(fatigue);
    type_work.close();
    type_work.open();
    fillKinds();
    Edit1->setText(fatigue.field(QStringLiteral("fio")).toString());
    Edit2->setText(fatigue.field(QStringLiteral("s_caption")).toString());
    Edit6->setText(fatigue.field(QStringLiteral("cnt")).toString());
    GroupId = fatigue.field(QStringLiteral("id_nom")).toLongLong();
    WorkerId = fatigue.field(QStringLiteral("id_p")).toInt();
    selectKind(fatigue.field(QStringLiteral("id_o")).toInt());
    // The night flag of a record stays as it was entered.
    CBox1->setChecked(fatigue.field(QStringLiteral("i_night")).toInt() != 0);
    CBox1->setEnabled(false);
}

void WorkEntryDialog::Finish()
{
    type_work.close();
}

void WorkEntryDialog::fillKinds()
{
    // The blocker keeps cb_type_workChange from running against a half-filled box; the index is
    // left at -1 until selectKind picks a kind.
    const QSignalBlocker quiet(cb_type_work);
    cb_type_work->clear();
    // Item text is the kind's name and item data its id; row order matches the query's record
    // order.
    for (int row = 0; row < type_work.recordCount(); ++row)
        cb_type_work->addItem(type_work.value(row, QStringLiteral("vid")).toString(),
                              type_work.value(row, QStringLiteral("id")).toInt());
    cb_type_work->setCurrentIndex(-1);
}

void WorkEntryDialog::selectKind(int kind)
{
    // A kind with several norms is listed once per norm: the first one counts.
    cb_type_work->setCurrentIndex(cb_type_work->findData(kind));
    cb_type_workChange();
}

int WorkEntryDialog::SelectedKind() const
{
    return cb_type_work->currentIndex() < 0 ? 0 : cb_type_work->currentData().toInt();
}

double WorkEntryDialog::PriceToWrite() const
{
    // The day-off state is the list window's box at the moment of the call, not a copy held by the
    // dialog.
    const bool dayOff = app().dailyWorkListWindow->CBox1->isChecked();
    // type_work's current record is the chosen kind, kept in step by cb_type_workChange.
    return hourly::recordPrice(type_work.field(QStringLiteral("price")).toDouble(), dayOff, CBox1->isChecked());
}

// --- handlers ----------------------------------------------------------------

void WorkEntryDialog::cb_type_workChange()
{
    if (cb_type_work->currentIndex() >= 0)
        type_work.setRecNo(cb_type_work->currentIndex() + 1);
    showPriceAndSum();
}

void WorkEntryDialog::onHoursChanged()
{
    showPriceAndSum();
}

void WorkEntryDialog::showPriceAndSum()
{
    if (SelectedKind() == 0) {
        DBEdit1->clear();
        DBEdit2->clear();
        return;
    }
    // The price field shows the kind's norm price, while the sum uses PriceToWrite with the
    // day-off and night flags, so the sum need not equal hours times the shown price.
    DBEdit1->setText(platform::QueryModel::displayText(type_work.field(QStringLiteral("price"))));
    // Empty or unreadable hours count as 0 for the display only; save rejects them.
    const int hours = hourly::hoursFromText(Edit6->text()).value_or(0);
    DBEdit2->setText(localNumber(hourly::recordSum(hours, PriceToWrite())));
}

void WorkEntryDialog::onPickWorkerClicked()
{
    app().workersListWindow->OpenPick(PickFor::WorkEntry);
}

void WorkEntryDialog::onPickGroupClicked()
{
    app().nomenclatureGroupsListWindow->OpenPick();
}

void WorkEntryDialog::onSaveClicked()
{
    // Checks run in order: worker and group, then hours present, then the per-record hour limit,
    // then the kind; the first failure stops the save.
    if (WorkerId == 0 || GroupId == 0) {
        msg::error(kFillAll);
        // the first field left empty gets the focus
        (WorkerId == 0 ? Edit1 : Edit2)->setFocus(Qt::OtherFocusReason);
        return;
    }
    const std::optional<int> hours = hourly::hoursFromText(Edit6->text());
    if (!hours) {
        msg::error(kNeedHours);
        return;
    }
    if (*hours > hourly::kMaxDayHours) {
        msg::error(hourly::kTooManyHoursMessage);
        return;
    }
    if (SelectedKind() == 0) {
        msg::error(kFillAll);
        cb_type_work->setFocus(Qt::OtherFocusReason);
        return;
    }
    DailyWorkListWindow* list = app().dailyWorkListWindow;
    hourly::WorkRecord rec;
    rec.worker = WorkerId;
    rec.group = GroupId;
    rec.kind = SelectedKind();
    // Date, shift and day-off come from the list window at save time.
    rec.day = list->DTPcker1->date();
    rec.shift = list->ShiftNo;
    rec.hours = *hours;
    rec.price = PriceToWrite();
    rec.dayOff = list->CBox1->isChecked();
    rec.night = CBox1->isChecked();

    db::Connection& conn = app().sharedQueries->ADO_DB;
    // For a new record a zero result from addRecord is taken as the day's hours being too large; a
    // change gets its outcome straight from changeRecord with the loaded values.
    const hourly::Outcome outcome = Tag == EditMode::Add
                                        ? (hourly::addRecord(conn, rec) != 0 ? hourly::Outcome::Done
                                                                             : hourly::Outcome::DayHoursTooLarge)
                                        : hourly::changeRecord(conn, RecordId, rec, m_loaded);
    switch (outcome) {
    case hourly::Outcome::Done:
        break;
    case hourly::Outcome::DayHoursTooLarge:
        // The dialog stays open so the hours can be corrected.
        msg::error(hourly::kDayHoursTooLargeMessage);
        return;
    case hourly::Outcome::Gone:
        msg::error(DailyWorkListWindow::RecordGoneText());
        // Reloading before closing drops the deleted row from the list.
        list->ReloadKeepingPlace();
        reject();
        return;
    case hourly::Outcome::ChangedMeanwhile: {
        // The dialog shows the record as it is now.
        list->ReloadKeepingPlace();
        // After the reload the record is looked up by id; when found, the dialog is refilled from
        // its present values and a new loaded snapshot before the message appears, and when not
        // found the dialog closes after the message.
        const bool shown = list->fatigue.locate(QStringLiteral("id"), QString::number(RecordId),
                                                db::FilterTerm::Match::Equals);
        if (shown)
            PrepareChange(list->fatigue);
        msg::error(hourly::kChangedMeanwhileMessage);
        if (!shown)
            reject();
        return;
    }
    }
    // Done: the list shows the saved record and the dialog closes as accepted.
    list->ReloadKeepingPlace();
    accept();
}
