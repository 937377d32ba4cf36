/*
 * Drives the application's daily work list and its work entry dialog against a test database,
 * checking what they show, the rows they write to accounts_dep.fatigue and the day cells they
 * write to accounts_dep.h_tabel, and the inputs they refuse. Helpers in the anonymous namespace
 * pick a worker and a group from the data, write records straight through hourly::addRecord and
 * read timesheet cells back for comparison. Each test builds its own AppFixture and registers
 * onShow handlers for the windows it expects before the click that opens them. The list is then
 * opened through the main window's date field and button, as withList does. Checks made after
 * withList rely on the dialog handlers having run by then, as the later checks of `entered` and
 * `shown` show.
 */
#include "directory_ui_helpers.h"
#include "domain/hourly/work_price.h"
#include "domain/hourly/work_records.h"
#include "platform/data_grid.h"
#include "support/app_fixture.h"
#include "support/shop_rows.h"
#include "support/test_main.h"
#include "windows/shell/all_windows.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

using dirtest::onShow;
using testing::AppFixture;
using testing::TestDb;

namespace {
// Days far from the demo shop's work, so that only a test's own records are on them.
const QDate kMonday(2020, 1, 13);
const QDate kSaturday(2020, 1, 18);

// Texts the dialog and the list show; they are compared verbatim with what the fixture's message
// recorder captured.
const QString kFillAll = QStringLiteral("Все поля должны быть заполнены!");
const QString kNeedHours = QStringLiteral("Нужно завести количество!");
const QString kGone = QStringLiteral("Запись уже удалена другим пользователем.");

// A row chosen from the data: its key and the caption the dialogs display for it.
struct Pick {
    qlonglong id = 0;
    QString text;
};

// Returns the n-th person in name order. Different offsets give different rows, which is how
// changeThroughTheDialog gets a second worker.
Pick worker(TestDb& db, int n = 0)
{
    const db::Result r = db.exec("select id, fio from accounts_dep.person order by fio offset :n limit 1", {{"n", n}});
    return {r.value(0, 0).toLongLong(), r.value(0, 1).toString()};
}

// The same for nomenclature groups: the n-th level-2 classifier item that is not excluded, in
// caption order.
Pick group(TestDb& db, int n = 0)
{
    const db::Result r = db.exec(
        "select id, s_caption from cmn_classifier.item where id_level = 2 and b_excluded = 0 order by s_caption "
        "offset :n limit 1",
        {{"n", n}});
    return {r.value(0, 0).toLongLong(), r.value(0, 1).toString()};
}

// Writes a record straight to the database without the dialog, with kind hourly::kMaintenance and
// base price 150 adjusted by hourly::recordPrice for the day-off and night flags. It returns the
// new record's key. The tests read that kind back as 7777.
qlonglong addRecord(TestDb& db, const Pick& w, const Pick& g, int hours, QDate day = kMonday, bool night = false,
                    bool dayOff = false)
{
    hourly::WorkRecord r;
    r.worker = w.id;
    r.group = g.id;
    r.kind = hourly::kMaintenance;
    r.day = day;
    r.hours = hours;
    r.night = night;
    r.dayOff = dayOff;
    r.price = hourly::recordPrice(150, dayOff, night);
    return hourly::addRecord(db.conn(), r);
}

// The day cell of a worker's hour-paid lines of a kind and group ("" when empty).
QStringList cells(TestDb& db, const Pick& w, const Pick& g, int kind, QDate day = kMonday)
{
    // The column is chosen by the day of the month, so kMonday reads d13. Month and year narrow
    // the rows to one timesheet month. One string comes back per matching line, in key order, so
    // two lines for the same worker, group and kind would show as two entries.
    const db::Result r = db.exec(
        QStringLiteral("select d%1 from accounts_dep.h_tabel where w_id = :w and id_nom = :g and i_type = :k "
                       "and month = :m and year = :y order by id")
            .arg(day.day()),
        {{"w", w.id}, {"g", g.id}, {"k", kind}, {"m", day.month()}, {"y", day.year()}});
    QStringList l;
    for (int i = 0; i < r.rowCount(); ++i)
        l << r.value(i, 0).toString();
    return l;
}

// The query behind the open daily work list. Tests move its current record and read its fields
// directly instead of going through the grid.
db::Query& list() { return app().dailyWorkListWindow->fatigue; }

bool goTo(qlonglong id)
{
    // False when the list does not hold the key. Tests assert on it before pressing a button that
    // acts on the current record.
    return list().locate("id", QString::number(id), db::FilterTerm::Match::Equals);
}

// Shows the daily work list for a day the way the main window does.
void withList(QDate day, const std::function<void(DailyWorkListWindow*)>& body)
{
    // Set by the handler, so a list that never appeared fails the test instead of silently
    // skipping body.
    bool ran = false;
    // The handler has to exist before the main window's button is pressed, since the list is shown
    // during that click.
    onShow<DailyWorkListWindow>("TForm25", [&](DailyWorkListWindow* f) {
        ran = true;
        body(f);
    });
    // The list takes its day from the main window's date field, so the date is set before the
    // button that opens it.
    app().mainWindow->DateT->setDate(day);
    app().mainWindow->Button5->click();
    QVERIFY(ran);
}

// Answers the pickers of the entry dialog with the given worker and group.
void scriptPicks(const Pick& w, const Pick& g)
{
    // Each handler checks Tag to see that the picker was opened for the entry dialog. It then
    // locates the wanted row in the picker's query and presses the choosing button, which is what
    // fills the dialog's worker or group.
    onShow<WorkersListWindow>("TForm5", [w](WorkersListWindow* f) {
        QCOMPARE(f->Tag, PickFor::WorkEntry);
        QVERIFY(app().sharedQueries->Workers.locate("id", QString::number(w.id), db::FilterTerm::Match::Equals));
        f->Button2->click();
    });
    onShow<NomenclatureGroupsListWindow>("TForm26", [g](NomenclatureGroupsListWindow* f) {
        QCOMPARE(f->Tag, PickFor::WorkEntry);
        QVERIFY(f->item.locate("id", QString::number(g.id), db::FilterTerm::Match::Equals));
        f->Button3->click();
    });
}

bool markedRed(QCheckBox* b)
{
    // True only if the box is bold, its palette background is pure red and a grab of the widget
    // actually paints red at pixel (1,1). The grab catches a palette that was set but never drawn.
    return b->font().bold() && b->palette().color(b->backgroundRole()) == QColor(255, 0, 0)
           && b->grab().toImage().pixelColor(1, 1) == QColor(255, 0, 0);
}

bool plain(QCheckBox* b)
{
    // The unmarked look is normal weight plus the application palette's button background, so a
    // reset has to restore both.
    return !b->font().bold() && b->palette().color(b->backgroundRole()) == QApplication::palette().color(QPalette::Button);
}
} // namespace

