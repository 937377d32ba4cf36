/*
 * Drives the operation kinds list window and its edit dialog the way a user would. Each test
 * registers an onShow script for a window name before calling OpenBrowse or OpenPick. The script
 * works the window while it is shown, and the test afterwards checks the shared Vid_oper query,
 * the price dialog and the database. A list script can click a button that opens the edit dialog,
 * so that dialog's script has to be registered before the list is opened. Every test makes its own
 * AppFixture, and row counts taken before and after a showing tell whether anything was written.
 */
#include "directory_ui_helpers.h"
#include "platform/data_grid.h"
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "windows/shell/all_windows.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using dirtest::onShow;
using dirtest::typeText;
using testing::AppFixture;
using testing::TestDb;

namespace {
// Exact texts of the error boxes for a blank name and for a name already taken; the add and change
// tests compare the texts shown against these.
const QString kAllFilled = QStringLiteral("Все поля должны быть заполнены!");
const QString kDuplicate = QStringLiteral("Такая операция уже заведена!");

// The query behind the list; its record count and current row stand for what the grid shows.
db::Query& vidOper() { return app().sharedQueries->Vid_oper; }

// Finds a kind by its stored name, compared exactly, and returns its id as a number.
qlonglong kindId(TestDb& db, const QString& vid)
{
    return db.scalar("select id from accounts_dep.vid_oper where vid = :v", {{"v", vid}}).toLongLong();
}

// Makes the kind with this id the list's current row by an exact match; false when the rows the
// list currently holds do not include it.
bool goTo(qlonglong id)
{
    return vidOper().locate("id", QString::number(id), db::FilterTerm::Match::Equals);
}
} // namespace

// The operation kinds directory: browse and pick modes, search, unique names
// without regard to case, the reserved kinds and deletes the database refuses.
class KindsListTest : public QObject {
    Q_OBJECT
private slots:
    void browseMode()
    {
        AppFixture fx;
        // The full table count, compared below with what the browse list holds.
        const qlonglong all = fx.db().count("select count(*) from accounts_dep.vid_oper");
        // a filter left from elsewhere does not narrow the browse list
        vidOper().setFilter({{"vid", db::FilterTerm::Match::StartsWith, "Св", true}});
        vidOper().setFiltered(true);
        bool shown = false;
        onShow<OperationKindsListWindow>("TForm8", [&](OperationKindsListWindow* f) {
            shown = true;
            QCOMPARE(f->windowTitle(), QString("Виды операций (8)"));
            // Tag holds the mode the list was opened in.
            QCOMPARE(f->Tag, PickFor::Browse);
            QCOMPARE(dirtest::columnTitles(f->DBGrid1), QStringList{"Операции"});
            QCOMPARE(f->Button2->text().remove('&'), QString("Изменить"));
            // In browse mode Add, not Change, is the default button, so Enter adds.
            QVERIFY(!f->Button2->isDefault());
            QVERIFY(f->Button1->isDefault());
            QVERIFY(f->Button1->isVisible() && f->Button3->isVisible());
            QCOMPARE(f->Button1->text().remove('&'), QString("Добавить"));
            QCOMPARE(f->Button3->text().remove('&'), QString("Удалить"));
            QCOMPARE(f->Button4->text().remove('&'), QString("Выход"));
            // The search box is hidden when browsing.
            QVERIFY(f->Edit1->isHidden());
            // Equal to the full table count, so OpenBrowse dropped the "Св" filter that was set
            // before it.
            QCOMPARE(vidOper().recordCount(), int(all));
            testing::saveScreenshot(f, "kinds_list");
        });
        app().operationKindsListWindow->OpenBrowse();
        QVERIFY(shown);
        // Closing the window closes the shared query again.
        QVERIFY(!vidOper().isOpen());
    }

