/*
 * Drives the nomenclature groups list window and its edit dialog through scripted modal runs. Each
 * test registers scripts by window class name with dirtest::onShow, then opens the application's
 * shared list window in browse or pick mode. Inside the scripts it checks the layout, the search
 * and the list's query. The edit dialog runs nested inside the list's script when a list button
 * opens it, so its script is registered before the list is opened. After each run the tests check
 * database rows, the message boxes shown, and that the list restored its layout and closed its
 * query.
 */
#include "directory_ui_helpers.h"
#include "platform/data_grid.h"
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "windows/shell/all_windows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using dirtest::onShow;
using dirtest::typeText;
using testing::AppFixture;
using testing::TestDb;

namespace {
// These are the three texts deleteGroup expects: two refusals for a group in use, and the
// confirmation question.
const QString kHasProducts = QStringLiteral("В номенклатурной группе есть изделия.");
const QString kHasWork = QStringLiteral("В номенклатурной группе есть операции.");
const QString kAskDelete = QStringLiteral("Удалить позицию из списка?");

// Returns the list window's query on the shared instance, which keeps its state between tests. Its
// record numbers start at 1.
db::Query& items() { return app().nomenclatureGroupsListWindow->item; }

qlonglong groupId(TestDb& db, const QString& caption)
{
    return db.scalar("select id from cmn_classifier.item where s_caption = :c", {{"c", caption}}).toLongLong();
}

bool goTo(qlonglong id)
{
    // Looks for an exact id. It returns false when no row matches, and the tests wrap it in
    // QVERIFY.
    return items().locate("id", QString::number(id), db::FilterTerm::Match::Equals);
}
} // namespace

// The nomenclature groups directory: browse and pick modes, search, the edit
// dialog and the deletes refused while a group is in use.
class GroupsListTest : public QObject {
    Q_OBJECT
private slots:
    void browseMode()
    {
        AppFixture fx;
        // Counts every level-2 classifier item, excluded or not, because browse mode lists them
        // all.
        const qlonglong all = fx.db().count("select count(*) from cmn_classifier.item where id_level = 2");
        bool shown = false;
        onShow<NomenclatureGroupsListWindow>("TForm26", [&](NomenclatureGroupsListWindow* f) {
            shown = true;
            QCOMPARE(f->windowTitle(), QString("Номенклатура (26)"));
            QCOMPARE(f->Tag, PickFor::Browse);
            QCOMPARE(f->width(), 585);
            QCOMPARE(f->minimumSize(), f->maximumSize());
            QCOMPARE(dirtest::columnTitles(f->DBGrid1), QStringList({"Наименование", "Не используется"}));
            QVERIFY(!f->DBGrid1->isColumnHidden(1));
            QCOMPARE(f->Button3->text().remove('&'), QString("Изменить"));
            QCOMPARE(f->Button2->text().remove('&'), QString("Добавить"));
            QCOMPARE(f->Button1->text().remove('&'), QString("Удалить"));
            QCOMPARE(f->Button4->text().remove('&'), QString("Выход"));
            QVERIFY(f->Button1->isVisible() && f->Button2->isVisible() && f->Edit1->isVisible());
            QCOMPARE(items().recordCount(), int(all));
            // "V" marks the group not in use
            QVERIFY(goTo(groupId(fx.db(), "Снято с производства")));
            // Grid rows count from 0 while recNo counts from 1, hence recNo() - 1.
            QCOMPARE(f->DBGrid1->cellText(items().recNo() - 1, "s_excl"), QString("V"));
            QVERIFY(goTo(groupId(fx.db(), "Профили")));
            QCOMPARE(f->DBGrid1->cellText(items().recNo() - 1, "s_excl"), QString());
            testing::saveScreenshot(f, "groups_list");
        });
        app().nomenclatureGroupsListWindow->OpenBrowse();
        QVERIFY(shown);
        // Closing the window also closes its query.
        QVERIFY(!items().isOpen());
    }