// The daily work list and the work entry dialog: what they show, the
// records and timesheet cells they write, and their refusals.
class HourlyWorkTest : public QObject {
    Q_OBJECT
private slots:
    void listOfADemoDay()
    {
        AppFixture fx;
        // The demo day with the most records, the earliest one on a tie, gives the list the most
        // rows on which to check ordering and flags.
        const QDate busiest = QDate::fromString(
            fx.db().scalar("select d_date from accounts_dep.fatigue group by d_date order by count(*) desc, d_date limit 1"),
            Qt::ISODate);
        QVERIFY(busiest.isValid());
        // Expected row count, counted straight from the table to compare with the list query.
        const qlonglong onThatDay = fx.db().count("select count(*) from accounts_dep.fatigue where d_date = :d", {{"d", busiest}});
        withList(busiest, [&](DailyWorkListWindow* f) {
            QCOMPARE(f->windowTitle(), QString("Хоз. работы (25)"));
            // Equal minimum and maximum sizes mean the window cannot be resized.
            QCOMPARE(f->minimumSize(), f->maximumSize());
            QCOMPARE(f->DTPcker1->date(), busiest);
            QCOMPARE(dirtest::columnTitles(f->DBGrid1),
                     QStringList({"ФИО", "Номенклатура", "Работа", "Цена", "Кол-во", "Итого", "Вых.", "Ноч."}));
            QCOMPARE(f->Button5->text().remove('&'), QString("Добавить"));
            QCOMPARE(f->Button6->text().remove('&'), QString("Изменить"));
            QCOMPARE(f->Button7->text().remove('&'), QString("Удалить"));
            QCOMPARE(f->Button1->text().remove('&'), QString("Расчитать ср.сд."));
            QCOMPARE(f->CBox1->text(), QString("Выходной"));
            QCOMPARE(f->Button8->text().remove('&'), QString("Выход"));
            QCOMPARE(list().recordCount(), int(onThatDay));
            // New records carry this shift; addThroughTheDialog reads i_smena 1 back.
            QCOMPARE(f->ShiftNo, 1);
            // names in order, the amount is hours times price, flags as "+"
            list().first();
            const double cnt = list().field("cnt").toDouble();
            const double price = list().field("price").toDouble();
            // The 0.005 tolerance allows for rounding to cents but still catches a wrong product,
            // e.g. cnt 4 at price 150 must give 600.
            QVERIFY(qAbs(list().field("summ").toDouble() - cnt * price) < 0.005);
            // Only the first and last names are compared, so this checks the ends of the sort, not
            // every pair.
            QVERIFY(list().field("fio").toString() <= list().value(list().recordCount() - 1, "fio").toString());
            // On every row, Вых. and Ноч. show "+" exactly when the underlying flag is nonzero,
            // and nothing otherwise.
            for (int row = 0; row < list().recordCount(); ++row) {
                QCOMPARE(f->DBGrid1->cellText(row, "s_night"),
                         QString(list().value(row, "i_night").toInt() ? "+" : ""));
                QCOMPARE(f->DBGrid1->cellText(row, "s_holiday"),
                         QString(list().value(row, "i_holiday").toInt() ? "+" : ""));
            }
            testing::saveScreenshot(f, "daily_work_list");
            f->Button8->click();
            QVERIFY(!f->isVisible());
        });
    }

