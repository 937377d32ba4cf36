/*
 * Drives the products directory window and its edit dialog against a fixture database, checking
 * the layout, prefix search, picking a product for the operation price dialog, adding and changing
 * products with their checks, and deleting a product together with its prices and log rows. Each
 * slot builds an AppFixture, registers onShow callbacks that act inside a window when it appears,
 * then opens the list with OpenBrowse or OpenPick; the callbacks run inside that call, so results
 * are asserted after it returns. The list and the test share the Izdel query through izdel(), so
 * moving its cursor here moves the window's current row. Message boxes are recorded by the
 * fixture, and answers queued beforehand are consumed in order by the Yes/No questions.
 */
#include "directory_ui_helpers.h"
#include "platform/data_grid.h"
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "windows/shell/all_windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using dirtest::onShow;
using dirtest::typeText;
using testing::AppFixture;
using testing::TestDb;

namespace {
// The texts below are compared exactly with the recorded boxes, so the trailing blanks in kAskLog
// and kAskDelete belong to the expected text.
const QString kAllFilled = QStringLiteral("Все поля должны быть заполнены!");
const QString kDuplicate = QStringLiteral("Такая марка изделия уже заведена!");
const QString kAskPrices = QStringLiteral("По изделию есть расценки они будут удалены!!!");
const QString kAskLog = QStringLiteral(
    "По изделию есть операции в текущем, предыдущем месяцах и ранее, они будут удалены. Удалить изделие? ");
const QString kAskDelete = QStringLiteral("Удалить изделие? ");

// Returned by reference: locate and recNo on it read and move the very cursor the open list window
// shows.
db::Query& izdel() { return app().sharedQueries->Izdel; }

// Finds a fixture product by its exact caption in the base table; the id is then used to move the
// list to that row.
qlonglong productId(TestDb& db, const QString& marka)
{
    return db.scalar("select id from cmn_gds_and_srv.gds_and_srv where s_caption = :m", {{"m", marka}}).toLongLong();
}

qlonglong groupId(TestDb& db, const QString& caption)
{
    return db.scalar("select id from cmn_classifier.item where s_caption = :c", {{"c", caption}}).toLongLong();
}

// Moves the list to a product, as a click on its row would.
bool goTo(qlonglong id)
{
    // An exact match on id, returning whether the row was found; callers wrap it in QVERIFY so a
    // missing product fails the test at once.
    return izdel().locate("id", QString::number(id), db::FilterTerm::Match::Equals);
}
} // namespace

// The products directory: browse and pick modes, search, the edit dialog with
// its checks, and the deletion of a product with its prices and log rows.
class ProductsListTest : public QObject {
    Q_OBJECT
private slots:
    void browseMode()
    {
        AppFixture fx;
        // Counted before opening so the grid can be checked to list every row of the base table in
        // browse mode, none filtered out.
        const qlonglong all = fx.db().count("select count(*) from cmn_gds_and_srv.gds_and_srv");
        // Set inside the callback; without it a window that never appeared would let every check
        // inside pass silently.
        bool shown = false;
        onShow<ProductsListWindow>("TForm3", [&](ProductsListWindow* f) {
            shown = true;
            QCOMPARE(f->windowTitle(), QString("Изделия (3)"));
            QCOMPARE(f->Tag, PickFor::Browse);
            QCOMPARE(f->Button2->text().remove('&'), QString("Изменить"));
            QVERIFY(!f->Button2->isDefault());
            QVERIFY(f->Button1->isDefault());
            QVERIFY(f->Button1->isVisible() && f->Button3->isVisible());
            QCOMPARE(f->Button1->text().remove('&'), QString("Добавить"));
            QCOMPARE(f->Button3->text().remove('&'), QString("Удалить"));
            QCOMPARE(f->Button4->text().remove('&'), QString("Выход"));
            QVERIFY(f->Edit1->isVisible());
            // The search box holds the focus on open, so typing filters at once.
            QCOMPARE(f->focusWidget(), f->Edit1);
            QCOMPARE(dirtest::columnTitles(f->DBGrid1),
                     QStringList({"Марка изделия", "Номенклатурная группа", "Коробки"}));
            // Fixed pixel widths of the three columns are checked one by one.
            QCOMPARE(f->DBGrid1->columnWidth(0), 315);
            QCOMPARE(f->DBGrid1->columnWidth(1), 162);
            QCOMPARE(f->DBGrid1->columnWidth(2), 67);
            QCOMPARE(f->DBGrid1->columns()[2].alignment, Qt::Alignment(Qt::AlignLeft));
            QCOMPARE(izdel().recordCount(), int(all));
            // read back through the products view: group caption beside the mark
            QVERIFY(izdel().locate("marka", "Кронштейн КР-60", db::FilterTerm::Match::Equals));
            // recNo is 1-based while grid rows are 0-based, hence the minus one.
            QCOMPARE(f->DBGrid1->cellText(izdel().recNo() - 1, "nom"), QString("Кронштейны"));
            // the box count: every row with the column's six decimals, the decimal comma
            QCOMPARE(f->DBGrid1->cellText(izdel().recNo() - 1, "massa"), QString("0,025000"));
            QVERIFY(izdel().locate("marka", "Балка БМ-200", db::FilterTerm::Match::Equals));
            QCOMPARE(f->DBGrid1->cellText(izdel().recNo() - 1, "massa"), QString("1,000000"));
            testing::saveScreenshot(f, "products_list");
        });
        app().productsListWindow->OpenBrowse();
        QVERIFY(shown);
        // Closing the window also closes the shared query.
        QVERIFY(!izdel().isOpen());
    }