    void pickModeSearchAndChoice()
    {
        AppFixture fx;
        TestDb& db = fx.db();
        // Trailing blanks on the caption check that a pick copies the caption verbatim into Edit2.
        db.exec("update cmn_classifier.item set s_caption = 'Профили  ' where s_caption = 'Профили'");
        const qlonglong profiles = groupId(db, "Профили  ");
        const qlonglong all = db.count("select count(*) from cmn_classifier.item where id_level = 2");
        const qlonglong inUse = db.count("select count(*) from cmn_classifier.item where id_level = 2 and b_excluded = 0");
        WorkEntryDialog* workEntryDialog = app().workEntryDialog;
        // Edit2 and GroupId start with values that a successful pick must overwrite.
        workEntryDialog->Edit2->setText("прежняя");
        workEntryDialog->GroupId = 0;
        // This leftover search must be cleared by pick mode, as the check on Edit1 inside the
        // script confirms.
        app().nomenclatureGroupsListWindow->Edit1->setText("Кр"); // left from browsing
        onShow<NomenclatureGroupsListWindow>("TForm26", [&](NomenclatureGroupsListWindow* f) {
            QCOMPARE(f->Tag, PickFor::WorkEntry);
            QCOMPARE(f->width(), 460);
            QVERIFY(f->DBGrid1->isColumnHidden(1));
            QCOMPARE(f->Button3->text().remove('&'), QString("Выбрать"));
            QVERIFY(!f->Button1->isVisible() && !f->Button2->isVisible());
            QCOMPARE(f->Edit1->text(), QString());
            // only the groups in use
            QCOMPARE(items().recordCount(), int(inUse));
            QVERIFY(!items().locate("s_caption", "Снято с производства", db::FilterTerm::Match::Equals));
            testing::saveScreenshot(f, "groups_pick");
            // a search shows matching groups whether in use or not
            typeText(f->Edit1, "сн");
            QCOMPARE(items().recordCount(), 1);
            QCOMPARE(items().field("s_caption").toString(), QString("Снято с производства"));
            f->Edit1->clear();
            QCOMPARE(items().recordCount(), int(all));
            // A quote in the search matches nothing and raises no database message.
            typeText(f->Edit1, "п'");
            QCOMPARE(items().recordCount(), 0);
            QCOMPARE(fx.messages().count(), 0);
            // Two Backspaces remove both typed characters, so only "К" filters next.
            QTest::keyClick(f->Edit1, Qt::Key_Backspace);
            QTest::keyClick(f->Edit1, Qt::Key_Backspace);
            typeText(f->Edit1, "К");
            QCOMPARE(items().recordCount(), 2); // Корпуса шкафов, Кронштейны
            // Down and Up in the search box move the list's current record. Home stays with the
            // edit box and moves its cursor.
            QTest::keyClick(f->Edit1, Qt::Key_Down);
            QCOMPARE(items().field("s_caption").toString(), QString("Кронштейны"));
            QTest::keyClick(f->Edit1, Qt::Key_Up);
            QCOMPARE(items().field("s_caption").toString(), QString("Корпуса шкафов"));
            QTest::keyClick(f->Edit1, Qt::Key_Home);
            QCOMPARE(f->Edit1->cursorPosition(), 0);
            f->Edit1->clear();
            QVERIFY(goTo(profiles));
            // Button3 ("Выбрать") accepts the dialog. onShow passes the dialog's result back, so
            // OpenPick returns Accepted.
            f->Button3->click();
        });
        QCOMPARE(app().nomenclatureGroupsListWindow->OpenPick(), int(QDialog::Accepted));
        QCOMPARE(workEntryDialog->GroupId, qlonglong(profiles));
        QCOMPARE(workEntryDialog->Edit2->text(), QString("Профили  "));
        NomenclatureGroupsListWindow* nomenclatureGroupsListWindow = app().nomenclatureGroupsListWindow;
        // After the pick the window is back in browse layout, with buttons shown, column 1
        // visible, width 585, no filter and an empty search.
        QVERIFY(!nomenclatureGroupsListWindow->Button1->isHidden() && !nomenclatureGroupsListWindow->Button2->isHidden());
        QVERIFY(!nomenclatureGroupsListWindow->DBGrid1->isColumnHidden(1));
        QCOMPARE(nomenclatureGroupsListWindow->width(), 585);
        QVERIFY(!items().filtered());
        QVERIFY(!items().isOpen());
        QCOMPARE(nomenclatureGroupsListWindow->Edit1->text(), QString());
    }