    // The day-off box follows the day on every opening as on every pick: a
    // box left from an earlier showing would price a new record wrongly.
    void dayOffBoxFollowsPickedDays()
    {
        AppFixture fx;
        DailyWorkListWindow* dailyWorkListWindow = app().dailyWorkListWindow;
        // Unticked before any showing, so the next check proves that the Saturday opening ticks
        // the box.
        QVERIFY(!dailyWorkListWindow->CBox1->isChecked());
        withList(kSaturday, [](DailyWorkListWindow* f) {
            QCOMPARE(f->DTPcker1->date(), kSaturday);
            QVERIFY(f->CBox1->isChecked());
            QVERIFY(markedRed(f->CBox1));
            // Picking a weekday in the list's own date picker unticks the box; picking Saturday
            // again ticks it and marks it red.
            f->DTPcker1->pickDate(kMonday);
            QVERIFY(!f->CBox1->isChecked());
            f->DTPcker1->pickDate(kSaturday);
            QVERIFY(f->CBox1->isChecked());
            QVERIFY(markedRed(f->CBox1));
            testing::saveScreenshot(f, "daily_work_list_day_off");
            // A hand click toggles both tick and look: plain when unticked, red when ticked again.
            f->CBox1->click();
            QVERIFY(plain(f->CBox1));
            f->CBox1->click();
            QVERIFY(markedRed(f->CBox1));
        });
        // ticked on the last showing, a weekday opening unticks it
        withList(kMonday, [](DailyWorkListWindow* f) {
            QVERIFY(!f->CBox1->isChecked());
            QVERIFY(plain(f->CBox1));
        });
        // unticked by hand on a Saturday, the next Sunday opening ticks it again
        withList(kSaturday, [](DailyWorkListWindow* f) { f->CBox1->click(); });
        // Sunday 19 January is one day after kSaturday. The box is ticked although it was left
        // unticked on the previous showing.
        withList(kSaturday.addDays(1), [](DailyWorkListWindow* f) {
            QVERIFY(f->CBox1->isChecked());
            QVERIFY(markedRed(f->CBox1));
        });
    }

    void pickedDayReloadsTheList()
    {
        AppFixture fx;
        const Pick w = worker(fx.db());
        const Pick g = group(fx.db());
        // One record on Monday and two on Tuesday, so the counts 1 and 2 tell which day is loaded.
        addRecord(fx.db(), w, g, 4, kMonday);
        addRecord(fx.db(), w, g, 2, kMonday.addDays(1));
        addRecord(fx.db(), w, g, 3, kMonday.addDays(1));
        withList(kMonday, [](DailyWorkListWindow* f) {
            QCOMPARE(list().recordCount(), 1);
            f->DTPcker1->pickDate(kMonday.addDays(1));
            QCOMPARE(list().recordCount(), 2);
            // The grid's model follows the reloaded query, not only the query itself.
            QCOMPARE(f->DBGrid1->model()->rowCount(), 2);
        });
    }

