/*
 * Drives the painting operator dialog through scripted modal dialogs against a test database and
 * checks its screens, lines, totals and saved rows. Each test seeds a painting day with
 * paintingDay, then openPainting sets the main window's date and shift and clicks its button,
 * running the test body inside the TForm33 script. Inside the body, pickOperator and addLine
 * register answers for the workers list (TForm5), the choice list (TForm134) and the hours dialog
 * before clicking, because each of those dialogs runs modally within the click. Results are read
 * back from the grids, the total fields, the message log and the accounts_dep tables.
 */
#include "core/clock.h"
#include "hours_lines_script.h"
#include "support/app_fixture.h"
#include "support/shop_rows.h"
#include "support/test_main.h"
#include "windows/shell/all_windows.h"

#include <QHeaderView>

// The painting operator dialog opened by "Покраска": choosing the operator,
// adding the painting groups he served with his hours, removing a line,
// saving his pay, and what closing leaves behind.
class PaintingOperatorTest : public QObject {
    Q_OBJECT

    static QDate day() { return QDate(2020, 1, 15); }

    // Worker ids of the two painters and the two painting operations they worked on, returned by
    // paintingDay so tests can refer to them.
    struct Shop {
        int painterA, painterB;
        testing::ShopOperation powder, enamel;
    };
    // A powder group of 100 + 60 over 4 + 4 hours (24 an hour for the
    // operator) and an enamel group of 20 over 2 hours (12 an hour), both in
    // shift 2 of the day.
    static Shop paintingDay(testing::TestDb& db)
    {
        // The three lookups find rows by name in the test database; each operation lookup pairs a
        // product with its operation name.
        Shop s{testing::workerId(db, "Иванов А.П."), testing::workerId(db, "Петров В.С."),
               testing::shopOperation(db, "Рама РМ-1200", "ПОКРАСКА ПОРОШКОВАЯ"),
               testing::shopOperation(db, "Ворота ВР-3000", "ПОКРАСКА ЭМАЛЬЮ")};
        // Both painters' powder positions share the day and shift 2, so the choice list offers
        // them as one group, shown later as 160,00 over 8 hours.
        testing::addPosition(db, s.painterA, s.powder, day(), 2, 2.5, 40, 0, 4, 3);
        testing::addPosition(db, s.painterB, s.powder, day(), 2, 2.5, 26, 2, 4, 3);
        // The enamel position is alone in its group and is offered as 20,00 over 2 hours.
        testing::addPosition(db, s.painterA, s.enamel, day(), 2, 2.0, 10, 0, 2, 0);
        return s;
    }

    // The main window on the day and shift; body runs inside the operator dialog.
    static void openPainting(const std::function<void(PaintingOperatorDialog*)>& body)
    {
        // The date and the second shift button match the seeded positions, since these decide
        // which groups the dialog offers.
        app().mainWindow->DateT->setDate(day());
        app().mainWindow->RadioButton2->setChecked(true);
        bool ran = false;
        // Button7 opens TForm33 modally, so the script must be in place before the click and the
        // body runs inside it; the script hands back the dialog's own result.
        platform::setModalScript("TForm33", [&](QDialog* d) {
            ran = true;
            body(static_cast<PaintingOperatorDialog*>(d));
            return d->result();
        });
        // A failing QVERIFY here returns only from this helper; ran then proves that the script,
        // and so the dialog, actually ran.
        QVERIFY(platform::guarded([] { app().mainWindow->Button7->click(); }));
        QVERIFY(ran);
    }

    // The workers list picks the worker whose name starts with the text;
    // an empty text leaves the list without a pick.
    static void pickOperator(PaintingOperatorDialog* f, const QString& name)
    {
        // Typing a name and pressing Button2 picks the matching worker; Button4 leaves without a
        // pick, which closingClearsEveryChosenOperator uses to check that the current operator
        // stays.
        platform::setModalScript("TForm5", [name](QDialog* d) {
            auto* l = static_cast<WorkersListWindow*>(d);
            if (name.isEmpty()) {
                l->Button4->click();
            } else {
                l->Edit1->setText(name);
                l->Button2->click();
            }
            return l->result();
        });
        f->Button3->click();
    }

