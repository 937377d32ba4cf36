/*
 * Drives the position dialog from the main window as a clerk would and checks each outcome in the
 * database. Every slot builds its own AppFixture, reads the demo ids and base prices through
 * demo(), pins the application's date with appclock::setToday, and logs in through withLog. Inside
 * the log, inDialog registers the dialog's script first, and only then is the main-window button
 * or menu action pressed that shows the dialog, so the body runs while the modal is up. Refusals
 * are checked through the fixture's recorded messages, and testing::logAndTimesheet snapshots are
 * compared to prove that nothing was written.
 */
#include "core/clock.h"
#include "domain/entry/position_entry.h"
#include "domain/entry/pricing.h"
#include "position_dialog_script.h"
#include "support/app_fixture.h"
#include "support/positions.h"
#include "support/test_main.h"
#include "windows/shell/all_windows.h"

#include <QApplication>

// The position dialog opened from the main window: a new position, a change,
// a copy and a painting position, saved through the real dialog and checked
// in the database; the refusals and a server failure halfway through.
class PositionDialogTest : public QObject {
    Q_OBJECT

    // Days of the demo database's past with no positions of their own.
    static QDate wednesday() { return QDate(2020, 1, 15); }
    // The dialog's default date and the day-off surcharge come from the pinned clock: 15 and 18
    // January 2020 are a Wednesday and a Saturday, and only the Saturday yields the "× 2
    // (выходной)" factor checked in the painting test.
    static QDate saturday() { return QDate(2020, 1, 18); }

    // Ids and prices are looked up by name in the demo data on each run, so the tests never depend
    // on the serial ids the database happened to hand out.
    struct Demo {
        int worker = 0;    // Иванов А.П.
        int worker2 = 0;   // Петров В.С.
        int welding = 0;   // Балка БМ-200, Сварка
        int painting = 0;  // Балка БМ-200, ПОКРАСКА ПОРОШКОВАЯ
        // The product of the welding operation, compared with the i_id the dialog writes.
        int product = 0;
        // Lowest norm prices of the two operations; the dialog is expected to show exactly these
        // as its base price.
        double weldingBase = 0;
        double paintingBase = 0;
    };
    // Each field comes from one scalar query; a name or operation missing from the demo data reads
    // back as 0, because a null QVariant converts to 0.
    static Demo demo(testing::TestDb& db)
    {
        Demo d;
        d.worker = db.scalar("select id from accounts_dep.person where fio='Иванов А.П.'").toInt();
        d.worker2 = db.scalar("select id from accounts_dep.person where fio='Петров В.С.'").toInt();
        // One query serves both operations and only the bound kind of operation :v changes, so
        // welding and painting are both taken on the same product marking.
        const QString op = "select o.id from accounts_dep.oper o join accounts_dep.vid_oper v on v.id=o.vid "
                           "join accounts_dep.izdel i on i.id=o.i_id where i.marka='Балка БМ-200' and v.vid=:v";
        d.welding = db.scalar(op, {{"v", "Сварка"}}).toInt();
        d.painting = db.scalar(op, {{"v", "ПОКРАСКА ПОРОШКОВАЯ"}}).toInt();
        // The product is read from the welding operation, not looked up by marking, so it matches
        // the i_id a position of that operation is saved with.
        d.product = db.scalar("select i_id from accounts_dep.oper where id=:o", {{"o", d.welding}}).toInt();
        // min(price) is the base the dialog starts from and the price addAtLowestPrice gives to
        // the rows it inserts, so the price comparisons in change and copy line up.
        const QString base = "select min(price) from accounts_dep.norm where o_id=:o";
        d.weldingBase = db.scalar(base, {{"o", d.welding}}).toDouble();
        d.paintingBase = db.scalar(base, {{"o", d.painting}}).toDouble();
        return d;
    }