    void addThroughTheDialog()
    {
        AppFixture fx;
        TestDb& db = fx.db();
        // Offset 1 gives a worker and a group that differ from those the other tests use.
        const Pick w = worker(db, 1);
        const Pick g = group(db, 1);
        scriptPicks(w, g);
        // Checked after the list closes, so a dialog that never opened fails the test.
        bool entered = false;
        onShow<WorkEntryDialog>("TForm24", [&](WorkEntryDialog* f) {
            entered = true;
            QCOMPARE(f->windowTitle(), QString("Хоз. работы/среднесдельная (24)"));
            QCOMPARE(f->minimumSize(), f->maximumSize());
            QCOMPARE(f->GroupBox1->title(), QString("Закрыто мастером"));
            QCOMPARE(f->Tag, EditMode::Add);
            QCOMPARE(f->Edit1->text(), QString());
            QCOMPARE(f->Edit2->text(), QString());
            // Hours start at "0". Saving with that value is refused like an empty field, as the
            // loop below shows.
            QCOMPARE(f->Edit6->text(), QString("0"));
            QVERIFY(f->CBox1->isEnabled() && !f->CBox1->isChecked());
            QCOMPARE(f->cb_type_work->currentText(), QString("хоз. работы"));
            // The default entry "хоз. работы" has kind 7777, the kind that records written by
            // addRecord are read back with.
            QCOMPARE(f->SelectedKind(), 7777);
            QCOMPARE(f->DBEdit1->text(), QString("150"));
            // Price and amount are read-only: the price comes from the chosen kind, and the amount
            // is computed.
            QVERIFY(!f->DBEdit1->isEnabled() && !f->DBEdit2->isEnabled());
            QCOMPARE(f->Button1->text().remove('&'), QString("Записать"));
            QVERIFY(f->Button1->isDefault());
            QCOMPARE(f->Button6->text().remove('&'), QString("Выход"));

            // nothing chosen yet: said, and the focus goes to the first empty field
            QApplication::setActiveWindow(f);
            f->Button1->setFocus();
            f->Button1->click();
            QCOMPARE(fx.messages().lastText(), kFillAll);
            QCOMPARE(fx.messages().lastTitle(), QString("Ошибка"));
            QVERIFY(f->isVisible());
            QVERIFY(f->Edit1->hasFocus());

            // Button3 opens the workers picker and Button4 the groups picker; scriptPicks answers
            // both.
            f->Button3->click();
            f->Button4->click();
            // The worker name is shown trimmed and its key is held as int. The group key is held
            // at full width, see groupKeysBeyond32Bits.
            QCOMPARE(f->Edit1->text(), w.text.trimmed());
            QCOMPARE(f->WorkerId, int(w.id));
            QCOMPARE(f->Edit2->text(), g.text);
            QCOMPARE(f->GroupId, g.id);

            // hours missing, zero, or put in past the validator
            for (const QString& hours : {QString(), QString("0"), QString("x")}) {
                fx.messages().clear();
                f->Edit6->setText(hours);
                f->Button1->click();
                QCOMPARE(fx.messages().texts(), QStringList({kNeedHours}));
                QVERIFY(f->isVisible());
            }
            QCOMPARE(db.count("select count(*) from accounts_dep.fatigue where d_date = :d", {{"d", kMonday}}), 0);

            // typed hours: only digits get in
            f->Edit6->clear();
            // Typed keys get past the validator only as digits, so "4a." leaves "4".
            QTest::keyClicks(f->Edit6, "4a.");
            QCOMPARE(f->Edit6->text(), QString("4"));
            QCOMPARE(f->DBEdit2->text(), QString("1200")); // 4 × 150 × 2 (day off)
            // This is the dialog's night box, not the list's day-off box.
            f->CBox1->click();
            QCOMPARE(f->DBEdit2->text(), QString("1440")); // and × 1.2 at night
            QCOMPARE(f->DBEdit1->text(), QString("150"));
            testing::saveScreenshot(f, "work_entry");
            f->Button1->click();
            QCOMPARE(f->result(), int(QDialog::Accepted));
        });
        withList(kMonday, [&](DailyWorkListWindow* f) {
            // Ticked by hand on a Monday, the list's box makes the new record a day-off one. The
            // dialog handler above runs during the following click, which is why its amount
            // already includes the day-off factor.
            f->CBox1->setChecked(true);
            f->Button5->click();
            QCOMPARE(list().recordCount(), 1);
            QCOMPARE(f->DBGrid1->cellText(0, "s_night"), QString("+"));
            QCOMPARE(f->DBGrid1->cellText(0, "s_holiday"), QString("+"));
        });
        QVERIFY(entered);
        // The dialog's kinds query is closed once the dialog is done.
        QVERIFY(!app().workEntryDialog->type_work.isOpen());
        const db::Result r = db.exec("select price::text, cnt, i_holiday, i_night, id_o, i_smena from accounts_dep.fatigue "
                                     "where d_date = :d",
                                     {{"d", kMonday}});
        QCOMPARE(r.rowCount(), 1);
        // 150 × 2 for the day off × 1.2 for the night gives 360 per hour; 4 hours make the 1440
        // shown in the dialog.
        QCOMPARE(r.value(0, 0).toString(), QString("360"));
        QCOMPARE(r.value(0, 1).toInt(), 4);
        QCOMPARE(r.value(0, 2).toInt(), 1);
        QCOMPARE(r.value(0, 3).toInt(), 1);
        QCOMPARE(r.value(0, 4).toInt(), 7777);
        // The shift comes from the list's ShiftNo.
        QCOMPARE(r.value(0, 5).toInt(), 1);
        // A single timesheet line for this worker, group and kind, with 4 in Monday's cell.
        QCOMPARE(cells(db, w, g, 7777), QStringList({"4"}));
    }

    // Another clerk changed the record while the dialog was open: nothing is
    // written, the dialog shows the record as it is now and saves from there.
    void changedByAnotherClient()
    {
        AppFixture fx;
        TestDb& db = fx.db();
        const Pick w = worker(db);
        const Pick g = group(db);
        const qlonglong id = addRecord(db, w, g, 4, kMonday);
        int shown = 0;
        onShow<WorkEntryDialog>("TForm24", [&](WorkEntryDialog* f) {
            ++shown;
            QCOMPARE(f->Edit6->text(), QString("4"));
            // The change comes after the dialog loaded 4, so the dialog now holds a stale copy.
            db.exec("update accounts_dep.fatigue set cnt = 7 where id = :id", {{"id", id}});
            // Taken after the outside change, so equality below means the refused save touched
            // neither table.
            const QString before = testing::snapshot(db, "accounts_dep.fatigue") + testing::snapshot(db, "accounts_dep.h_tabel");
            f->Edit6->setText("6");
            f->Button1->click();
            QCOMPARE(fx.messages().lastText(), hourly::kChangedMeanwhileMessage);
            QCOMPARE(testing::snapshot(db, "accounts_dep.fatigue") + testing::snapshot(db, "accounts_dep.h_tabel"), before);
            QVERIFY(f->isVisible());
            // The dialog reloaded the record and now shows the other client's 7.
            QCOMPARE(f->Edit6->text(), QString("7"));
            f->Edit6->setText("6");
            fx.messages().clear();
            f->Button1->click();
            // The second save starts from the reloaded state and is accepted without any message.
            QCOMPARE(fx.messages().count(), 0);
            QCOMPARE(f->result(), int(QDialog::Accepted));
        });
        withList(kMonday, [&](DailyWorkListWindow* f) {
            QVERIFY(goTo(id));
            f->Button6->click();
        });
        // The dialog stays open across the refusal, so it is shown only once.
        QCOMPARE(shown, 1);
        QCOMPARE(db.scalar("select cnt from accounts_dep.fatigue where id = :id", {{"id", id}}), QString("6"));
        // The cell holds 6, not 6 added to the earlier 4 or 7: a change replaces the record's old
        // hours in the timesheet.
        QCOMPARE(cells(db, w, g, 7777), QStringList({"6"}));
    }

