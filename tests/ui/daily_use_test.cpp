#include "core/clock.h"
#include "directory_ui_helpers.h"
#include "domain/entry/position_entry.h"
#include "domain/entry/pricing.h"
#include "position_dialog_script.h"
#include "support/app_fixture.h"
#include "support/positions.h"
#include "support/shop_rows.h"
#include "support/test_main.h"
#include "windows/shell/all_windows.h"

#include <QApplication>
#include <QLineEdit>

// A working day in the main window and the position dialog: a typed date,
// the keyboard in date boxes, the price shown after a search, stored
// fractions, the row that is current after a save, and deletion questions.
class DailyUseTest : public QObject {
    Q_OBJECT

    static QDate wednesday() { return QDate(2020, 1, 15); }
    static QDate saturday() { return QDate(2020, 1, 18); }

    // The welding of the demo's "Балка БМ-200".
    static int welding(testing::TestDb& db)
    {
        return testing::shopOperation(db, "Балка БМ-200", "Сварка").id;
    }
    static void withLog(const std::function<void(MainWindow*)>& body) { positiontest::withLog("0294", body, true); }
    static void inDialog(const std::function<void(PositionDialog*)>& body)
    {
        positiontest::inDialog(body, true);
    }
    static void pickWorker(PositionDialog* f, const QString& fio) { positiontest::pickWorker(f, fio); }
    static void pickOperation(PositionDialog* f, int id) { positiontest::pickOperation(f, id); }
    // Types a whole date over the one a date box shows, from its day on.
    static void typeDate(QDateEdit* box, const QString& text)
    {
        // a dialog shown and closed meanwhile leaves no window active
        QApplication::setActiveWindow(box->window());
        box->setFocus();
        QVERIFY(box->hasFocus());
        box->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(box, text);
    }
    static QString text(double v) { return pricing::generalText(pricing::round4(v), QLatin1Char(',')); }

private slots:
    void init() { QApplication::setActiveWindow(nullptr); }
    void cleanup() { appclock::setToday(QDate()); }

    // A date typed into the main window's box is the log's day as soon as the
    // box is left: the grid, the day-off box and a new position agree with it.
    void typedDateTakenOnLeaving()
    {
        testing::AppFixture fx;
        const int w = testing::workerId(fx.db(), "Иванов А.П.");
        const int onSaturday = testing::addAtLowestPrice(fx.db(), w, welding(fx.db()), saturday(), 1, 4);
        appclock::setToday(wednesday());
        withLog([&](MainWindow* m) {
            QCOMPARE(m->ShownDate(), wednesday());
            QVERIFY(!m->CBox1->isChecked());
            typeDate(m->DateT, "18.01.2020");
            QCOMPARE(m->DateT->text(), QString("18.01.2020"));
            QTest::keyClick(m->DateT, Qt::Key_Tab);
            QVERIFY(!m->DateT->hasFocus());
            QCOMPARE(m->DateT->date(), saturday());
            QCOMPARE(m->ShownDate(), saturday());
            QVERIFY(m->CBox1->isChecked()); // the weekend rule of a picked day
            QCOMPARE(m->CurrentQuery().recordCount(), 1);
            QCOMPARE(m->CurrentQuery().field("id").toInt(), onSaturday);

            // back to a weekday by typing and a click elsewhere
            typeDate(m->DateT, "15.01.2020");
            m->DBGrid2->setFocus();
            QCOMPARE(m->ShownDate(), wednesday());
            QVERIFY(!m->CBox1->isChecked());
            QCOMPARE(m->CurrentQuery().recordCount(), 0);

            // a new position takes the day the grid shows
            QDate preset;
            inDialog([&](PositionDialog* f) { preset = f->DTimeP->date(); });
            typeDate(m->DateT, "18.01.2020");
            m->Button1->setFocus(); // a click on "Добавить" takes the focus first
            m->Button1->click();
            QCOMPARE(preset, saturday());
            QCOMPARE(m->ShownDate(), saturday());

            // a day the month does not have: whatever the box makes of it is the day the grid shows
            typeDate(m->DateT, "30.02.2020");
            QTest::keyClick(m->DateT, Qt::Key_Tab);
            QCOMPARE(m->DateT->date(), m->ShownDate());
            QCOMPARE(m->DateT->text(), m->ShownDate().toString("dd.MM.yyyy"));
            QCOMPARE(m->CurrentQuery().param("data").toDate(), m->ShownDate());
        });
        QCOMPARE(fx.messages().count(), 0);
    }

