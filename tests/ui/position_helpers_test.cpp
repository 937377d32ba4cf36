#include "hours_lines_script.h"
#include "support/app_fixture.h"
#include "support/shop_rows.h"
#include "support/test_main.h"
#include "windows/shell/all_windows.h"

#include <QHeaderView>

// The helper section of the position dialog: ticking it, adding helpers
// with their hours, taking one off, saving them as helper work, and what
// closing or "Новый" does with helpers not saved.
class PositionHelpersTest : public QObject {
    Q_OBJECT

    static QDate day() { return QDate(2020, 1, 15); }

    // Opens "Добавить" of the main window in shift 3 and saves a painting
    // position priced 2.5 of 40 pieces (scrap 0) in the colour over `hours`
    // hours; body runs in the dialog after the save.
    static void withSavedPosition(testing::AppFixture& fx, const QString& hours,
                                  const std::function<void(PositionDialog*)>& body, const QString& colour = "5")
    {
        const auto op = testing::shopOperation(fx.db(), "Рама РМ-1200", "ПОКРАСКА ПОРОШКОВАЯ");
        const int worker = testing::workerId(fx.db(), "Иванов А.П.");
        app().mainWindow->DateT->setDate(day());
        app().mainWindow->RadioButton3->setChecked(true);
        app().sharedQueries->Smena3.setParam("ok", "ta"); // as the login leaves it
        app().mainWindow->OpenShiftQueries();
        bool ran = false;
        platform::setModalScript("TForm11", [&](QDialog* d) {
            auto* f = static_cast<PositionDialog*>(d);
            ran = true;
            [&] {
            f->workerBox->setText("Иванов А.П.");
            f->WorkerId = worker;
            f->operationBox->setText("Рама РМ-1200; ПОКРАСКА ПОРОШКОВАЯ; Готовая продукция");
            f->OperationId = op.id;
            f->ProductId = op.product;
            f->Price = 2.5;
            f->Painting = true;
            f->colourBox->setText(colour);
            f->quantityBox->setText("40");
            f->scrapBox->setText("0");
            f->hoursBox->setText(hours);
            f->Button1->click();
            QVERIFY(f->PositionId != 0);
            QVERIFY(!f->helpersCheck->isChecked());
            QVERIFY(f->helpersCheck->isEnabled() && f->DBGrid1->isEnabled());
            QVERIFY(!f->Button5->isEnabled() && !f->Button6->isEnabled() && !f->Button7->isEnabled());
            body(f);
            }();
            return f->result();
        });
        app().mainWindow->Button1->click();
        QVERIFY(ran);
    }

    // "Добавить": the workers list picks the worker whose name starts with
    // `name` and the hours dialog takes `hours`.
    static void addHelper(PositionDialog* f, const QString& name, const QString& hours)
    {
        hourslines::answerHours(hours);
        platform::setModalScript("TForm5", [name](QDialog* d) {
            auto* l = static_cast<WorkersListWindow*>(d);
            l->Edit1->setText(name);
            l->Button2->click();
            if (l->isVisible())
                l->Button4->click();
            return l->result();
        });
        f->Button5->click();
    }

    static QStringList gridRows(platform::DataGrid* g) { return hourslines::gridRows(g); }

    static QString helperRows(testing::TestDb& db)
    {
        return db.scalar("select coalesce(string_agg(concat_ws('/', p.fio, i_id, cena, kol_vo, brak, data, smena, "
                         "color, time, ok), ' ' order by p.fio), '') from accounts_dep.smena s "
                         "join accounts_dep.person p on p.id = s.w_id where o_id = 7779 and data = '2020-01-15'");
    }