    // A record holds at most 24 hours, and so does the worker's day in one
    // timesheet line; a refusal keeps the dialog and its input.
    void hourLimits()
    {
        AppFixture fx;
        TestDb& db = fx.db();
        const Pick w = worker(db);
        const Pick g = group(db);
        // A 4-hour record already sits in the same timesheet line as the new one.
        addRecord(db, w, g, 4, kMonday);
        scriptPicks(w, g);
        struct Case {
            const char* hours;
            QString message; // empty: saved
        };
        // The cases run in order on one dialog. Only the last one is saved, and that save closes
        // it.
        const Case cases[] = {
            {"25", hourly::kTooManyHoursMessage},
            {"999999999", hourly::kTooManyHoursMessage},
            {"21", hourly::kDayHoursTooLargeMessage}, // 4 + 21 in the same line
            {"20", {}},                               // 4 + 20: a whole day
        };
        onShow<WorkEntryDialog>("TForm24", [&](WorkEntryDialog* f) {
            f->Button3->click();
            f->Button4->click();
            for (const Case& c : cases) {
                // Taken anew for each case, so each refusal is checked on its own.
                const QString before = testing::snapshot(db, "accounts_dep.fatigue") + testing::snapshot(db, "accounts_dep.h_tabel");
                fx.messages().clear();
                f->Edit6->setText(c.hours);
                f->Button1->click();
                if (c.message.isEmpty()) {
                    QCOMPARE(fx.messages().count(), 0);
                    QCOMPARE(f->result(), int(QDialog::Accepted));
                } else {
                    QCOMPARE(fx.messages().lastText(), c.message);
                    QCOMPARE(testing::snapshot(db, "accounts_dep.fatigue") + testing::snapshot(db, "accounts_dep.h_tabel"),
                             before);
                    QVERIFY(f->isVisible());
                    QCOMPARE(f->Edit6->text(), QString(c.hours));
                }
            }
        });
        withList(kMonday, [&](DailyWorkListWindow* f) { f->Button5->click(); });
        // 4 + 20 = 24 in one cell.
        QCOMPARE(cells(db, w, g, 7777), QStringList({"24"}));
    }

    void changeThroughTheDialog()
    {
        AppFixture fx;
        TestDb& db = fx.db();
        const Pick w = worker(db);
        const Pick g = group(db);
        // Offset 2 gives a second worker for the record to move to.
        const Pick other = worker(db, 2);
        // Two Saturday night day-off records of the same worker, group and kind share one
        // timesheet line holding 3 + 4.
        addRecord(db, w, g, 3, kSaturday, true, true);
        const qlonglong id = addRecord(db, w, g, 4, kSaturday, true, true);
        // Only the workers picker is used here; Button4 is never pressed, so the groups handler
        // stays idle.
        scriptPicks(other, g);
        int shown = 0;
        onShow<WorkEntryDialog>("TForm24", [&](WorkEntryDialog* f) {
            ++shown;
            QCOMPARE(f->Tag, EditMode::Change);
            QCOMPARE(f->Edit1->text(), w.text);
            QCOMPARE(f->Edit2->text(), g.text);
            QCOMPARE(f->Edit6->text(), QString("4"));
            QCOMPARE(f->WorkerId, int(w.id));
            QCOMPARE(f->GroupId, g.id);
            QCOMPARE(f->SelectedKind(), 7777);
            // the night flag of a record cannot be changed
            QVERIFY(f->CBox1->isChecked() && !f->CBox1->isEnabled());
            // The first showing comes from row activation and leaves through Выход. The second,
            // from Изменить, makes the change.
            if (shown == 1) {
                f->Button6->click(); // leave without saving
                return;
            }
            // Choosing "ср. сдельная" switches to a kind priced at 180; the test reads that kind
            // back as 7778.
            f->cb_type_work->setCurrentIndex(f->cb_type_work->findText("ср. сдельная"));
            QCOMPARE(f->DBEdit1->text(), QString("180"));
            f->Edit6->setText("6");
            // 6 × 180 × 1.2 = 1296, with no doubling, because the list's box was unticked before
            // Изменить.
            QCOMPARE(f->DBEdit2->text(), QString("1296")); // 6 × 180 × 1.2, not a day off any more
            // Button3 picks the other worker through scriptPicks.
            f->Button3->click();
            f->Button1->click();
            QCOMPARE(f->result(), int(QDialog::Accepted));
        });
        withList(kSaturday, [&](DailyWorkListWindow* f) {
            // a Saturday opens ticked; unticked by hand, the record's day off is taken from the box again
            QVERIFY(f->CBox1->isChecked());
            f->CBox1->click();
            // The record is located before each action so that it is the current one when the
            // button acts.
            QVERIFY(goTo(id));
            f->DBGrid1->rowActivated();
            QVERIFY(goTo(id));
            f->Button6->click();
            QVERIFY(goTo(id));
            QCOMPARE(list().field("fio").toString(), other.text);
        });
        QCOMPARE(shown, 2);
        const db::Result r = db.exec("select id_p, id_o, cnt, price::text, i_holiday, i_night, d_date from "
                                     "accounts_dep.fatigue where id = :id",
                                     {{"id", id}});
        QCOMPARE(r.value(0, 0).toLongLong(), other.id);
        QCOMPARE(r.value(0, 1).toInt(), 7778);
        QCOMPARE(r.value(0, 2).toInt(), 6);
        // 216 = 180 × 1.2: the night factor is kept and the day-off factor is dropped.
        QCOMPARE(r.value(0, 3).toString(), QString("216"));
        QCOMPARE(r.value(0, 4).toInt(), 0);
        QCOMPARE(r.value(0, 5).toInt(), 1);
        // The date is unchanged.
        QCOMPARE(r.value(0, 6).toDate(), kSaturday);
        // the old line keeps only the other record, the new one holds the changed one
        QCOMPARE(cells(db, w, g, 7777, kSaturday), QStringList({"3"}));
        // The new worker's line for kind 7778 holds the changed record's 6.
        QCOMPARE(cells(db, other, g, 7778, kSaturday), QStringList({"6"}));
    }