    void addAndChange()
    {
        AppFixture fx;
        TestDb& db = fx.db();
        const qlonglong withdrawn = groupId(db, "Снято с производства");
        // change the withdrawn group: name and box come from its row
        onShow<NomenclatureGroupEditDialog>("TForm29", [&](NomenclatureGroupEditDialog* f) {
            QCOMPARE(f->windowTitle(), QString("Ведение групп (29)"));
            QCOMPARE(f->GroupBox1->title(), QString("Номенклатурная группа"));
            QCOMPARE(f->Tag, EditMode::Change);
            QCOMPARE(f->Edit1->text(), QString("Снято с производства"));
            QVERIFY(f->CheckBox1->isChecked());
            testing::saveScreenshot(f, "group_edit_change");
            // Blanks around the name are trimmed on save, and the embedded quotes are kept. The
            // box stays checked, so b_excluded remains 1.
            f->Edit1->setText(" Архив 'старые' ");
            f->Button1->click();
        });
        onShow<NomenclatureGroupsListWindow>("TForm26", [&](NomenclatureGroupsListWindow* f) {
            QVERIFY(goTo(withdrawn));
            f->Button3->click();
        });
        app().nomenclatureGroupsListWindow->OpenBrowse();
        QCOMPARE(db.scalar("select s_caption from cmn_classifier.item where id = :id", {{"id", withdrawn}}),
                 QString("Архив 'старые'"));
        QCOMPARE(db.scalar("select b_excluded from cmn_classifier.item where id = :id", {{"id", withdrawn}}).toInt(), 1);

        // adding right after: the box keeps its last state; the new group is a level-2 item
        bool proposedChecked = false;
        int recBefore = 0;
        int recAfter = 0;
        onShow<NomenclatureGroupEditDialog>("TForm29", [&](NomenclatureGroupEditDialog* f) {
            QCOMPARE(f->Tag, EditMode::Add);
            QCOMPARE(f->Edit1->text(), QString());
            // The box keeps its last state, still checked from the change above.
            proposedChecked = f->CheckBox1->isChecked();
            f->Edit1->setText("Щиты 'ЩР'");
            f->CheckBox1->setChecked(false);
            f->Button1->click();
        });
        onShow<NomenclatureGroupsListWindow>("TForm26", [&](NomenclatureGroupsListWindow* f) {
            // Record 3 is set before adding and compared afterwards, showing that an add leaves
            // the list's position unchanged.
            items().setRecNo(3);
            recBefore = items().recNo();
            f->Button2->click();
            recAfter = items().recNo();
        });
        app().nomenclatureGroupsListWindow->OpenBrowse();
        QVERIFY(proposedChecked);
        QCOMPARE(recAfter, recBefore);
        // Exactly one new row exists: the name with its quotes, not excluded, at level 2.
        const db::Result r = db.exec("select s_caption, b_excluded, id_level, id_classifier, id_parent from cmn_classifier.item where s_caption like 'Щиты%'");
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.value(0, "s_caption").toString(), QString("Щиты 'ЩР'"));
        QCOMPARE(r.value(0, "b_excluded").toInt(), 0);
        QCOMPARE(r.value(0, "id_level").toInt(), 2);

