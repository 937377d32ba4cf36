// Numbers typed, pasted (context menu, Shift+Insert) and dropped into the
// numeric boxes of the directories: the product's box count and the cells
// of the norms grid. Whatever way a text arrives, the box holds what can be
// a number, a refused text is told, and what is stored is what was shown.
#include "directory_ui_helpers.h"
#include "prices_fixture.h"

#include "platform/number_input.h"
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "windows/directories/norm_grid.h"
#include "windows/directories/norm_table.h"
#include "windows/shell/all_windows.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

using dirtest::onShow;
using testing::AppFixture;
using testing::TestDb;

namespace {

// Expected when the box is empty at save, for example after a refused paste has left it empty.
const QString kAllFilled = QStringLiteral("Все поля должны быть заполнены!");

// Puts text into a box the way a user would: "typed" key by key (an empty
// text: everything selected and Backspace), "pasted" from the context menu,
// "shift-insert", or "dropped" onto the box.
void input(QLineEdit* box, const QString& how, const QString& text)
{
    // A drop sends a drag-enter and then a drop straight to the box, without focusing it or
    // selecting its text.
    if (how == "dropped") {
        QMimeData data;
        data.setText(text);
        // A point just inside the box's left edge, at half its height.
        const QPointF at(2, box->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        return;
    }
    // A paste goes into the box that has the focus, in the active window.
    QApplication::setActiveWindow(box->window());
    // Everything is selected so typed or pasted text replaces the contents. A norm cell holding
    // 100 with 130 pasted becomes 130, not 100130.
    box->setFocus();
    box->selectAll();
    if (how == "typed") {
        // With all text selected, Backspace empties the box; typing an empty text then adds
        // nothing.
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        dirtest::typeText(box, text);
        return;
    }
    // Both paste paths read the same clipboard text.
    QGuiApplication::clipboard()->setText(text);
    if (how == "pasted")
        box->paste(); // what the context menu's "Paste" does
    else
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
}

// Builds the expected refusal message from a number rule, so the tests follow the wording the rule
// produces. The product's box uses a rule built here; a norms column uses NormTable::ruleOf.
QString msgFor(const QString& column)
{
    if (column == "boxes") {
        platform::NumberRule r;
        // Six decimals with a maximum of 999999999.999999: "0,0666667" (seven decimals) and
        // "1234567890" (ten whole digits) both break it.
        r.decimals = 6;
        r.maximum = 999999999.999999;
        return platform::numberMessage(r);
    }
    // Any column name other than norma or price means the prize column.
    const int c = column == "norma" ? NormTable::ColNorma : column == "price" ? NormTable::ColPrice : NormTable::ColPrize;
    return platform::numberMessage(NormTable::ruleOf(c));
}

} // namespace

// Each row opens a real dialog through its list window, puts the text in with input(), checks the
// shown text, saves, and then compares the messages and the stored value.
class DirectoryNumbersTest : public QObject {
    Q_OBJECT
private slots:
    // The product's box count ("Расценка" of the product dialog), saved as a
    // new product. stored: the massa written, empty when nothing is.
    void productBoxes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("stored");
        const QString bad = msgFor("boxes");
        // A typed comma is shown as a point; stored is massa's text with six decimals.
        QTest::newRow("typed comma") << "typed" << "12,5" << "12.5" << QStringList{} << "12.500000";
        QTest::newRow("pasted comma") << "pasted" << "12,5" << "12.5" << QStringList{} << "12.500000";
        QTest::newRow("shift-insert six decimals") << "shift-insert" << "0,066667" << "0.066667" << QStringList{} << "0.066667";
        QTest::newRow("dropped") << "dropped" << "3" << "3" << QStringList{} << "3.000000";
        QTest::newRow("pasted with blanks") << "pasted" << " 7 " << "7" << QStringList{} << "7.000000";
        // Keys that cannot make a number are dropped one at a time, so the rest of the text stays.
        QTest::newRow("typed minus swallowed") << "typed" << "-1" << "1" << QStringList{} << "1.000000";
        QTest::newRow("typed second point swallowed") << "typed" << "1.2.3" << "1.23" << QStringList{} << "1.230000";
        // A refused paste leaves the box empty, so the number message is followed by kAllFilled
        // and no product is saved.
        QTest::newRow("pasted NaN") << "pasted" << "NaN" << "" << QStringList{bad, kAllFilled} << "";
        QTest::newRow("pasted minus") << "pasted" << "-1" << "" << QStringList{bad, kAllFilled} << "";
        QTest::newRow("pasted two points") << "pasted" << "1.2.3" << "" << QStringList{bad, kAllFilled} << "";
        QTest::newRow("dropped letters") << "dropped" << "abc" << "" << QStringList{bad, kAllFilled} << "";
        // A text that passes the character filter stays shown but is refused at save with only the
        // number message, and no row is written.
        QTest::newRow("pasted seven decimals") << "pasted" << "0,0666667" << "0.0666667" << QStringList{bad} << "";
        QTest::newRow("shift-insert ten digits") << "shift-insert" << "1234567890" << "1234567890" << QStringList{bad} << "";
    }
    void productBoxes()
    {
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QStringList, messages);
        QFETCH(QString, stored);
        AppFixture fx(TestDb::Kind::Schema);
        TestDb& db = fx.db();
        const qlonglong group = db.scalar("insert into cmn_classifier.item (s_caption, b_excluded) values ('Балки', 0) returning id").toLongLong();
        bool shownDialog = false;
        onShow<ProductEditDialog>("TForm7", [&](ProductEditDialog* f) {
            shownDialog = true;
            f->Edit1->setText("Балка Б-1");
            // Sets the group directly rather than through the combo.
            f->setItemKey(group);
            input(f->Edit2, how, text);
            // Checked before saving: what the box holds once the text has arrived.
            QCOMPARE(f->Edit2->text(), shown);
            f->Button1->click();
        });
        // Button1 of the product list opens the dialog for a new product.
        onShow<ProductsListWindow>("TForm3", [&](ProductsListWindow* f) { f->Button1->click(); });
        app().productsListWindow->OpenBrowse();
        QVERIFY(shownDialog);
        QCOMPARE(fx.messages().texts(), messages);
        // coalesce gives an empty text when no product was saved, matching an empty stored value.
        QCOMPARE(db.scalar("select coalesce(max(massa)::text, '') from cmn_gds_and_srv.gds_and_srv where s_caption = 'Балка Б-1'"),
                 stored);
    }

    // A cell of the norms grid (first norm: 100 / 5 / 10), edited and saved
    // with "Сохранить". stored: the column's value after the save.
    void normCells_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("stored");
        const QString norma = msgFor("norma"), price = msgFor("price"), prize = msgFor("prize");
        QTest::newRow("norma typed") << "norma" << "typed" << "125" << "125" << QStringList{} << "125";
        QTest::newRow("norma pasted") << "norma" << "pasted" << "130" << "130" << QStringList{} << "130";
        // 2147483648 is one past the largest 32-bit int: shown as typed, refused, and 100 is kept.
        QTest::newRow("norma above int") << "norma" << "typed" << "2147483648" << "2147483648" << QStringList{norma} << "100";
        // Unlike the product's box, the grid cell keeps the comma in what it shows.
        QTest::newRow("norma fraction") << "norma" << "typed" << "12,5" << "12,5" << QStringList{norma} << "100";
        QTest::newRow("norma pasted letters") << "norma" << "pasted" << "abc" << "100" << QStringList{norma} << "100";
        QTest::newRow("norma shift-insert minus") << "norma" << "shift-insert" << "-5" << "100" << QStringList{norma} << "100";
        QTest::newRow("norma emptied") << "norma" << "typed" << "" << "" << QStringList{kAllFilled} << "100";
        // The comma is read as a decimal point on save: 12,5 is stored as 12.5.
        QTest::newRow("price comma") << "price" << "typed" << "12,5" << "12,5" << QStringList{} << "12.5";
        QTest::newRow("price point pasted") << "price" << "pasted" << "2.125" << "2.125" << QStringList{} << "2.125";
        QTest::newRow("price four decimals") << "price" << "shift-insert" << "1,2346" << "1,2346" << QStringList{} << "1.2346";
        // Four decimals pass, five are refused, so the price keeps 5.
        QTest::newRow("price five decimals") << "price" << "pasted" << "1,23456" << "1,23456" << QStringList{price} << "5";
        QTest::newRow("price 13 digits") << "price" << "typed" << "1234567890123" << "1234567890123" << QStringList{price} << "5";
        QTest::newRow("price emptied") << "price" << "typed" << "" << "" << QStringList{kAllFilled} << "5";
        QTest::newRow("prize pasted") << "prize" << "pasted" << "15" << "15" << QStringList{} << "15";
        // 1001 is refused and the prize keeps its 10.
        QTest::newRow("prize above range") << "prize" << "typed" << "1001" << "1001" << QStringList{prize} << "10";
    }
    void normCells()
    {
        QFETCH(QString, column);
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QStringList, messages);
        QFETCH(QString, stored);
        AppFixture fx(TestDb::Kind::Schema);
        prices_fixture::insert(fx.db());
        const int col = column == "norma" ? NormTable::ColNorma : column == "price" ? NormTable::ColPrice : NormTable::ColPrize;
        // Reads the column as text from the norm with the lowest id of that operation, the row the
        // grid shows first.
        const QString firstNorm = QString("select %1::text from accounts_dep.norm where id = "
                                          "(select min(id) from accounts_dep.norm where o_id = %2)")
                                      .arg(column == "norma" ? "norma" : column, QString::number(prices_fixture::kOpTwoNorms));
        bool shownDialog = false;
        onShow<NormsDialog>("TForm22", [&](NormsDialog* f) {
            shownDialog = true;
            // Row 0 of the grid's model is taken to be that first norm.
            const QModelIndex idx = f->norm.index(0, col);
            f->DBGrid1->setCurrentIndex(idx);
            // The cell editor is an index widget, and the test needs it to be a QLineEdit.
            f->DBGrid1->edit(idx);
            auto* editor = qobject_cast<QLineEdit*>(f->DBGrid1->indexWidget(idx));
            QVERIFY(editor);
            input(editor, how, text);
            QCOMPARE(editor->text(), shown);
            // Tab hands the text over, refused or not, and leaves the editor.
            QTest::keyClick(editor, Qt::Key_Tab);
            // Tab has closed the editor, so the cell now holds whatever was handed over.
            QVERIFY(!f->DBGrid1->indexWidget(idx));
            // The cell's text is read before the save, to compare it with the database afterwards
            // once commas are turned into points.
            QString cellText = f->norm.data(idx, Qt::DisplayRole).toString();
            // Saves the grid and closes the dialog.
            f->Button1->click();
            QVERIFY(!f->isVisible());
            // what the grid showed is what went to the database
            QCOMPARE(cellText.replace(',', '.').toDouble(), stored.toDouble());
        });
        onShow<PriceListWindow>("TForm4", [&](PriceListWindow* f) {
            // Places the price list on the operation with two norms.
            QVERIFY(app().sharedQueries->Oper.locate("id", QString::number(prices_fixture::kOpTwoNorms), db::FilterTerm::Match::Equals));
            // The norms dialog is reached through onRowActivated with CheckBox1 ticked, and the
            // box is cleared again afterwards.
            f->CheckBox1->setChecked(true);
            f->onRowActivated();
            f->CheckBox1->setChecked(false);
        });
        app().priceListWindow->OpenBrowse();
        QVERIFY(shownDialog);
        // Accepted entries must produce no message at all.
        QCOMPARE(fx.messages().texts(), messages);
        // The stored text is compared exactly, for example "12.5" for a price or "125" for a norm.
        QCOMPARE(fx.db().scalar(firstNorm), stored);
    }
};

PW_TEST_MAIN(DirectoryNumbersTest)
#include "directory_numbers_test.moc"