    // Nomenclature group ids are numeric(15,0): keys beyond 2^31 travel
    // through the groups pick and a record's change as they are, and the
    // record stays in the day list and on its timesheet line.
    void groupKeysBeyond32Bits_data()
    {
        QTest::addColumn<qlonglong>("groupId");
        QTest::addColumn<bool>("existing"); // false: "Добавить"; true: "Изменить" on a record
        QTest::addColumn<bool>("pick");     // the group picked in the dialog (else the record's own)
        // 2147483649 is one past the largest 32-bit signed integer; 999999999999999 is the largest
        // 15-digit key numeric(15,0) holds.
        QTest::newRow("new record, 2^31 + 1") << 2147483649LL << false << true;
        QTest::newRow("new record, 3000000001") << 3000000001LL << false << true;
        QTest::newRow("new record, 15 digits") << 999999999999999LL << false << true;
        QTest::newRow("changed to the group") << 3000000001LL << true << true;
        QTest::newRow("changed, group kept") << 3000000001LL << true << false;
    }
    void groupKeysBeyond32Bits()
    {
        QFETCH(qlonglong, groupId);
        QFETCH(bool, existing);
        QFETCH(bool, pick);
        AppFixture fx;
        TestDb& db = fx.db();
        // Inserted with the row's key, so the groups picker can locate it.
        db.exec("insert into cmn_classifier.item (id, id_level, s_caption, b_excluded) values (:id, 2, 'Большой ключ', 0)",
                {{"id", groupId}});
        const Pick w = worker(db);
        const Pick big{groupId, QStringLiteral("Большой ключ")};
        qlonglong id = 0;
        // For "changed to the group" the record starts on an ordinary group and moves to the big
        // one through the picker. For "changed, group kept" it starts on the big one and no picker
        // is used.
        if (existing)
            id = addRecord(db, w, pick ? group(db) : big, 4);
        scriptPicks(w, big);
        onShow<WorkEntryDialog>("TForm24", [&](WorkEntryDialog* f) {
            // A new record also needs a worker; an existing one already has one.
            if (!existing)
                f->Button3->click();
            if (pick)
                f->Button4->click();
            // The key survives the pick, or the loading of the record, unchanged.
            QCOMPARE(f->GroupId, groupId);
            QCOMPARE(f->Edit2->text(), big.text);
            f->Edit6->setText("5");
            f->Button1->click();
            QCOMPARE(f->result(), int(QDialog::Accepted));
        });
        withList(kMonday, [&](DailyWorkListWindow* f) {
            if (existing) {
                QVERIFY(goTo(id));
                f->Button6->click();
            } else {
                f->Button5->click();
            }
            QCOMPARE(list().recordCount(), 1);
            QCOMPARE(list().field("s_caption").toString(), big.text);
            QCOMPARE(list().field("id_nom").toLongLong(), groupId);
        });
        // string_agg over all the worker's Monday records equals the single key. So no second
        // record was added, and the key is written in full.
        QCOMPARE(db.scalar("select string_agg(id_nom::text, ',') from accounts_dep.fatigue where id_p = :w and d_date = :d",
                           {{"w", w.id}, {"d", kMonday}}),
                 QString::number(groupId));
        // The timesheet line is found under the large key.
        QCOMPARE(cells(db, w, big, hourly::kMaintenance), QStringList({"5"}));
        QCOMPARE(fx.messages().count(), 0);
    }