    static qlonglong tempRows(testing::TestDb& db)
    {
        return db.count("select count(*) from accounts_dep.person_temp");
    }

private slots:
    // 8.75 an hour: 4 hours make 35, 2 hours 17.50; the save writes both
    // helpers' rows and closes the dialog.
    void addRemoveAndSave()
    {
        testing::AppFixture fx;
        const auto op = testing::shopOperation(fx.db(), "Рама РМ-1200", "ПОКРАСКА ПОРОШКОВАЯ");
        bool visibleAfterSave = true;
        int shiftRowsAfterSave = 0;
        withSavedPosition(fx, "8", [&](PositionDialog* f) {
            QCOMPARE(f->helpersCheck->text(), QString("Подсобные рабочие"));
            f->helpersCheck->click();
            QVERIFY(f->Button5->isEnabled() && f->Button6->isEnabled() && f->Button7->isEnabled());
            addHelper(f, "Петров", "4");
            QCOMPARE(f->HelperRate, 8.75);
            addHelper(f, "Смирнов", "1");
            addHelper(f, "Сидоров", "2");
            QCOMPARE(f->person.recordCount(), 3);

            // take Смирнов off: "Нет" keeps him, "Да" removes him
            const auto toSmirnov = [f] { QVERIFY(f->person.locate("fio", "Смирнов", db::FilterTerm::Match::StartsWith)); };
            toSmirnov();
            fx.messages().answer(msg::No);
            f->Button7->click();
            QCOMPARE(f->person.recordCount(), 3);
            toSmirnov();
            f->Button7->click();
            QCOMPARE(fx.messages().texts(), QStringList({"Удалить позицию из списка?", "Удалить позицию из списка?"}));
            QCOMPARE(fx.messages().lastTitle(), QString("Удаление"));
            QCOMPARE(fx.messages().boxes().last().icon, msg::Icon::Question);

            QStringList shown = gridRows(f->DBGrid1);
            shown.sort();
            QCOMPARE(shown.size(), 2);
            QVERIFY2(shown[0].startsWith("Петров В.С.|") && shown[0].endsWith("|4|35,00"), qPrintable(shown[0]));
            QVERIFY2(shown[1].startsWith("Сидоров Н.К.|") && shown[1].endsWith("|2|17,50"), qPrintable(shown[1]));
            testing::saveScreenshot(f, "position_helpers");

            f->Button6->click();
            visibleAfterSave = f->isVisible();
            shiftRowsAfterSave = app().sharedQueries->Smena3.recordCount();
        });
        QVERIFY(!visibleAfterSave);
        const QString rest = QString("/%1/%2/1/0/2020-01-15/3/5/%3/no").arg(op.product);
        QCOMPARE(helperRows(fx.db()), "Петров В.С." + rest.arg("35").arg(4) + " Сидоров Н.К." + rest.arg("17.5").arg(2));
        QCOMPARE(tempRows(fx.db()), 0);
        QCOMPARE(shiftRowsAfterSave, 3); // the main window shows the position and both helpers
        QCOMPARE(fx.messages().count(), 2);
    }

    // Position hours of 0 leave nothing to pay helpers from; helper hours of
    // 0 add nobody.
    void refusals()
    {
        testing::AppFixture fx;
        withSavedPosition(fx, "0", [&](PositionDialog* f) {
            f->helpersCheck->click();
            QVERIFY(!f->helpersCheck->isChecked());
            QVERIFY(!f->Button5->isEnabled());
        });
        QCOMPARE(fx.messages().texts(), QStringList{"Время должно быть больше 0"});
        QCOMPARE(fx.messages().lastTitle(), QString("Ошибка"));
        QCOMPARE(fx.messages().boxes().last().icon, msg::Icon::Error);

        fx.messages().clear();
        withSavedPosition(fx, "8", [&](PositionDialog* f) {
            f->helpersCheck->click();
            addHelper(f, "Петров", "0");
            QCOMPARE(f->person.recordCount(), 0);
            f->Button2->click();
        }, "6");
        QCOMPARE(fx.messages().texts(), QStringList{"Значение должно быть больше 0!"});
        QCOMPARE(tempRows(fx.db()), 0);
    }

    void saveWithoutHelpersCloses()
    {
        testing::AppFixture fx;
        bool visible = true;
        withSavedPosition(fx, "8", [&](PositionDialog* f) {
            f->helpersCheck->click();
            f->Button6->click();
            visible = f->isVisible();
        });
        QVERIFY(!visible);
        QCOMPARE(helperRows(fx.db()), QString());
        QCOMPARE(fx.messages().count(), 0);
    }