    // Tab and Shift+Tab leave the position's date box; digits typed after a
    // Tab land in "Брак"; Enter in the date box presses "Запись", whose
    // refusal of empty fields puts the focus into the first empty one.
    void dateBoxKeyboard()
    {
        testing::AppFixture fx;
        const int op = welding(fx.db());
        appclock::setToday(wednesday());
        withLog([&](MainWindow* m) {
            inDialog([&](PositionDialog* f) {
                f->DTimeP->setFocus();
                QTest::keyClick(f->DTimeP, Qt::Key_Tab);
                QVERIFY(f->scrapBox->hasFocus());
                QTest::keyClicks(f->scrapBox, "2");
                QCOMPARE(f->scrapBox->text(), QString("2"));
                QCOMPARE(f->DTimeP->date(), wednesday());
                f->DTimeP->setFocus();
                QTest::keyClick(f->DTimeP, Qt::Key_Backtab, Qt::ShiftModifier);
                QVERIFY(f->hoursBox->hasFocus()); // the colour box is off for a non-painting operation
                QCOMPARE(f->DTimeP->date(), wednesday());

                // Enter: "Запись" refuses the empty fields, the focus goes to the first
                f->DTimeP->setFocus();
                QTest::keyClick(f->DTimeP, Qt::Key_Return);
                QCOMPARE(fx.messages().lastText(), entry::kAllFieldsMessage);
                QVERIFY(f->workerBox->hasFocus());
                pickWorker(f, "Иванов А.П.");
                pickOperation(f, op);
                f->quantityBox->clear();
                f->scrapBox->setText("0");
                f->DTimeP->setFocus();
                QTest::keyClick(f->DTimeP, Qt::Key_Enter, Qt::KeypadModifier);
                QCOMPARE(fx.messages().count(), 2);
                QVERIFY(f->quantityBox->hasFocus());

                // a date typed then Enter: saved on that day
                f->quantityBox->setText("7");
                typeDate(f->DTimeP, "16.01.2020");
                fx.messages().clear();
                QTest::keyClick(f->DTimeP, Qt::Key_Return);
                QCOMPARE(fx.messages().count(), 0);
                QVERIFY(f->PositionId > 0);
                QCOMPARE(fx.db().scalar("select data from accounts_dep.smena where id=:id", {{"id", f->PositionId}}),
                         QString("2020-01-16"));
            });
            m->Button1->click();
        });
    }

    // "Цена база" and its derivation are the picked row's, also when the row
    // was found with the price list's search box.
    void basePriceOfTheRowFoundBySearch()
    {
        testing::AppFixture fx;
        appclock::setToday(wednesday());
        double pickedCena = 0;
        double firstCena = 0;
        withLog([&](MainWindow* m) {
            inDialog([&](PositionDialog* f) {
                platform::setModalScript("TForm4", [&](QDialog* d) {
                    auto* l = static_cast<PriceListWindow*>(d);
                    db::Query& oper = app().sharedQueries->Oper;
                    firstCena = oper.field("cena").toDouble();
                    const QString firstMark = oper.field("marka").toString();
                    // a mark that does not hold the first row's, with another price
                    QString mark;
                    for (int row = 0; row < oper.recordCount() && mark.isEmpty(); ++row) {
                        const QString candidate = oper.value(row, "marka").toString();
                        if (!candidate.contains(firstMark) && oper.value(row, "cena").toDouble() != firstCena)
                            mark = candidate;
                    }
                    if (mark.isEmpty())
                        return int(QDialog::Rejected);
                    dirtest::typeText(l->Edit1, mark);
                    pickedCena = oper.field("cena").toDouble();
                    l->Button2->click();
                    return l->result();
                });
                f->Button4->click();
                QVERIFY(pickedCena > 0 && pickedCena != firstCena);
                const double base = pricing::listPrice(pickedCena);
                QCOMPARE(f->basePriceBox->text(), text(base));
                QVERIFY2(f->PriceDerivation->text().startsWith(text(base)), qPrintable(f->PriceDerivation->text()));
                QCOMPARE(f->finalPriceBox->text(), text(pricing::positionPrice(base, false, 1)));
            });
            m->Button1->click();
        });
    }