    // A kind with two norms is offered twice, each with its own price; the
    // entry chosen is the price written.
    void kindWithTwoNorms()
    {
        AppFixture fx;
        TestDb& db = fx.db();
        const Pick w = worker(db);
        const Pick g = group(db);
        // A second norm for kind 7777, priced at 200, alongside the one priced at 150.
        db.exec("insert into accounts_dep.norm (o_id, norma, price) values (7777, 2, 200)");
        scriptPicks(w, g);
        onShow<WorkEntryDialog>("TForm24", [&](WorkEntryDialog* f) {
            // The added norm makes a third entry in the kinds box.
            QCOMPARE(f->cb_type_work->count(), 3);
            // findData returns the first entry with kind 7777, so the default is the one priced at
            // 150.
            QCOMPARE(f->cb_type_work->currentIndex(), f->cb_type_work->findData(7777));
            QCOMPARE(f->DBEdit1->text(), QString("150"));
            int second = -1;
            // Searches past the current index for the other entry of the same kind.
            for (int i = f->cb_type_work->currentIndex() + 1; i < f->cb_type_work->count(); ++i)
                if (f->cb_type_work->itemData(i).toInt() == 7777)
                    second = i;
            QVERIFY(second > 0);
            f->cb_type_work->setCurrentIndex(second);
            QCOMPARE(f->DBEdit1->text(), QString("200"));
            f->Button3->click();
            f->Button4->click();
            f->Edit6->setText("2");
            // 2 hours × 200.
            QCOMPARE(f->DBEdit2->text(), QString("400"));
            f->Button1->click();
        });
        withList(kMonday, [&](DailyWorkListWindow* f) { f->Button5->click(); });
        // The stored price is the one from the entry chosen.
        QCOMPARE(db.scalar("select price::text from accounts_dep.fatigue where d_date = :d", {{"d", kMonday}}), QString("200"));
    }

    void emptyListChangesAndDeletesNothing()
    {
        AppFixture fx;
        withList(kMonday, [&](DailyWorkListWindow* f) {
            QVERIFY(list().isEmpty());
            f->Button6->click();
            f->DBGrid1->rowActivated();
            f->Button7->click();
        });
        // None of the three buttons opened the entry dialog or asked the delete question.
        QVERIFY(!platform::shownLog().contains("TForm24"));
        QCOMPARE(fx.messages().count(), 0);
    }

    void deleteAsksAndCorrectsTheCell()
    {
        AppFixture fx;
        TestDb& db = fx.db();
        const Pick w = worker(db);
        const Pick g = group(db);
        const qlonglong four = addRecord(db, w, g, 4);
        const qlonglong three = addRecord(db, w, g, 3);
        // Records of 4 and 3 hours share one line, so the cell holds 7.
        QCOMPARE(cells(db, w, g, 7777), QStringList({"7"}));
        withList(kMonday, [&](DailyWorkListWindow* f) {
            QVERIFY(goTo(four));
            // The answer is set before the click, since the question is asked during it.
            fx.messages().answer(msg::No);
            f->Button7->click();
            QCOMPARE(fx.messages().boxes().last().title, QString("Удаление"));
            QCOMPARE(fx.messages().lastText(), QString("Удалить позицию из списка?"));
            QCOMPARE(fx.messages().boxes().last().icon, msg::Icon::Question);
            QCOMPARE(list().recordCount(), 2);
            // Refusing leaves both the list and the cell as they were.
            QCOMPARE(cells(db, w, g, 7777), QStringList({"7"}));

            fx.messages().answer(msg::Yes);
            f->Button7->click();
            QCOMPARE(list().recordCount(), 1);
            QCOMPARE(list().field("id").toLongLong(), three);
            // Deleting the 4-hour record takes its hours off the cell: 7 − 4 = 3.
            QCOMPARE(cells(db, w, g, 7777), QStringList({"3"}));

            fx.messages().answer(msg::Yes);
            f->Button7->click();
            QVERIFY(list().isEmpty());
            // Deleting the last record empties the cell, but the line stays, giving one empty
            // string.
            QCOMPARE(cells(db, w, g, 7777), QStringList({""}));
        });
    }

    void recordDeletedByAnotherClient()
    {
        AppFixture fx;
        TestDb& db = fx.db();
        const Pick w = worker(db);
        const Pick g = group(db);
        const qlonglong id = addRecord(db, w, g, 4);
        onShow<WorkEntryDialog>("TForm24", [&](WorkEntryDialog* f) {
            // The record disappears behind the open dialog.
            db.exec("delete from accounts_dep.fatigue where id = :id", {{"id", id}});
            f->Edit6->setText("5");
            f->Button1->click();
            QCOMPARE(fx.messages().texts(), QStringList({kGone}));
            QVERIFY(f->result() != QDialog::Accepted);
        });
        withList(kMonday, [&](DailyWorkListWindow* f) {
            // After loading, the only record is the current one, so Изменить opens the dialog on
            // it without goTo.
            f->Button6->click();
            // After the refused save the list was reloaded and no longer holds the deleted record.
            QVERIFY(list().isEmpty()); // reloaded
        });
        QCOMPARE(db.count("select count(*) from accounts_dep.fatigue where d_date = :d", {{"d", kMonday}}), 0);

        const qlonglong again = addRecord(db, w, g, 2);
        withList(kMonday, [&](DailyWorkListWindow* f) {
            QVERIFY(goTo(again));
            db.exec("delete from accounts_dep.fatigue where id = :id", {{"id", again}});
            fx.messages().clear();
            f->Button7->click();
            // The question comes first. Only after it is the missing record reported, and the list
            // drops the row.
            QCOMPARE(fx.messages().texts(), QStringList({"Удалить позицию из списка?", kGone}));
            QVERIFY(list().isEmpty());
        });
    }