    // These wrappers leave `activate` at false, so no dialog becomes the active window unless a
    // test makes it so itself, as newPosition does before typing.
    static void withLog(const QString& code, const std::function<void(MainWindow*)>& body)
    {
        positiontest::withLog(code, body);
    }
    static void inDialog(const std::function<void(PositionDialog*)>& body) { positiontest::inDialog(body); }
    static void pickWorker(PositionDialog* f, const QString& fio) { positiontest::pickWorker(f, fio); }
    static void pickOperation(PositionDialog* f, int id) { positiontest::pickOperation(f, id); }
    // Selecting all, erasing and then typing keeps the text going through the box's key handling,
    // so digit filters and change handlers run as they would for a person; replacing "30" with
    // "33" leaves exactly "33".
    static void retype(QLineEdit* e, const QString& text)
    {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    // Leaving a box the way a person does: the focus moves on.
    static void leave(QWidget* from, QWidget* to)
    {
        from->setFocus();
        to->setFocus();
    }
    // Rounds to four places and prints with a comma, the form the price boxes and the derivation
    // line show, so expected strings are built the same way the dialog builds them.
    static QString text(double v) { return pricing::generalText(pricing::round4(v), QLatin1Char(',')); }

private slots:
    // No window starts active, so focus behaviour left over from an earlier slot's dialog cannot
    // leak into the next one.
    void init()
    {
        QApplication::setActiveWindow(nullptr);
    }
    // Clears the date pinned by each test so it does not carry over into the next slot.
    void cleanup() { appclock::setToday(QDate()); }

    // A new position on a working day: defaults, one refusal, both pickers, digit filtering, the
    // save and its locking, then "Новый", and finally the row and the timesheet cell in the
    // database.
    void newPosition()
    {
        testing::AppFixture fx;
        const Demo d = demo(fx.db());
        appclock::setToday(wednesday());
        withLog("0294", [&](MainWindow* mainWindow) {
            inDialog([&](PositionDialog* f) {
                // Add mode takes the pinned date, zero for scrap and hours, and empty worker,
                // operation and quantity; the helper grid and its buttons stay disabled until a
                // position exists.
                QCOMPARE(f->windowTitle(), QString("Заведение новой позиции (11)"));
                QCOMPARE(f->Tag, PositionDialog::Mode::Add);
                QCOMPARE(f->DTimeP->date(), wednesday());
                QCOMPARE(f->scrapBox->text(), QString("0"));
                QCOMPARE(f->hoursBox->text(), QString("0"));
                QVERIFY(f->workerBox->text().isEmpty() && f->operationBox->text().isEmpty() && f->quantityBox->text().isEmpty());
                for (QWidget* w : {(QWidget*)f->DBGrid1, (QWidget*)f->helpersCheck, (QWidget*)f->Button5,
                                   (QWidget*)f->Button6, (QWidget*)f->Button7})
                    QVERIFY(!w->isEnabled());
                QVERIFY(f->Button1->isEnabled() && f->Button1->isDefault());

                // nothing picked yet
                f->Button1->click();
                // Saving with nothing picked records one error box; this is the only message the
                // test expects, checked again after the real save.
                QCOMPARE(fx.messages().lastText(), entry::kAllFieldsMessage);
                QCOMPARE(fx.messages().lastTitle(), QString("Ошибка"));

                pickWorker(f, "Иванов А.П.");
                QCOMPARE(f->workerBox->text(), QString("Иванов А.П."));
                QCOMPARE(f->WorkerId, d.worker);
                pickOperation(f, d.welding);
                // The operation box joins three parts with semicolons; welding is not a painting
                // operation, so the colour box stays disabled.
                QCOMPARE(f->operationBox->text(), QString("Балка БМ-200; Сварка; Готовая продукция"));
                QVERIFY(!f->colourBox->isEnabled());
                QCOMPARE(f->basePriceBox->text(), text(d.weldingBase));
                QCOMPARE(f->finalPriceBox->text(), text(d.weldingBase));
                // On a weekday in shift 1 no surcharge applies: base and final price are equal and
                // the derivation says so.
                QCOMPARE(f->PriceDerivation->text(), text(d.weldingBase) + " — по прейскуранту, без надбавок");

                // only digits get into the number boxes
                f->activateWindow();
                // Both calls are needed so the dialog is the active window and setFocus really
                // moves the keyboard focus into the quantity box.
                QApplication::setActiveWindow(f);
                f->quantityBox->setFocus();
                QCOMPARE(f->quantityBox->text(), QString("0")); // emptied boxes read 0 after a pick
                f->quantityBox->selectAll();
                // The letter is dropped as it is typed, so "4x0" ends as "40".
                QTest::keyClicks(f->quantityBox, "4x0");
                QCOMPARE(f->quantityBox->text(), QString("40"));
                retype(f->hoursBox, "8");
                leave(f->quantityBox, f->hoursBox);
                // The amount is quantity times final price, here 40 × the welding base, recomputed
                // once the quantity box loses focus.
                QCOMPARE(f->amountBox->text(), text(40 * d.weldingBase));
                testing::saveScreenshot(f, "position_dialog_new");

                f->Button1->click();
                // Still one message: the save itself raised none.
                QCOMPARE(fx.messages().count(), 1);
                // locked, the helper section offered
                QVERIFY(!f->Button1->isEnabled() && !f->quantityBox->isEnabled() && !f->Button3->isEnabled());
                QVERIFY(f->DBGrid1->isEnabled() && f->helpersCheck->isEnabled());
                QVERIFY(!f->helpersCheck->isChecked() && !f->Button5->isEnabled());
                // After the save the helper query is opened and the new id is known, which the
                // helper section needs before it can be used.
                QVERIFY(f->person.isOpen());
                QVERIFY(f->PositionId > 0);
                // the log behind the dialog shows it
                QCOMPARE(mainWindow->DBGrid2->model()->rowCount(), 1);
                // The log behind the dialog is reloaded and its cursor stands on the saved row.
                QCOMPARE(mainWindow->CurrentQuery().field("id").toInt(), f->PositionId);

                // "Новый" starts the next one on the same day
                f->Button8->click();
                QCOMPARE(f->Tag, PositionDialog::Mode::Add);
                QCOMPARE(f->PositionId, 0);
                QVERIFY(f->workerBox->text().isEmpty() && f->quantityBox->text().isEmpty() && f->finalPriceBox->text().isEmpty());
                QCOMPARE(f->hoursBox->text(), QString("0"));
                QCOMPARE(f->DTimeP->date(), wednesday());
                QVERIFY(f->Button1->isEnabled() && f->quantityBox->isEnabled() && !f->helpersCheck->isEnabled());
            });
            // Pressing the button shows the dialog and runs the script registered above; the
            // script presses Button2 if the body left the dialog open, so the modal is closed when
            // click returns.
            mainWindow->Button1->click();
            QVERIFY(!app().positionDialog->isVisible());
        });
        // Only one row exists on that day, since the form cleared by "Новый" was closed without
        // saving.
        const db::Result r = fx.db().exec("select w_id, o_id, i_id, kol_vo, brak, time, color, cena, ok, vvod, smena "
                                          "from accounts_dep.smena where data=:d", {{"d", wednesday()}});
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.value(0, "w_id").toInt(), d.worker);
        QCOMPARE(r.value(0, "o_id").toInt(), d.welding);
        QCOMPARE(r.value(0, "i_id").toInt(), d.product);
        QCOMPARE(r.value(0, "kol_vo").toInt(), 40);
        QCOMPARE(r.value(0, "time").toInt(), 8);
        QCOMPARE(r.value(0, "color").toInt(), 0);
        QCOMPARE(r.value(0, "cena").toDouble(), d.weldingBase);
        // A new position starts unaccepted, "no".
        QCOMPARE(r.value(0, "ok").toString(), QString("no"));
        // With no shift button clicked the position lands in shift 1.
        QCOMPARE(r.value(0, "smena").toInt(), 1);
        // The entry time is the pinned day at midnight, not the wall clock.
        QCOMPARE(r.value(0, "vvod").toDateTime(), QDateTime(wednesday(), QTime(0, 0)));
        // The worker's timesheet cell for shift 1 on that day holds the position's 8 hours.
        QCOMPARE(testing::shiftCell(fx.db(), d.worker, 1, wednesday()), QString("8"));
    }