        // a name of blanks is refused, the dialog stays open
        bool stayed = false;
        onShow<NomenclatureGroupEditDialog>("TForm29", [&](NomenclatureGroupEditDialog* f) {
            // A name of blanks counts as empty. The dialog shows the error and stays visible, no
            // row is written, and the run ends as Rejected once the script returns.
            f->Edit1->setText("   ");
            f->Button1->click();
            stayed = f->isVisible();
        });
        onShow<NomenclatureGroupsListWindow>("TForm26", [](NomenclatureGroupsListWindow* f) { f->Button2->click(); });
        app().nomenclatureGroupsListWindow->OpenBrowse();
        QVERIFY(stayed);
        QCOMPARE(db.count("select count(*) from cmn_classifier.item where id_level = 2 and trim(s_caption) = ''"), 0);
        QCOMPARE(fx.messages().texts(), QStringList{"Все поля должны быть заполнены!"});
        QCOMPARE(fx.messages().lastTitle(), QString("Ошибка"));

        // Nothing is clicked, so the dialog closes as Rejected after the screenshot.
        onShow<NomenclatureGroupEditDialog>("TForm29", [&](NomenclatureGroupEditDialog* f) { testing::saveScreenshot(f, "group_edit_add"); });
        onShow<NomenclatureGroupsListWindow>("TForm26", [](NomenclatureGroupsListWindow* f) { f->Button2->click(); });
        app().nomenclatureGroupsListWindow->OpenBrowse();
    }

    void deleteGroup_data()
    {
        // "uses" selects what is attached to the group: "product" adds a product row, "work" a
        // work line, and empty attaches nothing. "answer" is preset for the question box,
        // "message" is the only text expected, and "gone" says whether the group row must be
        // deleted.
        QTest::addColumn<QString>("uses"); // what refers to the group
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("gone");
        QTest::newRow("products") << "product" << int(msg::Yes) << kHasProducts << false;
        QTest::newRow("hour-paid work") << "work" << int(msg::Yes) << kHasWork << false;
        QTest::newRow("unused, yes") << "" << int(msg::Yes) << kAskDelete << true;
        QTest::newRow("unused, no") << "" << int(msg::No) << kAskDelete << false;
    }
    void deleteGroup()
    {
        QFETCH(QString, uses);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(bool, gone);
        AppFixture fx(TestDb::Kind::Schema);
        TestDb& db = fx.db();
        // The schema database holds only these three groups, with Профили among them.
        db.exec("insert into cmn_classifier.item (s_caption, b_excluded) values ('Балки', 0), ('Профили', 0), ('Стойки', 0)");
        const qlonglong id = groupId(db, "Профили");
        if (uses == "product")
            db.exec("insert into cmn_gds_and_srv.gds_and_srv (s_caption, s_description, id_msm_bs, massa, id_class_item) "
                    "values ('Профиль П-1', '', 6, 1, :g)", {{"g", id}});
        if (uses == "work")
            db.exec("insert into accounts_dep.fatigue (id_nom, id_o, id_p, d_date, cnt, price) values (:g, 7777, 1, current_date, 8, 150)",
                    {{"g", id}});
        // Sets the reply for the next question box before the list is opened.
        fx.messages().answer(answer);
        int recAfter = 0;
        onShow<NomenclatureGroupsListWindow>("TForm26", [&](NomenclatureGroupsListWindow* f) {
            QVERIFY(goTo(id));
            f->Button1->click();
            recAfter = items().recNo();
        });
        app().nomenclatureGroupsListWindow->OpenBrowse();
        QCOMPARE(fx.messages().texts(), QStringList{message});
        QCOMPARE(fx.messages().lastTitle(), QString("Удаление"));
        // The confirmation gets the question icon and both refusals the error icon. The row
        // disappears only in the "unused, yes" case. With either answer the reloaded list stays on
        // row 2.
        QCOMPARE(fx.messages().boxes().last().icon, message == kAskDelete ? msg::Icon::Question : msg::Icon::Error);
        QCOMPARE(db.count("select count(*) from cmn_classifier.item where id = :id", {{"id", id}}) == 0, gone);
        // the list stays on the same row number after it is reloaded
        if (message == kAskDelete)
            QCOMPARE(recAfter, 2);
    }
};

PW_TEST_MAIN(GroupsListTest)
#include "groups_list_test.moc"