    // "Добавить": the choice list picks row `row` (1-based) and the hours
    // dialog takes `hours`.
    static void addLine(PaintingOperatorDialog* f, int row, const QString& hours, const std::function<void(PaintingOperationDialog*)>& look = {})
    {
        // The hours answer is registered first because the hours dialog opens from inside the
        // choice list, before Button5's click returns.
        hourslines::answerHours(hours);
        platform::setModalScript("TForm134", [row, look](QDialog* d) {
            auto* c = static_cast<PaintingOperationDialog*>(d);
            // Rows follow the list's order: row 1 is the enamel group on Ворота ВР-3000, row 2 the
            // powder group on Рама РМ-1200.
            c->painting.setRecNo(row);
            // look sees the list as offered, before Button1 confirms the pick.
            if (look)
                look(c);
            c->Button1->click();
            return c->result();
        });
        f->Button5->click();
    }

    // Each row comes back as its cells joined by '|' in the grid's column order, so the operator
    // grid reads product|operation|colour|hours|sum and the choice list
    // product|operation|colour|sum|hours.
    static QStringList gridRows(platform::DataGrid* g) { return hourslines::gridRows(g); }

    // Counts the unsaved lines stored for one operator in painting_temp by id_p; saving or closing
    // is expected to bring this to 0.
    static qlonglong linesOf(testing::TestDb& db, int op)
    {
        return db.count("select count(*) from accounts_dep.painting_temp where id_p = :p", {{"p", op}});
    }

private slots:
    // linesTotalsAndSave moves today to 17 January; resetting it with a null date after each test
    // keeps that date out of the next one.
    void cleanup() { appclock::setToday(QDate()); }

    void looks()
    {
        testing::AppFixture fx;
        PaintingOperatorDialog* f = app().paintingOperatorDialog;
        QCOMPARE(f->windowTitle(), QString("Оператор рокраски (33)"));
        QCOMPARE(f->GroupBox1->title(), QString("Закрыто мастером"));
        QCOMPARE(QStringList({f->Label1->text(), f->Label2->text(), f->Label3->text()}),
                 QStringList({"ФИО", "Сумма (р.)", "Время (ч.)"}));
        // '&' is stripped because it only marks the keyboard shortcut in a button text.
        QCOMPARE(QStringList({f->Button3->text().remove('&'), f->Button5->text().remove('&'), f->Button7->text().remove('&'), f->Button1->text().remove('&'),
                              f->Button2->text().remove('&')}),
                 QStringList({"...", "Добавить", "Удалить", "Сохранить", "Выход"}));
        QVERIFY(f->Button1->isDefault());
        QVERIFY(f->Edit1->isReadOnly() && f->DBEdit1->isReadOnly() && f->DBEdit2->isReadOnly());
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(f->minimumSize(), f->maximumSize());
        QCOMPARE(app().paintingOperationDialog->windowTitle(), QString("Выбор операции (134)"));
        QCOMPARE(app().paintingOperationDialog->minimumSize(), app().paintingOperationDialog->maximumSize());
        QVERIFY(app().paintingOperationDialog->Button1->isDefault());
        QCOMPARE(app().paintingOperationDialog->Button2->text().remove('&'), QString("Выход"));

        struct Grid {
            platform::DataGrid* grid;
            QStringList titles;
            QList<int> widths;
        };
        // The two grids order their last two columns differently: the operator's lines put hours
        // before sum, the choice list sum before hours, which is why gridRows strings differ
        // between them.
        for (const Grid& g : {Grid{f->DBGrid1, {"Марка изделия", "Операция", "Цвет", "Время (ч.)", "Сумма (р.)"},
                                   {332, 187, 64, 67, 76}},
                              Grid{app().paintingOperationDialog->DBGrid1,
                                   {"Марка изделия", "Операция", "Цвет", "Сумма (р.)", "Время (ч.)"},
                                   {260, 155, 64, 89, 69}}}) {
            QStringList titles;
            QList<int> widths;
            for (int c = 0; c < g.grid->queryModel()->columnCount(); ++c) {
                titles << g.grid->queryModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                widths << g.grid->columnWidth(c);
            }
            QCOMPARE(titles, g.titles);
            QCOMPARE(widths, g.widths);
            QCOMPARE(g.grid->selectionBehavior(), QAbstractItemView::SelectRows);
        }
        QCOMPARE(app().paintingOperationDialog->DBGrid1->columns()[2].alignment, Qt::AlignHCenter);
    }