    // A painting position on the Saturday in shift 3: both surcharges, a refusal for the missing
    // colour, and colour reset after "Новый".
    void paintingPositionOnADayOffAtNight()
    {
        testing::AppFixture fx;
        const Demo d = demo(fx.db());
        appclock::setToday(saturday());
        withLog("0294", [&](MainWindow* mainWindow) {
            // Precondition at login; shift 3 is then chosen, and shows up both in the price factor
            // and in the saved smena column.
            QVERIFY(mainWindow->CBox1->isChecked());
            mainWindow->RadioButton3->click();
            inDialog([&](PositionDialog* f) {
                pickWorker(f, "Кузнецов Д.А.");
                pickOperation(f, d.painting);
                QVERIFY(f->colourBox->isEnabled() && f->Label5->isEnabled());
                // Base doubled for the day off and times 1.2 for shift 3; a base of 10 gives 10 ×
                // 2 × 1.2 = 24.
                const double price = pricing::round4(d.paintingBase * 2 * 1.2);
                QCOMPARE(f->finalPriceBox->text(), text(price));
                QCOMPARE(f->PriceDerivation->text(),
                         text(d.paintingBase) + " × 2 (выходной) × 1,2 (смена 3) = " + text(price));
                retype(f->quantityBox, "120");
                retype(f->scrapBox, "3");
                retype(f->hoursBox, "6");
                // The boxes were only retyped and never left, so the recomputation is asked for
                // directly.
                f->Recalculate();
                // a painting position needs its colour
                const QString before = testing::logAndTimesheet(fx.db());
                f->Button1->click();
                QCOMPARE(fx.messages().lastText(), entry::kAllFieldsMessage);
                QCOMPARE(testing::logAndTimesheet(fx.db()), before);
                QVERIFY(f->Button1->isEnabled());
                retype(f->colourBox, "9016");
                testing::saveScreenshot(f, "position_dialog_painting");
                f->Button1->click();
                // Still one message, the colour refusal: the second save went through silently.
                QCOMPARE(fx.messages().count(), 1);
                QVERIFY(f->PositionId > 0);

                // after "Новый" an ordinary operation has no colour
                f->Button8->click();
                pickWorker(f, "Кузнецов Д.А.");
                pickOperation(f, d.welding);
                QVERIFY(!f->colourBox->isEnabled());
                QVERIFY(f->colourBox->text().isEmpty());
            });
            mainWindow->Button1->click();
        });
        const db::Result r = fx.db().exec("select color, cena, brak, smena from accounts_dep.smena where data=:d",
                                          {{"d", saturday()}});
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.value(0, "color").toInt(), 9016);
        QCOMPARE(r.value(0, "smena").toInt(), 3);
        QCOMPARE(r.value(0, "brak").toInt(), 3);
        // 2.4 is the 2 × 1.2 of the derivation line, rounded to four places as the dialog does.
        QCOMPARE(r.value(0, "cena").toDouble(), pricing::round4(d.paintingBase * 2.4));
    }

    // Change and copy of an existing row: the duplicate key check, a copy moved to another day,
    // helper rows kept out of the dialog, and a row deleted by another client meanwhile.
    void changeAndCopy()
    {
        testing::AppFixture fx;
        const Demo d = demo(fx.db());
        // addAtLowestPrice takes worker, operation, date, shift and hours, plus an optional
        // acceptance mark; its rows carry quantity 30, as the change dialog shows.
        const int other = testing::addAtLowestPrice(fx.db(), d.worker2, d.welding, wednesday(), 1, 4);
        const int row = testing::addAtLowestPrice(fx.db(), d.worker, d.welding, wednesday(), 1, 5, "да");
        // A row written by hand with its own operation id, price 35 and 4 hours; the main window
        // must refuse to open it for change or copy.
        const int helper = fx.db().scalar("insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, "
                                          "smena, color, time, ok) values (:w, :i, 7779, 35, 1, 0, :d, 1, 0, 4, 'no') "
                                          "returning id", {{"w", d.worker2}, {"i", d.product}, {"d", wednesday()}})
                               .toInt();
        appclock::setToday(wednesday());
        withLog("0294", [&](MainWindow* mainWindow) {
            db::Query& q = mainWindow->CurrentQuery();
            QVERIFY(q.locate("id", QString::number(row), db::FilterTerm::Match::Equals));
            // The cursor position before the change, checked after the dialog to show the log
            // returns to the same record.
            const int place = q.recNo();
            inDialog([&](PositionDialog* f) {
                QCOMPARE(f->windowTitle(), QString("Изменение данных о позиции (11)"));
                QCOMPARE(f->Tag, PositionDialog::Mode::Change);
                QCOMPARE(f->workerBox->text(), QString("Иванов А.П."));
                QCOMPARE(f->operationBox->text(), QString("Балка БМ-200; Сварка; Готовая продукция"));
                QCOMPARE(f->quantityBox->text(), QString("30"));
                QCOMPARE(f->hoursBox->text(), QString("5"));
                QCOMPARE(f->finalPriceBox->text(), text(d.weldingBase));
                QCOMPARE(f->basePriceBox->text(), text(d.weldingBase));
                QCOMPARE(f->amountBox->text(), text(pricing::round4(30 * d.weldingBase)));
                QCOMPARE(f->DTimeP->date(), wednesday());
                QVERIFY(!f->colourBox->isEnabled());
                retype(f->quantityBox, "33");
                retype(f->hoursBox, "7");
                f->Recalculate();
                testing::saveScreenshot(f, "position_dialog_change");
                f->Button1->click(); // its own key: passes the duplicate check
                QCOMPARE(fx.messages().count(), 0);
                QCOMPARE(f->PositionId, row);
            });
            mainWindow->Button2->click();
            QCOMPARE(mainWindow->CurrentRecNo(), place);
            QCOMPARE(fx.db().count("select kol_vo from accounts_dep.smena where id=:id", {{"id", row}}), 33);
            // A change keeps the row's acceptance mark "да".
            QCOMPARE(fx.db().scalar("select ok from accounts_dep.smena where id=:id", {{"id", row}}), QString("да"));
            // The worker's only position that day now has 7 hours, so the cell follows it.
            QCOMPARE(testing::shiftCell(fx.db(), d.worker, 1, wednesday()), QString("7"));

            // onto the other worker's key: refused
            inDialog([&](PositionDialog* f) {
                // The second worker on the same operation, day and shift gives exactly the key of
                // `other`, so the save is refused.
                pickWorker(f, "Петров В.С.");
                f->Button1->click();
                QCOMPARE(fx.messages().lastText(), entry::kDuplicateMessage);
                QVERIFY(f->Button1->isEnabled());
            });
            // The row is still current, so Button2 opens the change dialog again for it.
            mainWindow->Button2->click();

            // a copy saved unchanged is refused; on another day it is a new position
            const QString before = testing::logAndTimesheet(fx.db());
            inDialog([&](PositionDialog* f) {
                // A copy carries the row's data but keeps the change title, and saved as is it
                // collides with the original's key.
                QCOMPARE(f->Tag, PositionDialog::Mode::Copy);
                QCOMPARE(f->windowTitle(), QString("Изменение данных о позиции (11)"));
                f->Button1->click();
                QCOMPARE(fx.messages().lastText(), entry::kDuplicateMessage);
                QCOMPARE(testing::logAndTimesheet(fx.db()), before);
                // Moving the copy one day on frees the key, so the copy is inserted as a new row.
                f->DTimeP->setDate(wednesday().addDays(1));
                f->Button1->click();
                QVERIFY(f->PositionId != row && f->PositionId > 0);
            });
            mainWindow->N_Kopiya->trigger();
            // Closing the dialog leaves it in Mode::None, and the original row is still there.
            QCOMPARE(app().positionDialog->Tag, PositionDialog::Mode::None);
            QCOMPARE(fx.db().count("select count(*) from accounts_dep.smena where id=:id", {{"id", row}}), 1);
            // The copy carried the 7 hours into the next day's cell.
            QCOMPARE(testing::shiftCell(fx.db(), d.worker, 1, wednesday().addDays(1)), QString("7"));

            // helper rows are not opened for a change or a copy
            QVERIFY(q.locate("id", QString::number(helper), db::FilterTerm::Match::Equals));
            // The shown-dialog log is emptied so that any showing of the position dialog's script
            // key by either action would be caught.
            platform::shownLog().clear();
            mainWindow->Button2->click();
            mainWindow->N_Kopiya->trigger();
            QVERIFY(!platform::shownLog().contains("TForm11"));

            // deleted by another client while the dialog was open
            QVERIFY(q.locate("id", QString::number(other), db::FilterTerm::Match::Equals));
            // The row is deleted after the dialog has loaded it, so only the save can notice it is
            // gone.
            inDialog([&](PositionDialog* f) {
                fx.db().exec("delete from accounts_dep.smena where id=:id", {{"id", other}});
                fx.messages().clear();
                f->Button1->click();
                QCOMPARE(fx.messages().lastText(), entry::kGoneMessage);
                QVERIFY(f->Button1->isEnabled());
            });
            mainWindow->Button2->click();
            // The dialog's refusal reloads the log, so the deleted row can no longer be found.
            QVERIFY(!q.locate("id", QString::number(other), db::FilterTerm::Match::Equals));
        });
    }

    // Another clerk saved the position while the dialog was open: nothing is
    // written, the dialog shows the row as it is now and saves from there.
    // Hours above a day, for the position or the worker's day, are refused.
    void anotherClientsChangeAndHourLimits()
    {
        testing::AppFixture fx;
        const Demo d = demo(fx.db());
        const int row = testing::addAtLowestPrice(fx.db(), d.worker, d.welding, wednesday(), 1, 5);
        appclock::setToday(wednesday());
        withLog("0294", [&](MainWindow* mainWindow) {
            QVERIFY(mainWindow->CurrentQuery().locate("id", QString::number(row), db::FilterTerm::Match::Equals));
            inDialog([&](PositionDialog* f) {
                QCOMPARE(f->quantityBox->text(), QString("30"));
                // Another client's write after the dialog loaded quantity 30.
                fx.db().exec("update accounts_dep.smena set kol_vo = 400 where id = :id", {{"id", row}});
                const QString before = testing::logAndTimesheet(fx.db());
                retype(f->hoursBox, "4");
                f->Button1->click();
                QCOMPARE(fx.messages().lastText(), entry::kChangedMeanwhileMessage);
                QCOMPARE(testing::logAndTimesheet(fx.db()), before);
                QVERIFY(f->isVisible() && f->Button1->isEnabled());
                // After the refusal the dialog reloads the row: 400 from the other write, and
                // hours back to the stored 5, losing the typed 4.
                QCOMPARE(f->quantityBox->text(), QString("400"));
                QCOMPARE(f->hoursBox->text(), QString("5"));
                retype(f->hoursBox, "4");
                fx.messages().clear();
                f->Button1->click();
                QCOMPARE(fx.messages().count(), 0);
                QCOMPARE(f->PositionId, row);
            });
            mainWindow->Button2->click();
            // The saved row keeps the other client's quantity together with the clerk's hours.
            QCOMPARE(fx.db().scalar("select kol_vo || '/' || time from accounts_dep.smena where id = :id", {{"id", row}}),
                     QString("400/4"));
            QCOMPARE(testing::shiftCell(fx.db(), d.worker, 1, wednesday()), QString("4"));

            // a second position of the worker that day: its hours and the day's 24
            struct Case {
                const char* hours;
                QString message; // empty: saved
            };
            const QString range = QStringLiteral("Время должно быть целым числом от 0 до 24!");
            // The worker already has 4 hours that day; each case is tried in order on the same
            // form, and only the last one saves.
            const Case cases[] = {
                {"25", range},
                {"2147483647", range},
                {"21", entry::kDayHoursTooLargeMessage}, // 4 + 21
                {"20", {}},                              // 4 + 20: a whole day
            };
            // A second position for the same worker, on painting so that a different operation
            // gives it a separate key.
            inDialog([&](PositionDialog* f) {
                pickWorker(f, "Иванов А.П.");
                pickOperation(f, d.painting);
                retype(f->quantityBox, "10");
                retype(f->colourBox, "3");
                for (const Case& c : cases) {
                    const QString before = testing::logAndTimesheet(fx.db());
                    fx.messages().clear();
                    retype(f->hoursBox, c.hours);
                    f->Button1->click();
                    if (c.message.isEmpty()) {
                        QCOMPARE(fx.messages().count(), 0);
                        QVERIFY(f->PositionId > 0);
                    } else {
                        QCOMPARE(fx.messages().lastText(), c.message);
                        QCOMPARE(testing::logAndTimesheet(fx.db()), before);
                        // A refused save leaves the typed hours in the box.
                        QCOMPARE(f->hoursBox->text(), QString(c.hours));
                    }
                }
            });
            mainWindow->Button1->click();
            // 4 + 20 hours make the full day in the worker's cell.
            QCOMPARE(testing::shiftCell(fx.db(), d.worker, 1, wednesday()), QString("24"));
        });
    }

    // Values the dialog refuses, with nothing written: scrap above quantity, scrap beyond the
    // column's range, and a paste with non-digits.
    void refusedValues()
    {
        testing::AppFixture fx;
        const Demo d = demo(fx.db());
        appclock::setToday(wednesday());
        withLog("0294", [&](MainWindow* mainWindow) {
            inDialog([&](PositionDialog* f) {
                pickWorker(f, "Иванов А.П.");
                pickOperation(f, d.welding);
                const QString before = testing::logAndTimesheet(fx.db());
                retype(f->quantityBox, "5");
                retype(f->scrapBox, "6");
                f->Button1->click();
                // Scrap 6 above quantity 5 is refused before any range check is reported.
                QCOMPARE(fx.messages().lastText(), entry::kScrapAboveQuantityMessage);
                // a pasted number beyond the column
                f->scrapBox->clear();
                // insert places digits into the box without keystrokes, so a value past the
                // column's range reaches the save check and is refused with the 0–32767 message.
                f->scrapBox->insert("40000");
                QCOMPARE(f->scrapBox->text(), QString("40000"));
                f->Button1->click();
                QCOMPARE(fx.messages().lastText(), QString("Брак должен быть целым числом от 0 до 32767!"));
                f->quantityBox->clear();
                f->quantityBox->insert("12 шт"); // not digits: refused whole
                QCOMPARE(f->quantityBox->text(), QString());
                QCOMPARE(testing::logAndTimesheet(fx.db()), before);
                QVERIFY(f->Button1->isEnabled());
            });
            mainWindow->Button1->click();
        });
    }

    // A trigger makes every write to the timesheet table fail, so a save or delete that reaches it
    // fails partway through.
    void serverFailureHalfway()
    {
        testing::AppFixture fx;
        const Demo d = demo(fx.db());
        const int kept = testing::addAtLowestPrice(fx.db(), d.worker2, d.welding, wednesday(), 1, 4);
        // Raises an exception on each row; its text is what the dialog's error message is checked
        // to contain.
        fx.db().exec("create function public.refuse_h_tabel() returns trigger language plpgsql as $$ "
                     "begin raise exception 'табель недоступен'; end $$");
        // Fires on both insert and update of the timesheet, so both the save here and the later
        // delete run into it.
        fx.db().exec("create trigger refuse before insert or update on accounts_dep.h_tabel "
                     "for each row execute function public.refuse_h_tabel()");
        const QString before = testing::logAndTimesheet(fx.db());
        appclock::setToday(wednesday());
        withLog("0294", [&](MainWindow* mainWindow) {
            inDialog([&](PositionDialog* f) {
                pickWorker(f, "Иванов А.П.");
                pickOperation(f, d.welding);
                retype(f->quantityBox, "40");
                retype(f->hoursBox, "8");
                f->Button1->click();
                QVERIFY(fx.messages().lastText().contains("табель недоступен"));
                // The position row was not kept either: the log and timesheet snapshot is
                // unchanged although the timesheet write came after it.
                QCOMPARE(testing::logAndTimesheet(fx.db()), before);
                // the dialog keeps its input and can save once the server lets it
                QVERIFY(f->Button1->isEnabled() && f->quantityBox->isEnabled());
                QCOMPARE(f->quantityBox->text(), QString("40"));
                // No id was assigned, so the next save is still an insert.
                QCOMPARE(f->PositionId, 0);
                // With the trigger disabled the same input saves; it is enabled again so the
                // delete below fails in its turn.
                fx.db().exec("alter table accounts_dep.h_tabel disable trigger refuse");
                f->Button1->click();
                QVERIFY(f->PositionId > 0);
                fx.db().exec("alter table accounts_dep.h_tabel enable trigger refuse");
            });
            mainWindow->Button1->click();
            const QString saved = testing::logAndTimesheet(fx.db());

            // deleting fails halfway too: the position stays with its cell
            QVERIFY(mainWindow->CurrentQuery().locate("id", QString::number(kept), db::FilterTerm::Match::Equals));
            fx.messages().clear();
            mainWindow->Button3->click();
            // Two messages: the delete confirmation and then the server error.
            QCOMPARE(fx.messages().count(), 2);
            QVERIFY(fx.messages().lastText().contains("табель недоступен"));
            QCOMPARE(testing::logAndTimesheet(fx.db()), saved);
            // Both rows of that shift remain: the kept one and the one saved above.
            QCOMPARE(mainWindow->CurrentQuery().recordCount(), 2);
        });
    }

    // Deletion from shift 2: an empty shift, the "Нет" answer, one of two rows, then the last,
    // with the timesheet cells checked after each.
    void deletion()
    {
        testing::AppFixture fx;
        const Demo d = demo(fx.db());
        // Two positions in shift 2 with 3 and 5 hours, and one on the next day with 6 hours that
        // must survive.
        const int a = testing::addAtLowestPrice(fx.db(), d.worker, d.welding, wednesday(), 2, 3);
        const int b = testing::addAtLowestPrice(fx.db(), d.worker, d.painting, wednesday(), 2, 5);
        testing::addAtLowestPrice(fx.db(), d.worker, d.welding, wednesday().addDays(1), 2, 6);
        appclock::setToday(wednesday());
        withLog("0294", [&](MainWindow* mainWindow) {
            // an empty shift: nothing asked
            mainWindow->Button3->click();
            QCOMPARE(fx.messages().count(), 0);
            mainWindow->RadioButton2->click();
            db::Query& q = mainWindow->CurrentQuery();

            // "Нет": the list is reloaded and nothing changes
            const QString before = testing::logAndTimesheet(fx.db());
            QVERIFY(q.locate("id", QString::number(a), db::FilterTerm::Match::Equals));
            fx.messages().answer(msg::No);
            mainWindow->Button3->click();
            QCOMPARE(fx.messages().lastText(), QString("Удалить позицию из списка?"));
            QCOMPARE(fx.messages().lastTitle(), QString("Удаление"));
            QCOMPARE(fx.messages().boxes().last().icon, msg::Icon::Question);
            QCOMPARE(fx.messages().boxes().last().buttons, msg::Buttons::YesNo);
            QCOMPARE(testing::logAndTimesheet(fx.db()), before);
            QCOMPARE(q.recordCount(), 2);

            // one of two: the other's hours stay
            QVERIFY(q.locate("id", QString::number(a), db::FilterTerm::Match::Equals));
            mainWindow->Button3->click();
            QCOMPARE(q.recordCount(), 1);
            QCOMPARE(q.recNo(), 1);
            // Only the remaining row's 5 hours are left in the cell.
            QCOMPARE(testing::shiftCell(fx.db(), d.worker, 2, wednesday()), QString("5"));
            // the last: the day is emptied, the next day keeps its hours
            QCOMPARE(q.field("id").toInt(), b);
            mainWindow->Button3->click();
            QCOMPARE(q.recordCount(), 0);
            // With no position left the cell is emptied; shiftCell reports that as "NULL".
            QCOMPARE(testing::shiftCell(fx.db(), d.worker, 2, wednesday()), QString("NULL"));
            QCOMPARE(testing::shiftCell(fx.db(), d.worker, 2, wednesday().addDays(1)), QString("6"));
        });
    }

    // Double clicks on log rows toggle acceptance for one login and change nothing for another; a
    // row gone meanwhile is reported.
    void acceptanceByDoubleClick()
    {
        testing::AppFixture fx;
        const Demo d = demo(fx.db());
        testing::addAtLowestPrice(fx.db(), d.worker, d.welding, wednesday(), 1, 3, "no");
        const int yes = testing::addAtLowestPrice(fx.db(), d.worker2, d.welding, wednesday(), 1, 3, "да");
        appclock::setToday(wednesday());
        // Double-clicks the first cell of the given row in the log grid.
        const auto doubleClick = [](MainWindow* mainWindow, int row) {
            platform::DataGrid* g = mainWindow->DBGrid2;
            const QRect r = g->visualRect(g->model()->index(row, 0));
            // a press well apart from the previous click, then the second press of a double click
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center(), QApplication::doubleClickInterval() + 1);
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
        };
        // The day's acceptance marks joined in id order, so the first value is the "no" row and
        // the second the "да" row.
        const auto marks = [&fx] {
            return fx.db().exec("select string_agg(ok, ',' order by id) from accounts_dep.smena where data=:d",
                                {{"d", wednesday()}}).value(0, 0).toString();
        };
        // Under this login the double clicks leave both marks as they were.
        withLog("quorind", [&](MainWindow* mainWindow) {
            doubleClick(mainWindow, 0);
            doubleClick(mainWindow, 1);
            QCOMPARE(marks(), QString("no,да"));
        });
        withLog("0294", [&](MainWindow* mainWindow) {
            doubleClick(mainWindow, 0);
            // A double click on an unaccepted row sets it to "ok" and leaves the cursor on that
            // row.
            QCOMPARE(marks(), QString("ok,да"));
            QCOMPARE(mainWindow->CurrentRecNo(), 1);
            QCOMPARE(mainWindow->CellText(0, "ok"), QString("ok"));
            doubleClick(mainWindow, 0);
            // A second double click turns "ok" back to "no", and one on the "да" row turns it to
            // "no" as well.
            QCOMPARE(marks(), QString("no,да"));
            doubleClick(mainWindow, 1);
            QCOMPARE(marks(), QString("no,no"));
            QCOMPARE(mainWindow->CurrentRecNo(), 2);
            // gone meanwhile: said so
            fx.db().exec("delete from accounts_dep.smena where id=:id", {{"id", yes}});
            doubleClick(mainWindow, 1);
            // Double-clicking a row deleted meanwhile reports it and reloads the log down to one
            // row.
            QCOMPARE(fx.messages().lastText(), entry::kGoneMessage);
            QCOMPARE(mainWindow->CurrentQuery().recordCount(), 1);
        });
    }
};

PW_TEST_MAIN(PositionDialogTest)
#include "position_dialog_test.moc"