    void pickModeSearchAndChoice()
    {
        AppFixture fx;
        // The doubled quote is SQL escaping; the stored mark is Д'Артаньян ДА-1, later used to
        // show the search treats a quote as plain text.
        fx.db().exec("insert into cmn_gds_and_srv.gds_and_srv (s_caption, s_description, id_msm_bs, massa, id_class_item) "
                     "select 'Д''Артаньян ДА-1', '', 6, 1, id from cmn_classifier.item where s_caption = 'Кронштейны'");
        const qlonglong all = fx.db().count("select count(*) from cmn_gds_and_srv.gds_and_srv");
        const qlonglong kr60 = productId(fx.db(), "Кронштейн КР-60");
        OperationPriceDialog* operationPriceDialog = app().operationPriceDialog;
        // Seeded with other values so the test can tell a real pick (both overwritten) from a
        // refused one (both left alone).
        operationPriceDialog->Edit1->setText("прежнее");
        operationPriceDialog->ProductId = 0;
        app().productsListWindow->Edit1->setText("Бал");

        onShow<ProductsListWindow>("TForm3", [&](ProductsListWindow* f) {
            // Pick mode: Button2 becomes the default "Выбрать" and the add and delete buttons are
            // hidden.
            QCOMPARE(f->Tag, PickFor::OperationPrice);
            QCOMPARE(f->Button2->text().remove('&'), QString("Выбрать"));
            QVERIFY(f->Button2->isDefault());
            QVERIFY(!f->Button1->isVisible() && !f->Button3->isVisible());
            QVERIFY(f->Edit1->isVisible());
            QCOMPARE(f->Edit1->text(), QString());
            QCOMPARE(f->focusWidget(), f->Edit1);
            QCOMPARE(izdel().recordCount(), int(all));

            // the beginning of the mark, in any letter case
            typeText(f->Edit1, "кронш");
            // Lower-case "кронш" matches the four fixture marks beginning with "Кронштейн".
            QCOMPARE(izdel().recordCount(), 4);
            testing::saveScreenshot(f, "products_pick");
            // a quote is only a character of the search text
            f->Edit1->clear();
            typeText(f->Edit1, "д'а");
            QCOMPARE(izdel().recordCount(), 1);
            QCOMPARE(izdel().field("marka").toString(), QString("Д'Артаньян ДА-1"));
            f->Edit1->clear();
            // "штейн" occurs inside those marks but not at their start, so nothing matches: the
            // search is on the beginning only.
            typeText(f->Edit1, "штейн");
            QCOMPARE(izdel().recordCount(), 0);
            f->Edit1->clear();
            // Clearing the box brings back the whole table.
            QCOMPARE(izdel().recordCount(), int(all));

            // Up and Down in the search box walk the list
            typeText(f->Edit1, "Кронштейн КР");
            // Two marks begin with "Кронштейн КР"; the cursor stands on the first and Down then Up
            // move it without touching the typed text.
            QCOMPARE(izdel().recordCount(), 2);
            QCOMPARE(izdel().recNo(), 1);
            QTest::keyClick(f->Edit1, Qt::Key_Down);
            QCOMPARE(izdel().recNo(), 2);
            QTest::keyClick(f->Edit1, Qt::Key_Up);
            QCOMPARE(izdel().recNo(), 1);
            QCOMPARE(f->Edit1->text(), QString("Кронштейн КР"));
            QVERIFY(goTo(kr60));
            f->Button2->click();
        });
        // Accepted means the pick went through, writing the mark into the dialog's Edit1 and the
        // id into ProductId.
        QCOMPARE(app().productsListWindow->OpenPick(), int(QDialog::Accepted));
        QCOMPARE(operationPriceDialog->Edit1->text(), QString("Кронштейн КР-60"));
        QCOMPARE(operationPriceDialog->ProductId, int(kr60));
        ProductsListWindow* productsListWindow = app().productsListWindow;
        QVERIFY(!productsListWindow->Button2->isDefault());
        // isHidden is only true for a widget hidden explicitly, so the closed pick window leaves
        // its search box hidden and Button2 no longer default.
        QVERIFY(productsListWindow->Edit1->isHidden());
        QVERIFY(!izdel().isOpen());

        // the reserved products are not handed out
        for (const int reserved : {7777, 7778}) {
            onShow<ProductsListWindow>("TForm3", [&](ProductsListWindow* f) {
                QVERIFY(goTo(reserved));
                f->Button2->click();
                f->onRowActivated();
                QVERIFY(f->isVisible());
            });
            QCOMPARE(productsListWindow->OpenPick(), int(QDialog::Rejected));
            QCOMPARE(operationPriceDialog->Edit1->text(), QString("Кронштейн КР-60"));
            QCOMPARE(operationPriceDialog->ProductId, int(kr60));
        }

        // browsing after a pick brings the search box back and the add and delete buttons
        onShow<ProductsListWindow>("TForm3", [&](ProductsListWindow* f) {
            QVERIFY(f->Edit1->isVisible());
            QVERIFY(f->Button1->isVisible() && f->Button3->isVisible());
            QCOMPARE(f->Button2->text().remove('&'), QString("Изменить"));
        });
        productsListWindow->OpenBrowse();
    }