    // Without an operator the lines would be paid to nobody: nothing is offered.
    void addWithoutOperator()
    {
        testing::AppFixture fx;
        paintingDay(fx.db());
        openPainting([&](PaintingOperatorDialog* f) {
            // No operator has been picked yet, so Edit1 is empty and Button5 must refuse to open
            // the choice list.
            QCOMPARE(f->Edit1->text(), QString());
            f->Button5->click();
            // The dialog stays open after the refusal; Button2 then closes it so openPainting can
            // return.
            QVERIFY(f->isVisible());
            f->Button2->click();
        });
        QCOMPARE(fx.messages().texts(), QStringList{"Все поля должны быть заполнены!"});
        QCOMPARE(fx.messages().lastTitle(), QString("Ошибка"));
        QCOMPARE(fx.messages().boxes().last().icon, msg::Icon::Error);
        // TForm134 absent from shownLog proves the choice list never appeared.
        QVERIFY(!platform::shownLog().contains("TForm134"));
        QCOMPARE(fx.db().count("select count(*) from accounts_dep.painting_temp"), 0);
    }

    // Two groups served for 3 hours each give lines of 72 and 36; a third
    // line is removed; the save writes one row of 108 for 6 hours.
    void linesTotalsAndSave()
    {
        testing::AppFixture fx;
        // Today is two days after the painting day so the saved row's data (15 January) and vvod
        // (17 January) can be told apart.
        appclock::setToday(QDate(2020, 1, 17));
        paintingDay(fx.db());
        const int op = testing::workerId(fx.db(), "Кузнецов Д.А.");
        QStringList offered, hoursFor;
        openPainting([&](PaintingOperatorDialog* f) {
            pickOperator(f, "Кузнецов");
            QCOMPARE(f->Edit1->text(), QString("Кузнецов Д.А."));
            // OperatorId holds the picked worker's id; the saved row's w_id must equal it.
            QCOMPARE(f->OperatorId, op);
            platform::setModalScript("TForm132", {});
            // Row 2 is the powder group. The expected amounts are 1.2 times the group's sum per
            // hour: 160 / 8 = 20 gives 24 an hour, so 3 hours give 72; enamel 20 / 2 = 10 gives
            // 12.
            addLine(f, 2, "3", [&](PaintingOperationDialog* c) {
                offered = gridRows(c->DBGrid1);
                testing::saveScreenshot(c, "painting_operation_choice");
            });
            // Row 1 is enamel at 12 an hour: 3 hours give 36; the next line takes powder again for
            // 1 hour, 24.
            addLine(f, 1, "3");
            addLine(f, 2, "1");
            QCOMPARE(gridRows(f->DBGrid1), (QStringList{"Рама РМ-1200|ПОКРАСКА ПОРОШКОВАЯ|3|3|72,00",
                                                        "Ворота ВР-3000|ПОКРАСКА ЭМАЛЬЮ|0|3|36,00",
                                                        "Рама РМ-1200|ПОКРАСКА ПОРОШКОВАЯ|3|1|24,00"}));
            // The totals add every line: 72 + 36 + 24 = 132,00 over 3 + 3 + 1 = 7,00 hours.
            QCOMPARE(f->DBEdit1->text() + " " + f->DBEdit2->text(), QString("132,00 7,00"));

            // The first delete question is answered No, so the first click on the third line keeps
            // all three; the second question is not refused and the line goes.
            fx.messages().answer(msg::No);
            f->painting_temp.setRecNo(3);
            f->Button7->click();
            QCOMPARE(f->painting_temp.recordCount(), 3);
            // The third line is selected again before the second attempt.
            f->painting_temp.setRecNo(3);
            f->Button7->click();
            QCOMPARE(fx.messages().texts(), QStringList({"Удалить позицию из списка?", "Удалить позицию из списка?"}));
            QCOMPARE(fx.messages().lastTitle(), QString("Удаление"));
            QCOMPARE(fx.messages().boxes().last().icon, msg::Icon::Question);
            QCOMPARE(f->painting_temp.recordCount(), 2);
            // Removing the 24 for 1 hour leaves 72 + 36 = 108,00 over 6,00.
            QCOMPARE(f->DBEdit1->text() + " " + f->DBEdit2->text(), QString("108,00 6,00"));
            testing::saveScreenshot(f, "painting_operator");

            // A successful save closes the dialog; if it stays open, the message texts are printed
            // to explain why.
            f->Button1->click();
            QVERIFY2(!f->isVisible(), qPrintable(fx.messages().texts().join(" | ")));
        });
        QCOMPARE(offered, (QStringList{"Ворота ВР-3000|ПОКРАСКА ЭМАЛЬЮ|0|20,00|2",
                                       "Рама РМ-1200|ПОКРАСКА ПОРОШКОВАЯ|3|160,00|8"}));
        // The saved row carries the operator as w_id, the code 7780 in i_id, o_id and color, the
        // summed 108 as cena with kol_vo 1, the 6 hours, shift 2, the painting day as data and
        // today as vvod.
        QCOMPARE(fx.db().scalar("select string_agg(concat_ws('/', w_id, i_id, o_id, cena, kol_vo, brak, data, smena, "
                                "color, time, vvod, ok), ' ') from accounts_dep.smena where o_id = 7780 "
                                "and data = '2020-01-15'"),
                 QString("%1/7780/7780/108/1/0/2020-01-15/2/7780/6/2020-01-17 00:00:00/no").arg(op));
        // A successful save also empties the operator's unsaved lines.
        QCOMPARE(linesOf(fx.db(), op), 0);
    }