    // An older position with a fractional quantity is changed and copied with
    // its quantity written back as it is; a typed fraction is still refused.
    void storedFractionWrittenBackAsItIs()
    {
        testing::AppFixture fx;
        const int w = testing::workerId(fx.db(), "Иванов А.П.");
        const int row = testing::addAtLowestPrice(fx.db(), w, welding(fx.db()), wednesday(), 1, 5);
        fx.db().exec("update accounts_dep.smena set kol_vo = 12.5 where id=:id", {{"id", row}});
        appclock::setToday(wednesday());
        withLog([&](MainWindow* m) {
            QVERIFY(m->CurrentQuery().locate("id", QString::number(row), db::FilterTerm::Match::Equals));
            inDialog([&](PositionDialog* f) {
                QCOMPARE(f->quantityBox->text(), QString("12.5"));
                f->hoursBox->setText("6");
                f->Button1->click();
                QCOMPARE(fx.messages().count(), 0);
            });
            m->Button2->click();
            QCOMPARE(fx.db().scalar("select kol_vo::text || '/' || time from accounts_dep.smena where id=:id", {{"id", row}}),
                     QString("12.5/6"));

            int copy = 0;
            inDialog([&](PositionDialog* f) {
                f->DTimeP->setDate(wednesday().addDays(1));
                f->Button1->click();
                QCOMPARE(fx.messages().count(), 0);
                copy = f->PositionId;
            });
            m->N_Kopiya->trigger();
            QVERIFY(copy > 0 && copy != row);
            QCOMPARE(fx.db().scalar("select kol_vo::text from accounts_dep.smena where id=:id", {{"id", copy}}),
                     QString("12.5"));

            // a quantity the user typed is his, and a fraction of his is refused
            inDialog([&](PositionDialog* f) {
                f->quantityBox->setText("12.75");
                f->Button1->click();
                QVERIFY(fx.messages().lastText().startsWith("Кол-во должно быть целым числом"));
            });
            m->Button2->click();
            QCOMPARE(fx.db().scalar("select kol_vo::text from accounts_dep.smena where id=:id", {{"id", row}}),
                     QString("12.5"));
        });
    }

    // After "Запись" the saved position is the log's current row, also when
    // its new values moved it; one worker's rows keep one order on every shift.
    void savedRowBecomesCurrent()
    {
        testing::AppFixture fx;
        const int a = testing::workerId(fx.db(), "Иванов А.П.");
        const int b = testing::workerId(fx.db(), "Петров В.С.");
        const int op = welding(fx.db());
        const QString last = fx.db().scalar("select fio from accounts_dep.person order by fio collate \"ru-RU-x-icu\" desc limit 1");
        QVERIFY(last > QString("Петров"));
        for (int shift = 1; shift <= 4; ++shift)
            testing::addAtLowestPrice(fx.db(), b, op, wednesday(), shift, 4);
        appclock::setToday(wednesday());
        withLog([&](MainWindow* m) {
            m->RadioButton2->click();
            db::Query& q = m->CurrentQuery();
            QCOMPARE(q.recordCount(), 1);
            inDialog([&](PositionDialog* f) {
                pickWorker(f, "Иванов А.П.");
                pickOperation(f, op);
                f->quantityBox->setText("3");
                f->Button1->click();
                QVERIFY(f->PositionId > 0);
                QCOMPARE(q.field("id").toInt(), f->PositionId);
            });
            m->Button1->click();
            QCOMPARE(q.recordCount(), 2);
            QCOMPARE(q.field("w_id").toInt(), a);
            QCOMPARE(q.recNo(), 1);

            // changed to the last worker of the list: the row moves down and stays current
            const int changed = q.field("id").toInt();
            inDialog([&](PositionDialog* f) {
                pickWorker(f, last);
                f->hoursBox->setText("2");
                f->Button1->click();
                QCOMPARE(fx.messages().count(), 0);
            });
            m->Button2->click();
            QCOMPARE(q.field("id").toInt(), changed);
            QCOMPARE(q.recNo(), 2);
        });
        // a worker's rows in the order of the first shift (mark, kind, stage,
        // colour, entry), the same on every reload and every shift
        const int other = fx.db().scalar("select o.id from accounts_dep.oper o join accounts_dep.izdel i on i.id=o.i_id "
                                         "where i.marka = 'Ворота ВР-3000' order by o.id limit 1")
                              .toInt();
        QVERIFY(other > 0);
        const QDate day = wednesday().addDays(1);
        QList<int> expected;
        for (int shift = 1; shift <= 4; ++shift) {
            const int later = testing::addAtLowestPrice(fx.db(), a, other, day, shift, 1);
            const int earlier = testing::addAtLowestPrice(fx.db(), a, op, day, shift, 1);
            expected << earlier << later;
        }
        appclock::setToday(day);
        withLog([&](MainWindow*) {
            for (int shift = 1; shift <= 4; ++shift) {
                db::Query& q = app().sharedQueries->smena(shift);
                for (int round = 0; round < 2; ++round) {
                    QCOMPARE(q.recordCount(), 2);
                    QCOMPARE(QList<int>({q.value(0, "id").toInt(), q.value(1, "id").toInt()}),
                             expected.mid((shift - 1) * 2, 2));
                    q.requery();
                }
            }
        });
    }