    void addProduct()
    {
        AppFixture fx;
        const qlonglong brackets = groupId(fx.db(), "Кронштейны");
        // -1 cannot be a combo count, so a callback that never ran fails the comparison below.
        int offered = -1;
        onShow<ProductEditDialog>("TForm7", [&](ProductEditDialog* f) {
            QCOMPARE(f->windowTitle(), QString("Заведение нового изделия (7)"));
            QCOMPARE(f->Tag, EditMode::Add);
            QCOMPARE(f->Edit1->text(), QString());
            QCOMPARE(f->Edit2->text(), QString());
            offered = f->cb_item->count();
            f->Edit1->setText("  Скоба 'Ш-20' ");
            // value box: digits pass, a comma comes out as a point, the rest is swallowed
            typeText(f->Edit2, "1a,2-5");
            QCOMPARE(f->Edit2->text(), QString("1.25"));
            // Backspace removes the "5", then " 7" loses its blank and appends "7": "1.27".
            QTest::keyClick(f->Edit2, Qt::Key_Backspace);
            typeText(f->Edit2, " 7");
            QCOMPARE(f->Edit2->text(), QString("1.27"));
            // Delete still erases, also where the platform gives it the DEL character
            f->Edit2->setCursorPosition(1);
            // Cursor at 1 sits after "1", so Delete removes the point and leaves "127"; the event
            // text 0x7f must act as Delete, not be filtered as a typed character.
            QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
            QApplication::sendEvent(f->Edit2, &del);
            QCOMPARE(f->Edit2->text(), QString("127"));
            f->Edit2->setText("1.27");
            f->cb_item->setCurrentIndex(f->cb_item->findText("Кронштейны"));
            testing::saveScreenshot(f, "product_edit_add");
            f->Button1->click();
        });
        // "Добавить" opens the edit dialog, whose own callback runs inside this click.
        onShow<ProductsListWindow>("TForm3", [](ProductsListWindow* f) { f->Button1->click(); });
        app().productsListWindow->OpenBrowse();
        // groups in use only: the withdrawn group and the level-1 items are not offered
        QCOMPARE(offered, int(fx.db().count("select count(*) from cmn_classifier.item where id_level = 2 and b_excluded = 0")));
        // No box at all means the save passed every check.
        QCOMPARE(fx.messages().count(), 0);

        // Joined with the izdel view so the new row is read back as the list would show it, with
        // its mark and group caption.
        const db::Result r = fx.db().exec(
            "select g.s_caption, g.s_description, g.id_msm_bs, g.massa::text, g.id_class_item, i.marka, i.nom "
            "from cmn_gds_and_srv.gds_and_srv g join accounts_dep.izdel i on i.id = g.id "
            "where g.s_caption like 'Скоба%'");
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.value(0, "s_caption").toString(), QString("Скоба 'Ш-20'"));
        QCOMPARE(r.value(0, "marka").toString(), QString("Скоба 'Ш-20'"));
        QCOMPARE(r.value(0, "s_description").toString(), QString(""));
        // The dialog has no unit field; the saved row still gets 6.
        QCOMPARE(r.value(0, "id_msm_bs").toInt(), 6);
        // massa as text carries six decimals: the typed 1.27 is stored as 1.270000.
        QCOMPARE(r.value(0, "massa").toString(), QString("1.270000"));
        QCOMPARE(r.value(0, "id_class_item").toLongLong(), brackets);
        QCOMPARE(r.value(0, "nom").toString(), QString("Кронштейны"));