    // The hours dialog asks for the operator by name; a cancel or 0 hours
    // add nothing and leave the choice list open.
    void hoursRefused()
    {
        testing::AppFixture fx;
        paintingDay(fx.db());
        const int op = testing::workerId(fx.db(), "Кузнецов Д.А.");
        QString label;
        bool choiceOpenAfter = false;
        openPainting([&](PaintingOperatorDialog* f) {
            pickOperator(f, "Кузнецов");
            // This script answers the hours dialog in place of answerHours, so the test can read
            // the prompt in Label1 and type 0.
            platform::setModalScript("TForm132", [&](QDialog* d) {
                auto* h = static_cast<HoursInputDialog*>(d);
                label = h->Label1->text();
                h->Edit1->setText("0");
                h->Button1->click();
                return h->result();
            });
            platform::setModalScript("TForm134", [&](QDialog* d) {
                auto* c = static_cast<PaintingOperationDialog*>(d);
                // Activating a grid row also opens the hours dialog; after the 0 is refused the
                // choice list must still be visible, and Button2 then closes it.
                c->DBGrid1->rowActivated();
                choiceOpenAfter = c->isVisible();
                c->Button2->click();
                return c->result();
            });
            f->Button5->click();
            QCOMPARE(f->painting_temp.recordCount(), 0);
            f->Button2->click();
        });
        QCOMPARE(label, QString("Кузнецов Д.А."));
        QVERIFY(choiceOpenAfter);
        QCOMPARE(fx.messages().texts(), QStringList{"Значение должно быть больше 0!"});
        QCOMPARE(linesOf(fx.db(), op), 0);
    }