    // The main window and the timesheet windows open at their first size and
    // can be maximised; the grid takes the room gained.
    void windowsGrowWithTheirGrid_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSize>("first");
        QTest::newRow("main") << "TForm1" << QSize(1291, 0);
        QTest::newRow("shifts") << "TForm19" << QSize(940, 560);
        QTest::newRow("piecework") << "TForm27" << QSize(1110, 560);
        QTest::newRow("payroll") << "TForm30" << QSize(770, 520);
        QTest::newRow("groups") << "TForm31" << QSize(1100, 560);
    }
    void windowsGrowWithTheirGrid()
    {
        QFETCH(QString, window);
        QFETCH(QSize, first);
        testing::AppFixture fx;
        // the demo shop's last day, so that the pictures show a working log
        appclock::setToday(QDate::fromString(fx.db().scalar("select max(data) from accounts_dep.smena"), Qt::ISODate));
        const auto check = [&](QDialog* d, QWidget* grid) {
            if (first.height() > 0)
                QCOMPARE(d->size(), first);
            QCOMPARE(d->width(), first.width());
            QVERIFY(d->windowFlags() & Qt::WindowMaximizeButtonHint);
            QCOMPARE(d->minimumSize(), d->size());
            const QSize before = grid->size();
            d->resize(d->size() + QSize(300, 200));
            QApplication::processEvents();
            QCOMPARE(grid->size(), before + QSize(300, 200));
            if (window == "TForm1") {
                // the picture of the log on a 1600 x 900 desktop, as a maximised window has it
                d->resize(1600, 900 - 40);
                QApplication::processEvents();
                testing::saveScreenshot(d, "main_window_maximised");
            }
            d->showMaximized();
            QApplication::processEvents();
            QVERIFY(d->isMaximized());
            d->showNormal();
            d->resize(d->minimumSize());
        };
        bool seen = false;
        withLog([&](MainWindow* m) {
            if (window == "TForm1") {
                seen = true;
                check(m, m->DBGrid2);
                return;
            }
            platform::setModalScript(window, [&](QDialog* d) {
                seen = true;
                QWidget* grid = d->findChild<QWidget*>(window == "TForm19" ? "PageControl1"
                                                       : window == "TForm27" ? "DBGrid"
                                                                             : "DBGridEh1");
                if (!grid)
                    return int(QDialog::Rejected);
                check(d, grid);
                return int(QDialog::Rejected);
            });
            if (window == "TForm19")
                m->N_TabelPoSmenam->trigger();
            else if (window == "TForm27")
                m->N_TabelSdelka->trigger();
            else if (window == "TForm30")
                m->N_ObshiiTabelZP->trigger();
            else
                m->N_TabelHozPoNomenklature->trigger();
        });
        QVERIFY(seen);
    }

    // Money in the log and the hour-paid list: digits grouped as the Russian
    // locale writes them, two decimals on every row of the column.
    void moneyWithGroupedDigits()
    {
        testing::AppFixture fx;
        const int w = testing::workerId(fx.db(), "Иванов А.П.");
        const int big = testing::addAtLowestPrice(fx.db(), w, welding(fx.db()), wednesday(), 1, 4);
        const int whole =
            testing::addAtLowestPrice(fx.db(), testing::workerId(fx.db(), "Петров В.С."), welding(fx.db()), wednesday(), 1, 4);
        fx.db().exec("update accounts_dep.smena set kol_vo = 1, cena = 10985969.36 where id=:id", {{"id", big}});
        fx.db().exec("update accounts_dep.smena set kol_vo = 3, cena = 50 where id=:id", {{"id", whole}});
        fx.db().exec("insert into accounts_dep.fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, cnt, price) "
                     "select id, 7777, :w, :d, 1, 2020, 8, 1562.5 from cmn_classifier.item where id_level = 2 limit 1",
                     {{"w", w}, {"d", wednesday()}});
        const QString nbsp = QString(QChar(0x00A0));
        QString price, sum;
        appclock::setToday(wednesday());
        withLog([&](MainWindow* m) {
            db::Query& q = m->CurrentQuery();
            QVERIFY(q.locate("id", QString::number(big), db::FilterTerm::Match::Equals));
            QCOMPARE(m->CellText(q.recNo() - 1, "summa"), "10" + nbsp + "985" + nbsp + "969,36");
            QVERIFY(q.locate("id", QString::number(whole), db::FilterTerm::Match::Equals));
            QCOMPARE(m->CellText(q.recNo() - 1, "summa"), QString("150,00"));
            testing::saveScreenshot(m, "grid_grouped_money");
            platform::setModalScript("TForm25", [&](QDialog* d) {
                auto* l = static_cast<DailyWorkListWindow*>(d);
                price = l->DBGrid1->cellText(0, "price");
                sum = l->DBGrid1->cellText(0, "summ");
                return int(QDialog::Rejected);
            });
            m->Button5->click();
        });
        QCOMPARE(price, "1" + nbsp + "562,50");
        QCOMPARE(sum, "12" + nbsp + "500,00");
    }

    // Every question before a deletion answers "Нет" to Enter.
    void deletionQuestionsDefaultToNo()
    {
        testing::AppFixture fx;
        const int w = testing::workerId(fx.db(), "Иванов А.П.");
        const int row = testing::addAtLowestPrice(fx.db(), w, welding(fx.db()), wednesday(), 1, 4);
        fx.db().exec("insert into accounts_dep.fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, cnt, price) "
                     "select id, 7777, :w, :d, 1, 2020, 4, 150 from cmn_classifier.item where id_level = 2 limit 1",
                     {{"w", w}, {"d", wednesday()}});
        appclock::setToday(wednesday());
        withLog([&](MainWindow* m) {
            QVERIFY(m->CurrentQuery().locate("id", QString::number(row), db::FilterTerm::Match::Equals));
            fx.messages().answer(msg::No);
            m->Button3->click();
            platform::setModalScript("TForm25", [&](QDialog* d) {
                auto* l = static_cast<DailyWorkListWindow*>(d);
                fx.messages().answer(msg::No);
                l->Button7->click();
                return int(QDialog::Rejected);
            });
            m->Button5->click();
        });
        QCOMPARE(fx.messages().count(), 2);
        for (const msg::Box& box : fx.messages().boxes()) {
            QCOMPARE(box.text, QString("Удалить позицию из списка?"));
            QCOMPARE(box.buttons, msg::Buttons::YesNo);
            QCOMPARE(box.defaultAnswer, int(msg::No));
        }
        QCOMPARE(fx.db().count("select count(*) from accounts_dep.smena where id=:id", {{"id", row}}), 1);
        QCOMPARE(fx.db().count("select count(*) from accounts_dep.fatigue where id_p=:w and d_date=:d",
                               {{"w", w}, {"d", wednesday()}}),
                 1);
    }
};

PW_TEST_MAIN(DailyUseTest)
#include "daily_use_test.moc"