    void pickModeSearchAndChoice()
    {
        AppFixture fx;
        const qlonglong all = fx.db().count("select count(*) from accounts_dep.vid_oper");
        const qlonglong weld = kindId(fx.db(), "Сварка");
        OperationPriceDialog* operationPriceDialog = app().operationPriceDialog;
        // Stale values in the price dialog, so the checks after the pick prove that both the name
        // and the id were overwritten.
        operationPriceDialog->Edit2->setText("прежнее");
        operationPriceDialog->KindId = 0;
        onShow<OperationKindsListWindow>("TForm8", [&](OperationKindsListWindow* f) {
            QCOMPARE(f->Button2->text().remove('&'), QString("Выбрать"));
            QVERIFY(f->Button2->isDefault());
            QVERIFY(!f->Button1->isVisible() && !f->Button3->isVisible());
            QVERIFY(f->Edit1->isVisible());
            QCOMPARE(f->Edit1->text(), QString());
            QCOMPARE(f->focusWidget(), f->Edit1);

            typeText(f->Edit1, "покр");
            // Lower-case "покр" finds upper-case names, so the search ignores case.
            QCOMPARE(vidOper().recordCount(), 2); // ПОКРАСКА ПОРОШКОВАЯ, ПОКРАСКА ЭМАЛЬЮ
            testing::saveScreenshot(f, "kinds_pick");
            f->Edit1->clear();
            typeText(f->Edit1, "краска"); // inside names only
            QCOMPARE(vidOper().recordCount(), 0);
            f->Edit1->clear();
            typeText(f->Edit1, "  "); // blanks are a search text too
            QCOMPARE(vidOper().recordCount(), 0);
            f->Edit1->clear();
            // An apostrophe in the search text finds nothing and raises no error box.
            typeText(f->Edit1, "o'");
            QCOMPARE(vidOper().recordCount(), 0);
            QCOMPARE(fx.messages().count(), 0);
            f->Edit1->clear();
            // Clearing the box brings every row back.
            QCOMPARE(vidOper().recordCount(), int(all));

            // Up and Down walk the list; the caret keys move in the box
            typeText(f->Edit1, "С");
            QCOMPARE(vidOper().recordCount(), 4); // Сборка, Сварка, Сверловка, ср. сдельная
            // From the first of the four rows, Down moves to the second, in the order the comment
            // above lists them.
            QTest::keyClick(f->Edit1, Qt::Key_Down);
            QCOMPARE(vidOper().field("vid").toString(), QString("Сварка"));
            QTest::keyClick(f->Edit1, Qt::Key_Down);
            // Down and then Up return to the same row, so both keys reach the list while the box
            // keeps the focus.
            QTest::keyClick(f->Edit1, Qt::Key_Up);
            QCOMPARE(vidOper().field("vid").toString(), QString("Сварка"));
            // With one letter typed the caret stood at 1; Left moves it to 0 instead of moving the
            // list.
            QTest::keyClick(f->Edit1, Qt::Key_Left);
            QCOMPARE(f->Edit1->cursorPosition(), 0);
            QTest::keyClick(f->Edit1, Qt::Key_End);
            QTest::keyClick(f->Edit1, Qt::Key_Backspace);
            QCOMPARE(f->Edit1->text(), QString());
            // The cleared box shows every row again, so the welding row is made current directly
            // before choosing.
            QVERIFY(goTo(weld));
            f->Button2->click();
        });
        // OpenPick returns only when the window closes; Accepted means the choice was handed back.
        QCOMPARE(app().operationKindsListWindow->OpenPick(), int(QDialog::Accepted));
        QCOMPARE(operationPriceDialog->Edit2->text(), QString("Сварка"));
        QCOMPARE(operationPriceDialog->KindId, int(weld));
        // After a pick the window is put back to its browse layout.
        QVERIFY(app().operationKindsListWindow->Edit1->isHidden());
        QVERIFY(!app().operationKindsListWindow->Button2->isDefault());
        QVERIFY(!vidOper().isOpen());

        // the reserved kinds are not handed out
        for (const int reserved : {7777, 7778}) {
            onShow<OperationKindsListWindow>("TForm8", [&](OperationKindsListWindow* f) {
                QVERIFY(goTo(reserved));
                f->Button2->click();
                f->onRowActivated();
                QVERIFY(f->isVisible());
            });
            QCOMPARE(app().operationKindsListWindow->OpenPick(), int(QDialog::Rejected));
            QCOMPARE(operationPriceDialog->KindId, int(weld));
        }
    }