        // the group chosen last is proposed again
        QString proposed;
        // A second add only records what the group combo proposes, which comes from the previous
        // save.
        onShow<ProductEditDialog>("TForm7", [&](ProductEditDialog* f) { proposed = f->cb_item->currentText(); });
        onShow<ProductsListWindow>("TForm3", [](ProductsListWindow* f) { f->Button1->click(); });
        app().productsListWindow->OpenBrowse();
        QCOMPARE(proposed, QString("Кронштейны"));
    }

    // Each row gives a mark, a value, whether a group is chosen and the expected box; an empty
    // message means the save goes through, and "number" is a marker checked by prefix because the
    // full text also names the upper limit.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("chooseGroup");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty mark") << "   " << "1" << true << kAllFilled;
        QTest::newRow("empty value") << "Скоба С-1" << " " << true << kAllFilled;
        QTest::newRow("no group") << "Скоба С-1" << "1" << false << kAllFilled;
        // The duplicate check ignores letter case and surrounding blanks, so this matches the
        // existing "Кронштейн КР-40".
        QTest::newRow("same mark, other case and blanks") << "  кронштейн кр-40 " << "1" << true << kDuplicate;
        QTest::newRow("new mark") << "Кронштейн КР-80" << "2" << true << QString();
        // a text that is no number is refused before anything is written
        QTest::newRow("not a number") << "Кронштейн КР-80" << "1.2.3" << true << "number";
    }
    void saveChecks()
    {
        QFETCH(QString, mark);
        QFETCH(QString, value);
        QFETCH(bool, chooseGroup);
        QFETCH(QString, message);
        AppFixture fx;
        const qlonglong before = fx.db().count("select count(*) from cmn_gds_and_srv.gds_and_srv");
        bool stillOpen = false;
        onShow<ProductEditDialog>("TForm7", [&](ProductEditDialog* f) {
            f->Edit1->setText(mark);
            f->Edit2->setText(value);
            if (chooseGroup)
                f->cb_item->setCurrentIndex(0);
            QTest::mouseClick(f->Button1, Qt::LeftButton);
            // Read right after the click: a refused save keeps the dialog open, a successful one
            // closes it.
            stillOpen = f->isVisible();
        });
        onShow<ProductsListWindow>("TForm3", [](ProductsListWindow* f) { f->Button1->click(); });
        app().productsListWindow->OpenBrowse();
        const qlonglong after = fx.db().count("select count(*) from cmn_gds_and_srv.gds_and_srv");
        // Success: no box, dialog closed and exactly one new row.
        if (message.isEmpty()) {
            QCOMPARE(fx.messages().count(), 0);
            QVERIFY(!stillOpen);
            QCOMPARE(after, before + 1);
            return;
        }
        // Refusal: one error box titled "Ошибка", the dialog still open and the row count
        // unchanged.
        QCOMPARE(fx.messages().count(), 1);
        if (message == "number")
            QVERIFY(fx.messages().lastText().startsWith("Введите число от 0 до"));
        else
            QCOMPARE(fx.messages().lastText(), message);
        QCOMPARE(fx.messages().lastTitle(), QString("Ошибка"));
        QCOMPARE(fx.messages().boxes().last().icon, msg::Icon::Error);
        QVERIFY(stillOpen);
        QCOMPARE(after, before);
    }

    void changeProduct()
    {
        AppFixture fx;
        const qlonglong id = productId(fx.db(), "Профиль П-60х27");
        const qlonglong racks = groupId(fx.db(), "Стеллажи");
        int recBefore = 0;
        int recAfter = 0;
        onShow<ProductEditDialog>("TForm7", [&](ProductEditDialog* f) {
            QCOMPARE(f->windowTitle(), QString("Изменение данных изделия (7)"));
            QCOMPARE(f->Tag, EditMode::Change);
            QCOMPARE(f->Edit1->text(), QString("Профиль П-60х27"));
            // The stored 0.05 comes back into the dialog as "0.05", without the trailing zeros.
            QCOMPARE(f->Edit2->text(), QString("0.05"));
            QCOMPARE(f->cb_item->currentText(), QString("Профили"));
            testing::saveScreenshot(f, "product_edit_change");
            f->Edit1->setText("Профиль 'П-60х27' ");
            f->Edit2->clear();
            // The comma is typed and turned into a point, so the row gets 0.070000.
            typeText(f->Edit2, "0,07");
            f->cb_item->setCurrentIndex(f->cb_item->findText("Стеллажи"));
            f->Button1->click();
        });
        onShow<ProductsListWindow>("TForm3", [&](ProductsListWindow* f) {
            QVERIFY(goTo(id));
            recBefore = izdel().recNo();
            // a double click on the row opens the dialog as "Изменить" does
            const QRect cell = f->DBGrid1->visualRect(f->DBGrid1->model()->index(recBefore - 1, 0));
            QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
            recAfter = izdel().recNo();
        });
        app().productsListWindow->OpenBrowse();
        QCOMPARE(fx.messages().count(), 0);
        // Exactly one edit dialog was shown, so the double click opened it once.
        QCOMPARE(platform::shownLog().count("TForm7"), 1);
        QCOMPARE(recAfter, recBefore);
        const db::Result r = fx.db().exec(
            "select s_caption, massa::text, id_class_item, id_msm_bs, s_description from cmn_gds_and_srv.gds_and_srv where id = :id",
            {{"id", id}});
        QCOMPARE(r.value(0, "s_caption").toString(), QString("Профиль 'П-60х27'"));
        QCOMPARE(r.value(0, "massa").toString(), QString("0.070000"));
        QCOMPARE(r.value(0, "id_class_item").toLongLong(), racks);
        // The unit is not touched by a change.
        QCOMPARE(r.value(0, "id_msm_bs").toInt(), 6);
    }

    void changeDuplicates_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("message");
        // Its own mark in other case is accepted, since only other products count as duplicates;
        // another product's mark differing in case and blanks is refused.
        QTest::newRow("own mark in other case") << "КРОНШТЕЙН КР-40" << QString();
        QTest::newRow("another product's mark") << "кронштейн кр-60 " << kDuplicate;
    }
    void changeDuplicates()
    {
        QFETCH(QString, mark);
        QFETCH(QString, message);
        AppFixture fx;
        const qlonglong id = productId(fx.db(), "Кронштейн КР-40");
        onShow<ProductEditDialog>("TForm7", [&](ProductEditDialog* f) {
            f->Edit1->setText(mark);
            f->Button1->click();
        });
        onShow<ProductsListWindow>("TForm3", [&](ProductsListWindow* f) {
            QVERIFY(goTo(id));
            // In browse mode Button2 is "Изменить", opening the dialog for the current row.
            f->Button2->click();
        });
        app().productsListWindow->OpenBrowse();
        const QString stored = fx.db().scalar("select s_caption from cmn_gds_and_srv.gds_and_srv where id = :id", {{"id", id}});
        if (message.isEmpty()) {
            QCOMPARE(fx.messages().count(), 0);
            // Accepted marks are stored trimmed.
            QCOMPARE(stored, mark.trimmed());
        } else {
            QCOMPARE(fx.messages().texts(), QStringList{message});
            QCOMPARE(stored, QString("Кронштейн КР-40"));
        }
    }

    void reservedProductsUntouched()
    {
        AppFixture fx;
        // A concatenated snapshot of both reserved rows, compared after the window closes to show
        // nothing in them changed.
        const QString before = fx.db().scalar(
            "select string_agg(id || s_caption || massa || id_class_item, ';' order by id) from cmn_gds_and_srv.gds_and_srv where id in (7777, 7778)");
        onShow<ProductsListWindow>("TForm3", [&](ProductsListWindow* f) {
            // For each reserved id, "Изменить", row activation and "Удалить" are all tried; none
            // opens the dialog or shows a box.
            for (const int id : {7777, 7778}) {
                QVERIFY(goTo(id));
                f->Button2->click();
                f->onRowActivated();
                QTest::mouseClick(f->Button3, Qt::LeftButton);
            }
        });
        app().productsListWindow->OpenBrowse();
        QVERIFY(!platform::shownLog().contains("TForm7"));
        QCOMPARE(fx.messages().count(), 0);
        QCOMPARE(fx.db().scalar(
                     "select string_agg(id || s_caption || massa || id_class_item, ';' order by id) from cmn_gds_and_srv.gds_and_srv where id in (7777, 7778)"),
                 before);
    }

    void deleteProduct_data()
    {
        QTest::addColumn<bool>("prices");
        // "recent" writes a log row dated today, "1999" one dated 1999-12-31.
        QTest::addColumn<QString>("log"); // "", "recent" or "1999"
        // answers are queued Yes/No replies, consumed in the order the questions are asked.
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<bool>("productGone");
        QTest::addColumn<bool>("pricesGone");
        QTest::addColumn<bool>("logGone");
        const int Y = msg::Yes, N = msg::No;
        QTest::newRow("plain product, yes") << false << "" << QList<int>{Y} << QStringList{kAskDelete} << true << false << false;
        QTest::newRow("plain product, no") << false << "" << QList<int>{N} << QStringList{kAskDelete} << false << false << false;
        // With prices and a recent log the prices question comes first and the log question
        // replaces the plain delete question.
        QTest::newRow("prices and log, yes yes")
            << true << "recent" << QList<int>{Y, Y} << QStringList{kAskPrices, kAskLog} << true << true << true;
        // confirmed prices go even when the product then stays
        QTest::newRow("prices yes, log no: the prices go")
            << true << "recent" << QList<int>{Y, N} << QStringList{kAskPrices, kAskLog} << false << true << false;
        QTest::newRow("prices no, product yes: prices stay")
            << true << "" << QList<int>{N, Y} << QStringList{kAskPrices, kAskDelete} << true << false << false;
        QTest::newRow("prices yes, product no: the prices go")
            << true << "" << QList<int>{Y, N} << QStringList{kAskPrices, kAskDelete} << false << true << false;
        QTest::newRow("prices no, log no: nothing goes")
            << true << "recent" << QList<int>{N, N} << QStringList{kAskPrices, kAskLog} << false << false << false;
        // A log row from 1999 does not count as operations: the plain question is asked and the
        // product goes, while that log row itself stays.
        QTest::newRow("log of the last century is not counted")
            << false << "1999" << QList<int>{Y} << QStringList{kAskDelete} << true << false << false;
    }
    void deleteProduct()
    {
        QFETCH(bool, prices);
        QFETCH(QString, log);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, questions);
        QFETCH(bool, productGone);
        QFETCH(bool, pricesGone);
        QFETCH(bool, logGone);
        // The Schema kind starts from the schema with its service rows; the test then inserts its
        // own group, product and operation kind.
        AppFixture fx(TestDb::Kind::Schema);
        TestDb& db = fx.db();
        const qlonglong group = db.scalar("insert into cmn_classifier.item (s_caption, b_excluded) values ('Профили', 0) returning id").toLongLong();
        const qlonglong id = db.scalar("insert into cmn_gds_and_srv.gds_and_srv (s_caption, s_description, id_msm_bs, massa, id_class_item) "
                                       "values ('Профиль П-1', '', 6, 0.5, :g) returning id", {{"g", group}})
                                 .toLongLong();
        db.exec("insert into accounts_dep.vid_oper (id, vid) values (1, 'Резка')");
        if (prices) {
            // One oper row for the product with two norm rows under it.
            const qlonglong op = db.scalar("insert into accounts_dep.oper (vid, naimen, i_id, cena_new) values (1, 0, :i, 0) returning id", {{"i", id}}).toLongLong();
            db.exec("insert into accounts_dep.norm (o_id, norma, price) values (:o, 100, 2.5), (:o, 200, 2.0)", {{"o", op}});
        }
        if (!log.isEmpty())
            db.exec("insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, data, smena) values (1, :i, 1, 2.5, 10, :d, 1)",
                    {{"i", id}, {"d", log == "1999" ? QDate(1999, 12, 31) : QDate::currentDate()}});
        // Queued before the window opens, since the questions are asked inside the click below.
        for (int a : answers)
            fx.messages().answer(a);

        onShow<ProductsListWindow>("TForm3", [&](ProductsListWindow* f) {
            QVERIFY(goTo(id));
            f->Button3->click();
        });
        app().productsListWindow->OpenBrowse();

        // The questions must come exactly in this order and number.
        QCOMPARE(fx.messages().texts(), questions);
        for (const msg::Box& b : fx.messages().boxes()) {
            QCOMPARE(b.title, QString("Удаление"));
            QCOMPARE(b.icon, msg::Icon::Question);
            QCOMPARE(b.buttons, msg::Buttons::YesNo);
        }
        QCOMPARE(db.count("select count(*) from cmn_gds_and_srv.gds_and_srv where id = :i", {{"i", id}}) == 0, productGone);
        if (prices) {
            QCOMPARE(db.count("select count(*) from accounts_dep.oper where i_id = :i", {{"i", id}}) == 0, pricesGone);
            // Norms of the reserved operations are left out, so the two inserted here remain
            // exactly when the prices were kept.
            QCOMPARE(db.count("select count(*) from accounts_dep.norm where o_id not in (7777, 7778)") == 2, !pricesGone);
        }
        if (!log.isEmpty())
            QCOMPARE(db.count("select count(*) from accounts_dep.smena where i_id = :i", {{"i", id}}) == 0, logGone);
    }

    void refusedDeleteLeavesEverything()
    {
        // The database keeps its service rows: a refused product delete takes
        // back the log rows deleted before it.
        AppFixture fx(TestDb::Kind::Schema);
        TestDb& db = fx.db();
        // A log row for the product 7779 kept among the service rows, so deleting it is refused by
        // the database.
        db.exec("insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, data, smena) values (1, 7779, 7779, 0, 1, current_date, 1)");
        fx.messages().answer(msg::No); // keep the prices
        fx.messages().answer(msg::Yes); // delete with the log rows
        onShow<ProductsListWindow>("TForm3", [&](ProductsListWindow* f) {
            QVERIFY(goTo(7779));
            QTest::mouseClick(f->Button3, Qt::LeftButton);
        });
        app().productsListWindow->OpenBrowse();
        // Two questions plus one error box from the failed delete, whose text names the product.
        QCOMPARE(fx.messages().count(), 3);
        QCOMPARE(fx.messages().texts().mid(0, 2), (QStringList{kAskPrices, kAskLog}));
        QCOMPARE(fx.messages().lastTitle(), QString("Ошибка"));
        QVERIFY(fx.messages().lastText().contains("7779"));
        // The log row deleted before the product is back and the product itself stays.
        QCOMPARE(db.count("select count(*) from accounts_dep.smena where i_id = 7779"), 1);
        QCOMPARE(db.count("select count(*) from cmn_gds_and_srv.gds_and_srv where id = 7779"), 1);
        // No transaction is left open after the failure.
        QVERIFY(!app().sharedQueries->ADO_DB.transactionDepth());
    }
};

PW_TEST_MAIN(ProductsListTest)
#include "products_list_test.moc"