    // A failing timesheet write: the program's error box, nothing written,
    // the dialog still open with its input.
    void databaseErrorWhileSaving()
    {
        AppFixture fx;
        TestDb& db = fx.db();
        const Pick w = worker(db);
        const Pick g = group(db);
        // A trigger that raises on every insert or update of h_tabel makes the timesheet write
        // fail, while accounts_dep.fatigue itself still accepts rows.
        db.exec("create function public.fail_timesheet() returns trigger language plpgsql as "
                "$$ begin raise exception 'табель недоступен'; end $$");
        db.exec("create trigger fail before insert or update on accounts_dep.h_tabel "
                "for each row execute function public.fail_timesheet()");
        scriptPicks(w, g);
        onShow<WorkEntryDialog>("TForm24", [&](WorkEntryDialog* f) {
            f->Button3->click();
            f->Button4->click();
            f->Edit6->setText("8");
            f->Button1->click(); // the slot catches the refusal and shows it
            QVERIFY(fx.messages().lastText().contains("табель недоступен"));
            QVERIFY(f->isVisible());
            QCOMPARE(f->Edit6->text(), QString("8"));
        });
        withList(kMonday, [&](DailyWorkListWindow* f) { f->Button5->click(); });
        // No record either: the record and its timesheet write are not left half done.
        QCOMPARE(db.count("select count(*) from accounts_dep.fatigue where d_date = :d", {{"d", kMonday}}), 0);
        QCOMPARE(db.count("select count(*) from accounts_dep.h_tabel where w_id = :w and year = 2020", {{"w", w.id}}), 0);
    }

    void averagePriceButton()
    {
        AppFixture fx;
        TestDb& db = fx.db();
        const Pick w = worker(db);
        const Pick g = group(db);
        // 1000.00 in 40 hours of January 2020
        db.exec("insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, \"time\", ok) "
                "values (:w, 7777, 7777, 25, 40, 0, '2020-01-03', 1, 40, 'no')",
                {{"w", w.id}});
        // A night average-piecework record on 28 January, priced at 216, is the one the button
        // should reprice.
        hourly::WorkRecord r;
        r.worker = w.id;
        r.group = g.id;
        r.kind = hourly::kAveragePiecework;
        r.day = QDate(2020, 1, 28);
        r.hours = 8;
        r.night = true;
        r.price = 216;
        const qlonglong id = hourly::addRecord(db.conn(), r);
        // A maintenance record on the list's day; it must keep its price.
        const qlonglong maintenance = addRecord(db, w, g, 4, kSaturday);
        // "Нет" (the answer Enter gives) reprices nothing
        fx.messages().answer(msg::No);
        // The list opens on a Saturday, and the question names January 2020, the month of the
        // list's date.
        withList(kSaturday, [&](DailyWorkListWindow* f) { f->Button1->click(); });
        QCOMPARE(fx.messages().count(), 1);
        const msg::Box question = fx.messages().boxes().first();
        QCOMPARE(question.text, QString("Расчитать цены ср. сдельных работ за январь 2020 г.? Цены всех записей "
                                        "ср. сдельной за месяц будут пересчитаны."));
        // No is the default answer, so Enter keeps the prices.
        QCOMPARE(question.defaultAnswer, int(msg::No));
        // Unchanged after No.
        QCOMPARE(db.scalar("select price::text from accounts_dep.fatigue where id = :id", {{"id", id}}), QString("216"));
        fx.messages().clear();
        withList(kSaturday, [&](DailyWorkListWindow* f) {
            QVERIFY(goTo(maintenance));
            f->Button1->click();
            QVERIFY(goTo(maintenance));
            // After the list reloads, the maintenance record still shows 150, in the grid's format
            // with a decimal comma.
            QCOMPARE(f->DBGrid1->cellText(list().recNo() - 1, "price"), QString("150,00"));
        });
        // 30.00 follows from 25 per hour (1000.00 over 40 hours) times 1.2 for the night record.
        QCOMPARE(db.scalar("select price::text from accounts_dep.fatigue where id = :id", {{"id", id}}), QString("30.00"));
        // Only one record is counted; the maintenance record is not average piecework.
        QCOMPARE(fx.messages().lastText(), QString("Пересчитано записей: 1"));
    }
};

// Supplies the test executable's main function for this class.
PW_TEST_MAIN(HourlyWorkTest)
#include "hourly_work_test.moc"