    // Each row gives the typed text, the expected error text (empty for success) and the name
    // expected in the table. The rows show that names are compared without regard to case and
    // after trimming blanks, that a reserved kind's name counts as taken, and that a saved name is
    // trimmed but keeps its apostrophes.
    void addKind_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << "   " << kAllFilled << QString();
        QTest::newRow("same name in other case") << "сВАРКА" << kDuplicate << QString();
        QTest::newRow("same name with blanks") << "  Гибка " << kDuplicate << QString();
        QTest::newRow("reserved name") << "ХОЗ. РАБОТЫ" << kDuplicate << QString();
        QTest::newRow("with apostrophes") << " Резка 'под углом' " << QString() << "Резка 'под углом'";
        QTest::newRow("new name") << "Правка" << QString() << "Правка";
    }
    void addKind()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        AppFixture fx;
        const qlonglong before = fx.db().count("select count(*) from accounts_dep.vid_oper");
        bool stillOpen = false;
        // Registered before the list is opened, because the list script below opens this dialog by
        // clicking Add.
        onShow<OperationKindEditDialog>("TForm9", [&](OperationKindEditDialog* f) {
            QCOMPARE(f->windowTitle(), QString("Заведение нового вида операций"));
            QCOMPARE(f->Tag, EditMode::Add);
            QCOMPARE(f->Edit1->text(), QString());
            QCOMPARE(f->focusWidget(), f->Edit1);
            QCOMPARE(f->GroupBox1->title(), QString("Вид операции"));
            f->Edit1->setText(typed);
            // Only one data row saves a screenshot.
            if (QTest::currentDataTag() == QByteArray("new name"))
                testing::saveScreenshot(f, "kind_edit");
            f->Button1->click();
            // Read after the click: an error keeps the dialog on screen, a save closes it.
            stillOpen = f->isVisible();
        });
        onShow<OperationKindsListWindow>("TForm8", [](OperationKindsListWindow* f) { f->Button1->click(); });
        app().operationKindsListWindow->OpenBrowse();
        // Counted after the list has closed, so the count includes whatever the dialog wrote.
        const qlonglong after = fx.db().count("select count(*) from accounts_dep.vid_oper");
        if (message.isEmpty()) {
            QCOMPARE(fx.messages().count(), 0);
            QVERIFY(!stillOpen);
            QCOMPARE(after, before + 1);
            // Exactly one row holds the trimmed name.
            QCOMPARE(fx.db().count("select count(*) from accounts_dep.vid_oper where vid = :v", {{"v", stored}}), 1);
        } else {
            // A single box, titled and marked as an error.
            QCOMPARE(fx.messages().texts(), QStringList{message});
            QCOMPARE(fx.messages().lastTitle(), QString("Ошибка"));
            QCOMPARE(fx.messages().boxes().last().icon, msg::Icon::Error);
            QVERIFY(stillOpen);
            QCOMPARE(after, before);
        }
    }

    // Changing a kind to its own name in another case is not a duplicate; another kind's name in
    // lower case is.
    void changeKind_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("own name in other case") << "СВАРКА" << QString();
        QTest::newRow("another kind's name") << "гибка" << kDuplicate;
        QTest::newRow("empty") << "" << kAllFilled;
        QTest::newRow("with an apostrophe") << "Сварка 'ТИГ'" << QString();
    }
    void changeKind()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        AppFixture fx;
        const qlonglong weld = kindId(fx.db(), "Сварка");
        onShow<OperationKindEditDialog>("TForm9", [&](OperationKindEditDialog* f) {
            QCOMPARE(f->windowTitle(), QString("Изменение данных вида операции"));
            QCOMPARE(f->Tag, EditMode::Change);
            QCOMPARE(f->Edit1->text(), QString("Сварка"));
            f->Edit1->setText(typed);
            f->Button1->click();
        });
        onShow<OperationKindsListWindow>("TForm8", [&](OperationKindsListWindow* f) {
            QVERIFY(goTo(weld));
            // recNo counts rows from 1 and model indexes count from 0, hence the minus one.
            const QRect cell = f->DBGrid1->visualRect(f->DBGrid1->model()->index(vidOper().recNo() - 1, 0));
            // A click and then a double click on the row open the change dialog.
            QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
        });
        app().operationKindsListWindow->OpenBrowse();
        // The edit dialog was shown exactly once.
        QCOMPARE(platform::shownLog().count("TForm9"), 1);
        const QString stored = fx.db().scalar("select vid from accounts_dep.vid_oper where id = :id", {{"id", weld}});
        if (message.isEmpty()) {
            QCOMPARE(fx.messages().count(), 0);
            // Saved exactly as typed, case and apostrophes included.
            QCOMPARE(stored, typed);
        } else {
            QCOMPARE(fx.messages().texts(), QStringList{message});
            // A refused change leaves the stored name as it was.
            QCOMPARE(stored, QString("Сварка"));
        }
    }

    void deleteKind()
    {
        AppFixture fx;
        TestDb& db = fx.db();
        // A kind that nothing refers to, so deleting it can succeed.
        const qlonglong spare = db.scalar("insert into accounts_dep.vid_oper (vid) values ('Правка') returning id").toLongLong();
        const qlonglong weld = kindId(db, "Сварка");
        // The reserved rows as id and name pairs, compared at the end to show they were left
        // alone.
        const QString reservedBefore = db.scalar("select string_agg(id || vid, ';' order by id) from accounts_dep.vid_oper where id in (7777, 7778)");

        // Answers to the delete questions, used in order: No for the first, Yes for the next two.
        fx.messages().answer(msg::No);
        fx.messages().answer(msg::Yes);
        fx.messages().answer(msg::Yes);
        onShow<OperationKindsListWindow>("TForm8", [&](OperationKindsListWindow* f) {
            // the reserved kinds: no question, nothing happens
            for (const int reserved : {7777, 7778}) {
                QVERIFY(goTo(reserved));
                // Delete and then Change on a reserved row ask nothing and open no dialog; the log
                // check after the window closes confirms that no edit dialog appeared.
                QTest::mouseClick(f->Button3, Qt::LeftButton);
                f->Button2->click();
            }
            QCOMPARE(fx.messages().count(), 0);
            QVERIFY(goTo(spare));
            QTest::mouseClick(f->Button3, Qt::LeftButton); // No
            // The spare row survives the answer No.
            QCOMPARE(db.count("select count(*) from accounts_dep.vid_oper where id = :id", {{"id", spare}}), 1);
            QTest::mouseClick(f->Button3, Qt::LeftButton); // Yes
            // Yes removes it, and afterwards it can no longer be located.
            QCOMPARE(db.count("select count(*) from accounts_dep.vid_oper where id = :id", {{"id", spare}}), 0);
            QVERIFY(!goTo(spare));
            // a kind priced operations refer to: the database refuses, the error is shown
            QVERIFY(goTo(weld));
            QTest::mouseClick(f->Button3, Qt::LeftButton); // Yes
        });
        app().operationKindsListWindow->OpenBrowse();
        QVERIFY(!platform::shownLog().contains("TForm9"));
        const QStringList texts = fx.messages().texts();
        // Three questions plus the error box.
        QCOMPARE(texts.size(), 4);
        QCOMPARE(texts.mid(0, 3), QStringList({"Удалить вид операции?", "Удалить вид операции?", "Удалить вид операции?"}));
        QCOMPARE(fx.messages().boxes()[0].title, QString("Удаление"));
        QCOMPARE(fx.messages().boxes()[0].icon, msg::Icon::Question);
        QCOMPARE(fx.messages().lastTitle(), QString("Ошибка"));
        QCOMPARE(fx.messages().boxes().last().icon, msg::Icon::Error);
        QCOMPARE(fx.messages().lastText(), QString("Запись нельзя удалить: на неё ссылаются другие данные. "
                                                   "Действие отменено, ничего не записано."));
        // The details hold the database's own error text.
        QVERIFY(fx.messages().boxes().last().details.contains("oper"));
        QCOMPARE(db.count("select count(*) from accounts_dep.vid_oper where id = :id", {{"id", weld}}), 1);
        // The reserved rows are unchanged by everything above.
        QCOMPARE(db.scalar("select string_agg(id || vid, ';' order by id) from accounts_dep.vid_oper where id in (7777, 7778)"),
                 reservedBefore);
    }
};

PW_TEST_MAIN(KindsListTest)
#include "kinds_list_test.moc"