    // Closing with two helpers not saved drops both and pays nobody.
    void closingDiscardsUnsavedHelpers()
    {
        testing::AppFixture fx;
        const int before = fx.db().count("select count(*) from accounts_dep.person_temp");
        withSavedPosition(fx, "8", [&](PositionDialog* f) {
            f->helpersCheck->click();
            addHelper(f, "Петров", "4");
            addHelper(f, "Сидоров", "2");
            QCOMPARE(tempRows(fx.db()), before + 2);
            f->Button2->click();
        });
        QCOMPARE(tempRows(fx.db()), before);
        QCOMPARE(helperRows(fx.db()), QString());
    }

    // The second helper's temporary row cannot be removed: nobody is paid,
    // the list stays on screen and in the table; once the server lets it
    // through, the same save pays both.
    void failedSaveChangesNothing()
    {
        testing::AppFixture fx;
        withSavedPosition(fx, "8", [&](PositionDialog* f) {
            f->helpersCheck->click();
            addHelper(f, "Петров", "4");
            addHelper(f, "Сидоров", "2");
            const int second = fx.db().scalar("select max(id) from accounts_dep.person_temp").toInt();
            testing::failDeletes(fx.db(), "accounts_dep.person_temp", QString("OLD.id = %1").arg(second));
            const QString log = testing::snapshot(fx.db(), "accounts_dep.smena");
            const QString temp = testing::snapshot(fx.db(), "accounts_dep.person_temp");

            f->Button6->click();
            QVERIFY(fx.messages().lastText().contains("удаление запрещено"));
            QVERIFY(f->isVisible());
            QCOMPARE(f->person.recordCount(), 2);
            QVERIFY(f->Button6->isEnabled());
            QCOMPARE(testing::snapshot(fx.db(), "accounts_dep.smena"), log);
            QCOMPARE(testing::snapshot(fx.db(), "accounts_dep.person_temp"), temp);
            QCOMPARE(app().sharedQueries->ADO_DB.transactionDepth(), 0);

            fx.db().exec("drop trigger refuse_delete on accounts_dep.person_temp");
            f->Button6->click();
            QVERIFY(!f->isVisible());
        });
        QCOMPARE(fx.db().count("select count(*) from accounts_dep.smena where o_id = 7779 and data = '2020-01-15'"), 2);
        QCOMPARE(tempRows(fx.db()), 0);
    }

    // "Новый" with helpers not saved asks; "Да" saves them and the dialog
    // stays open for the next position.
    void newSavesPendingHelpers()
    {
        testing::AppFixture fx;
        withSavedPosition(fx, "8", [&](PositionDialog* f) {
            f->helpersCheck->click();
            addHelper(f, "Петров", "4");
            f->Button8->click();
            QVERIFY(f->isVisible());
            QCOMPARE(f->workerBox->text(), QString());
            QVERIFY(!f->helpersCheck->isEnabled() && !f->Button5->isEnabled());
            QVERIFY(f->Button1->isEnabled());
            f->Button2->click();
        });
        QCOMPARE(fx.messages().texts(), QStringList{"Данные о подсобных рабочих не сохранены. Сохранить?"});
        QCOMPARE(fx.db().count("select count(*) from accounts_dep.smena where o_id = 7779 and data = '2020-01-15'"), 1);
        QCOMPARE(tempRows(fx.db()), 0);
    }

    // "Новый", answered "Нет": the helpers are dropped with the position
    // being left, not kept in the temporary table for nobody.
    void newDropsRefusedHelpers()
    {
        testing::AppFixture fx;
        withSavedPosition(fx, "8", [&](PositionDialog* f) {
            f->helpersCheck->click();
            addHelper(f, "Петров", "4");
            QCOMPARE(tempRows(fx.db()), 1);
            fx.messages().answer(msg::No);
            f->Button8->click();
            QVERIFY(f->isVisible());
            QCOMPARE(tempRows(fx.db()), 0);
            f->Button2->click();
        });
        QCOMPARE(fx.db().count("select count(*) from accounts_dep.smena where o_id = 7779 and data = '2020-01-15'"), 0);
    }
};

PW_TEST_MAIN(PositionHelpersTest)
#include "position_helpers_test.moc"