    // Choosing an operator drops his leftovers from an unfinished entry;
    // closing drops the unsaved lines of every operator chosen meanwhile and
    // leaves other operators' lines alone. A cancelled pick keeps the lines.
    void closingClearsEveryChosenOperator()
    {
        testing::AppFixture fx;
        const Shop s = paintingDay(fx.db());
        const int a = testing::workerId(fx.db(), "Кузнецов Д.А.");
        const int b = testing::workerId(fx.db(), "Смирнов О.В.");
        const int c = testing::workerId(fx.db(), "Сидоров Н.К.");
        // Leftover unsaved lines for Кузнецов and Сидоров; only Кузнецов is picked in the dialog,
        // so Сидоров's line must survive.
        for (int w : {a, c})
            fx.db().exec("insert into accounts_dep.painting_temp (id_i, id_p, id_o, f_count, f_time, color) "
                         "values (:i, :p, :o, 24, 2, 3)",
                         {{"i", s.powder.product}, {"p", w}, {"o", s.powder.id}});
        // The smena snapshot proves that neither picking, adding nor closing writes a saved row.
        const QString log = testing::snapshot(fx.db(), "accounts_dep.smena");
        openPainting([&](PaintingOperatorDialog* f) {
            pickOperator(f, "Кузнецов");
            // Picking Кузнецов deleted his leftover line from the database, not only from the
            // list.
            QCOMPARE(linesOf(fx.db(), a), 0);
            QCOMPARE(f->painting_temp.recordCount(), 0);
            // Adds the powder line for Кузнецов, which stays in painting_temp while another
            // operator is chosen.
            addLine(f, 2, "3");
            pickOperator(f, "Смирнов");
            QCOMPARE(f->OperatorId, b);
            QCOMPARE(f->painting_temp.recordCount(), 0); // the list is his, not the first operator's
            // Row 1, enamel for 2 hours: 12 × 2 = 24,00 on Смирнов's list.
            addLine(f, 1, "2");
            // An empty name leaves the list without a pick, so Смирнов stays the operator with his
            // one line.
            pickOperator(f, "");
            QCOMPARE(f->Edit1->text(), QString("Смирнов О.В."));
            QCOMPARE(gridRows(f->DBGrid1), QStringList{"Ворота ВР-3000|ПОКРАСКА ЭМАЛЬЮ|0|2|24,00"});
            // One unsaved line each for Кузнецов and Смирнов is still in the database before
            // closing.
            QCOMPARE(linesOf(fx.db(), a) + linesOf(fx.db(), b), 2);
            f->Button2->click();
        });
        QCOMPARE(linesOf(fx.db(), a), 0);
        QCOMPARE(linesOf(fx.db(), b), 0);
        QCOMPARE(linesOf(fx.db(), c), 1);
        QCOMPARE(testing::snapshot(fx.db(), "accounts_dep.smena"), log);
        QCOMPARE(fx.messages().count(), 0);
    }

    // The save fails after the log row is written: the row goes, the lines
    // stay, the dialog stays open with them.
    void failedSaveChangesNothing()
    {
        testing::AppFixture fx;
        paintingDay(fx.db());
        const int op = testing::workerId(fx.db(), "Кузнецов Д.А.");
        QString log, temp;
        openPainting([&](PaintingOperatorDialog* f) {
            pickOperator(f, "Кузнецов");
            addLine(f, 2, "3");
            addLine(f, 1, "3");
            // From here deletes from painting_temp are refused by a trigger named refuse_delete,
            // so the save fails when it clears the lines.
            testing::failDeletes(fx.db(), "accounts_dep.painting_temp", "true");
            // The snapshots are taken after the lines exist, so they hold the state the failed
            // save must leave unchanged.
            log = testing::snapshot(fx.db(), "accounts_dep.smena");
            temp = testing::snapshot(fx.db(), "accounts_dep.painting_temp");
            f->Button1->click(); // the slot catches the refusal and shows it
            QVERIFY(f->isVisible());
            QCOMPARE(f->painting_temp.recordCount(), 2);
            QCOMPARE(testing::snapshot(fx.db(), "accounts_dep.smena"), log);
            QCOMPARE(testing::snapshot(fx.db(), "accounts_dep.painting_temp"), temp);
            // A depth of 0 means the save's transaction was ended, and the smena snapshot shows
            // its row did not stay.
            QCOMPARE(app().sharedQueries->ADO_DB.transactionDepth(), 0);
            // The trigger is dropped so that closing can delete the lines, which linesOf checks at
            // the end.
            fx.db().exec("drop trigger refuse_delete on accounts_dep.painting_temp");
            f->Button2->click();
        });
        // The shown error carries the database's refusal text.
        QVERIFY(fx.messages().lastText().contains("удаление запрещено"));
        QCOMPARE(linesOf(fx.db(), op), 0);
    }

    // "Сохранить" with nothing added closes and writes nothing.
    void saveWithoutLines()
    {
        testing::AppFixture fx;
        // No painting day is seeded, so the dialog has no lines to save.
        const QString log = testing::snapshot(fx.db(), "accounts_dep.smena");
        openPainting([&](PaintingOperatorDialog* f) {
            pickOperator(f, "Кузнецов");
            f->Button1->click();
            QVERIFY(!f->isVisible());
        });
        QCOMPARE(testing::snapshot(fx.db(), "accounts_dep.smena"), log);
        QCOMPARE(fx.messages().count(), 0);
    }
};

// The .moc include after it is needed because the Q_OBJECT class is declared in this .cpp file.
PW_TEST_MAIN(PaintingOperatorTest)
#include "painting_operator_test.moc"
