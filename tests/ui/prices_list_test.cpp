// The price list window: what it lists, the search, the selection for a
// position with its day and shift factors, the reserved rows, deletion and
// the export into the spreadsheet.
#include "support/env_override.h"
#include "prices_fixture.h"

#include "platform/data_grid.h"
#include "platform/modal.h"
#include "spreadsheet/spreadsheet_session.h"
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "support/xlsx_reader.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"
#include "windows/shell/main_window.h"
#include "windows/directories/norms_dialog.h"
#include "windows/directories/operation_price_dialog.h"
#include "windows/entry/position_dialog.h"
#include "windows/directories/price_list_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace prices_fixture;
using testing::AppFixture;
using testing::TestDb;

namespace {

// Shows the price list from the main menu and runs body while it is open.
void browse(const std::function<void(PriceListWindow*)>& body)
{
    platform::setModalScript(QStringLiteral("TForm4"), [body](QDialog* d) {
        auto* f = static_cast<PriceListWindow*>(d);
        body(f);
        return f->isVisible() ? int(QDialog::Rejected) : f->result();
    });
    app().priceListWindow->OpenBrowse();
}

// Opens the list for the position dialog and runs body while it is open.
bool select(int operationId, const std::function<void(PriceListWindow*)>& body)
{
    platform::setModalScript(QStringLiteral("TForm4"), [body](QDialog* d) {
        auto* f = static_cast<PriceListWindow*>(d);
        body(f);
        return f->isVisible() ? int(QDialog::Rejected) : f->result();
    });
    return app().priceListWindow->OpenSelect(operationId);
}

db::Query& oper()
{
    return app().sharedQueries->Oper;
}

// Ids of the rows the list shows, in order.
QList<int> shownIds()
{
    QList<int> ids;
    for (int r = 0; r < oper().recordCount(); ++r)
        ids << oper().value(r, QStringLiteral("id")).toInt();
    return ids;
}

// Grid row of an operation; -1 when not shown.
int rowOf(int id)
{
    return int(shownIds().indexOf(id));
}

void goTo(int id)
{
    QVERIFY2(oper().locate(QStringLiteral("id"), QString::number(id), db::FilterTerm::Match::Equals),
             qPrintable(QString::number(id)));
}

// Sets an environment variable for the life of the object.
using EnvOverride = testing::EnvOverride;

} // namespace

class PricesListTest : public QObject {
    Q_OBJECT

private slots:
    // Only operations with norms and with a product in a group are listed;
    // the price is the lowest norm price and the count that of the norms.
    void listShowsPricedOperations()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        browse([](PriceListWindow* f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Цены (4)"));
            const QList<int> ids = shownIds();
            QVERIFY(ids.contains(kOpTwoNorms));
            QVERIFY(ids.contains(kOpKr200));
            QVERIFY(ids.contains(kOpQuoted));
            QVERIFY(!ids.contains(kOpNoNorms));
            QVERIFY(!ids.contains(kOpNoGroup));

            const int row = rowOf(kOpTwoNorms);
            QCOMPARE(f->DBGrid1->cellText(row, QStringLiteral("marka")), QStringLiteral("КР-100"));
            QCOMPARE(f->DBGrid1->cellText(row, QStringLiteral("s_caption")), QStringLiteral("Кронштейны"));
            QCOMPARE(f->DBGrid1->cellText(row, QStringLiteral("vid")), QStringLiteral("Гибка"));
            QCOMPARE(f->DBGrid1->cellText(row, QStringLiteral("cena")), QStringLiteral("4,5000"));
            QCOMPARE(f->DBGrid1->cellText(row, QStringLiteral("nmn")), QStringLiteral("Готовая продукция"));
            QCOMPARE(f->DBGrid1->cellText(row, QStringLiteral("norma")), QStringLiteral("2"));
            QCOMPARE(f->DBGrid1->cellText(rowOf(kOpQuoted), QStringLiteral("nmn")), QStringLiteral("Заготовки"));

            const QStringList titles = {"Марка", "Ном. гр. ", "Опреция", "Цена (min)", "Вид", "Нормы (шт.)"};
            for (int c = 0; c < titles.size(); ++c)
                QCOMPARE(f->DBGrid1->model()->headerData(c, Qt::Horizontal).toString(), titles[c]);
            for (const char* hidden : {"id", "i_id", "oper_vid"})
                QVERIFY(f->DBGrid1->isColumnHidden(f->DBGrid1->columnOf(QString::fromLatin1(hidden))));
            QVERIFY(f->Button1->isVisible() && f->Button3->isVisible());
            QVERIFY(f->Button1->isDefault() && !f->Button2->isDefault());
            QCOMPARE(f->Button2->text().remove('&'), QStringLiteral("Изменить"));
        });
        QVERIFY(!oper().isOpen());
    }

    // The search keeps rows whose mark contains the text, in any case; a
    // quote is just a character; no match empties the list; blanks or an
    // empty box show everything.
    void searchByMark_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("part of the mark") << "-100" << QList<int>{kOpTwoNorms};
        QTest::newRow("other case") << "кр-" << QList<int>{kOpTwoNorms, kOpKr200};
        QTest::newRow("quote") << "O'B" << QList<int>{kOpQuoted};
        QTest::newRow("quote and SQL") << "' or '1'='1" << QList<int>{};
        QTest::newRow("no match") << "zzz" << QList<int>{};
    }
    void searchByMark()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, expected);
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        browse([&](PriceListWindow* f) {
            const int all = oper().recordCount();
            type(f->Edit1, text);
            QCOMPARE(f->Edit1->text(), text);
            QList<int> ids = shownIds();
            std::sort(ids.begin(), ids.end());
            QCOMPARE(ids, expected);
            QCOMPARE(f->DBGrid1->model()->rowCount(), expected.size());

            f->Edit1->setText(QStringLiteral("   "));
            QCOMPARE(oper().recordCount(), all);
            f->Edit1->setText(text);
            f->Edit1->clear();
            QCOMPARE(oper().recordCount(), all);
        });
        QVERIFY(fx.messages().boxes().isEmpty());
    }

    // Up and Down in the search box move the list; Home and Delete edit the
    // text as in any text box.
    void searchBoxKeys()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        browse([](PriceListWindow* f) {
            type(f->Edit1, QStringLiteral("КР"));
            QCOMPARE(oper().recNo(), 1);
            QTest::keyClick(f->Edit1, Qt::Key_Down);
            QCOMPARE(oper().recNo(), 2);
            QCOMPARE(f->DBGrid1->currentIndex().row(), 1);
            QTest::keyClick(f->Edit1, Qt::Key_Up);
            QCOMPARE(oper().recNo(), 1);
            QTest::keyClick(f->Edit1, Qt::Key_Home);
            QTest::keyClick(f->Edit1, Qt::Key_Delete);
            QCOMPARE(f->Edit1->text(), QStringLiteral("Р"));
            QTest::keyClick(f->Edit1, Qt::Key_End);
            QTest::keyClick(f->Edit1, Qt::Key_Backspace);
            QCOMPARE(f->Edit1->text(), QString());
        });
    }

    // The chosen operation lands in the position dialog with its lowest norm
    // price times the day and shift factors.
    void selectionHandsBack_data()
    {
        QTest::addColumn<int>("shift");
        QTest::addColumn<bool>("dayOff");
        QTest::addColumn<double>("factor");
        QTest::newRow("shift 1") << 1 << false << 1.0;
        QTest::newRow("shift 2, day off") << 2 << true << 2.0;
        QTest::newRow("shift 3") << 3 << false << 1.2;
        QTest::newRow("shift 3, day off") << 3 << true << 2.4;
        QTest::newRow("overtime") << 4 << false << 1.5;
        QTest::newRow("overtime, day off") << 4 << true << 3.0;
    }
    void selectionHandsBack()
    {
        QFETCH(int, shift);
        QFETCH(bool, dayOff);
        QFETCH(double, factor);
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        app().mainWindow->ShiftNo = shift;
        app().mainWindow->CBox1->setChecked(dayOff);
        const bool chosen = select(0, [](PriceListWindow* f) {
            QCOMPARE(f->Button2->text().remove('&'), QStringLiteral("Выбрать"));
            QVERIFY(f->Button2->isDefault());
            QVERIFY(!f->Button1->isVisible() && !f->Button3->isVisible());
            goTo(kOpTwoNorms);
            f->Button2->click();
        });
        QVERIFY(chosen);
        const PositionDialog* p = app().positionDialog;
        QCOMPARE(p->ProductId, kKr100);
        QCOMPARE(p->OperationId, kOpTwoNorms);
        QCOMPARE(p->Stage, 0);
        QVERIFY2(qAbs(p->Price - 4.5 * factor) < 1e-9, qPrintable(QString::number(p->Price, 'g', 17)));
        QCOMPARE(p->operationBox->text(), QStringLiteral("КР-100; Гибка; Готовая продукция"));
        QVERIFY(!app().priceListWindow->Button2->isDefault());
        QVERIFY(!oper().filtered());
    }

    // Enter picks the row the search left current; a blanks operation reads
    // "Заготовки"; the search is switched off afterwards.
    void selectionByEnterAfterSearch()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        app().mainWindow->ShiftNo = 1;
        app().mainWindow->CBox1->setChecked(false);
        QVERIFY(select(0, [](PriceListWindow* f) {
            type(f->Edit1, QStringLiteral("brien"));
            QTest::keyClick(f->Edit1, Qt::Key_Return);
        }));
        const PositionDialog* p = app().positionDialog;
        QCOMPARE(p->OperationId, kOpQuoted);
        QCOMPARE(p->Stage, 1);
        QCOMPARE(p->Price, 2.5);
        QCOMPARE(p->operationBox->text(), QStringLiteral("O'Brien-5; Гибка; Заготовки"));
        QVERIFY(!oper().filtered());
        QCOMPARE(oper().recordCount(), 5);
        // the chosen row stays current for the position dialog's base price
        QCOMPARE(oper().field("id").toInt(), kOpQuoted);
    }

    // The selection starts on the position's operation, or on the first row
    // for a new position; the search box is shown and emptied.
    void selectionStartsOnOperation()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        // A search left in the box from browsing hides the operation; the
        // selection must still start on it.
        browse([](PriceListWindow* f) { type(f->Edit1, QStringLiteral("-100")); });
        int current = 0;
        select(kOpKr200, [&](PriceListWindow* f) {
            current = oper().field(QStringLiteral("id")).toInt();
            QVERIFY(f->Edit1->isVisible());
            QVERIFY(f->Edit1->text().isEmpty());
        });
        QCOMPARE(current, kOpKr200);
        select(0, [&](PriceListWindow*) { current = oper().recNo(); });
        QCOMPARE(current, 1);
    }

    // When the product mark cannot be read, nothing is handed over: the
    // position keeps its operation, price and text as they were.
    void selectionFailingLeavesThePositionAlone()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        PositionDialog* p = app().positionDialog;
        p->ProductId = -1;
        p->OperationId = -1;
        p->Stage = -1;
        p->Price = -1;
        p->operationBox->setText(QStringLiteral("прежняя операция"));
        const bool chosen = select(0, [&fx](PriceListWindow* f) {
            goTo(kOpKr200);
            fx.db().exec(QStringLiteral("alter view accounts_dep.izdel rename to izdel_gone"));
            platform::guarded([f] { f->Button2->click(); });
            QVERIFY(f->isVisible());
        });
        QVERIFY(!chosen);
        QCOMPARE(fx.messages().count(), 1);
        QCOMPARE(p->ProductId, -1);
        QCOMPARE(p->OperationId, -1);
        QCOMPARE(p->Stage, -1);
        QCOMPARE(p->Price, -1.0);
        QCOMPARE(p->operationBox->text(), QStringLiteral("прежняя операция"));
    }

    // The rows of maintenance and average-piecework work are neither handed
    // out, nor changed, nor deleted, and nothing is said about it.
    void reservedRowsIgnored()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        app().positionDialog->OperationId = -1;
        for (int id : {7777, 7778}) {
            const bool chosen = select(0, [id](PriceListWindow* f) {
                goTo(id);
                f->Button2->click();
                f->onRowActivated();
                QVERIFY(f->isVisible());
            });
            QVERIFY(!chosen);
            QCOMPARE(app().positionDialog->OperationId, -1);

            platform::shownLog().clear();
            browse([id](PriceListWindow* f) {
                goTo(id);
                f->Button2->click();
                f->Button3->click();
            });
            QCOMPARE(platform::shownLog(), QStringList{QStringLiteral("TForm4")});
            QCOMPARE(fx.db().count(QStringLiteral("select count(*) from accounts_dep.oper where id=:id"), {{"id", id}}),
                     1);
        }
        QVERIFY(fx.messages().boxes().isEmpty());
    }

    // Deleting asks first; on Yes the operation goes with its norms.
    void deleteOperation()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        const QString opers = QStringLiteral("select count(*) from accounts_dep.oper where id=401");
        const QString norms = QStringLiteral("select count(*) from accounts_dep.norm where o_id=401");
        fx.messages().answer(msg::No);
        browse([](PriceListWindow* f) {
            goTo(kOpTwoNorms);
            f->Button3->click();
        });
        QCOMPARE(fx.messages().count(), 1);
        const msg::Box box = fx.messages().boxes().first();
        QCOMPARE(box.text, QStringLiteral("Удалить операцию?"));
        QCOMPARE(box.title, QStringLiteral("Удаление"));
        QCOMPARE(box.icon, msg::Icon::Question);
        QCOMPARE(box.buttons, msg::Buttons::YesNo);
        QCOMPARE(fx.db().count(opers), 1);

        fx.messages().answer(msg::Yes);
        browse([](PriceListWindow* f) {
            goTo(kOpTwoNorms);
            f->Button3->click();
            QVERIFY(oper().isOpen());
            QVERIFY(!shownIds().contains(kOpTwoNorms));
        });
        QCOMPARE(fx.db().count(opers), 0);
        QCOMPARE(fx.db().count(norms), 0);
    }

    // When the operation cannot be deleted, its norms stay too.
    void deleteIsAllOrNothing()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        // The helper-work row is protected by the database; with a norm it
        // shows in the list.
        fx.db().exec(QStringLiteral("insert into accounts_dep.norm (o_id, norma, price, prize) values (7779, 1, 1, 0)"));
        browse([](PriceListWindow* f) {
            goTo(7779);
            platform::guarded([f] { f->Button3->click(); });
        });
        QCOMPARE(fx.messages().count(), 2); // the question, then the server's refusal
        QCOMPARE(fx.messages().boxes().last().title, QStringLiteral("Ошибка"));
        QCOMPARE(fx.db().count(QStringLiteral("select count(*) from accounts_dep.norm where o_id=7779")), 1);
        QCOMPARE(fx.db().count(QStringLiteral("select count(*) from accounts_dep.oper where id=7779")), 1);
        QCOMPARE(app().sharedQueries->ADO_DB.transactionDepth(), 0);
    }

    // With nothing listed, change, choice, delete and the norms do nothing.
    void emptyListDoesNothing()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        app().positionDialog->OperationId = -1;
        platform::shownLog().clear();
        browse([](PriceListWindow* f) {
            f->CheckBox1->setChecked(true);
            type(f->Edit1, QStringLiteral("нет такой"));
            QCOMPARE(oper().recordCount(), 0);
            f->Button2->click();
            f->Button3->click();
            f->onRowActivated();
            f->CheckBox1->setChecked(false);
        });
        const bool chosen = select(0, [](PriceListWindow* f) {
            type(f->Edit1, QStringLiteral("нет такой"));
            f->Button2->click();
            f->onRowActivated();
        });
        QVERIFY(!chosen);
        QCOMPARE(app().positionDialog->OperationId, -1);
        QCOMPARE(platform::shownLog(), (QStringList{QStringLiteral("TForm4"), QStringLiteral("TForm4")}));
        QVERIFY(fx.messages().boxes().isEmpty());
        QCOMPARE(fx.db().count(QStringLiteral("select count(*) from accounts_dep.oper")), 9);
    }

    // A double click opens the norms with "Цены" ticked while browsing, and
    // otherwise acts as the change or choose button.
    void doubleClick()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        int normsShown = 0;
        platform::setModalScript(QStringLiteral("TForm22"), [&](QDialog* d) {
            normsShown = static_cast<NormsDialog*>(d)->norm.recordCount();
            return int(QDialog::Accepted);
        });
        EditMode changeTag = EditMode::Add;
        platform::setModalScript(QStringLiteral("TForm10"), [&](QDialog* d) {
            changeTag = static_cast<OperationPriceDialog*>(d)->Tag;
            return int(QDialog::Rejected);
        });
        browse([](PriceListWindow* f) {
            goTo(kOpTwoNorms);
            f->CheckBox1->setChecked(true);
            f->onRowActivated();
            f->CheckBox1->setChecked(false);
            f->onRowActivated();
        });
        QCOMPARE(normsShown, 2);
        QCOMPARE(changeTag, EditMode::Change);

        app().mainWindow->ShiftNo = 1;
        app().mainWindow->CBox1->setChecked(false);
        app().priceListWindow->CheckBox1->setChecked(true);
        QVERIFY(select(0, [](PriceListWindow* f) {
            goTo(kOpKr200);
            f->onRowActivated();
        }));
        QCOMPARE(app().positionDialog->OperationId, kOpKr200);
        QCOMPARE(app().positionDialog->Price, 10.0);
    }

    // Without a spreadsheet application the session says so twice, and the
    // export stops with the normal cursor. (Runs before any export has
    // attached the shared session to an application.)
    void exportWithoutSpreadsheet()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        QTemporaryDir dir;
        EnvOverride app_("SPREADSHEET_APP", QFile::encodeName(dir.filePath(QStringLiteral("no-such-program"))));
        browse([](PriceListWindow* f) { f->Button5->click(); });
        QCOMPARE(fx.messages().texts(), (QStringList{QStringLiteral("Невозможно открыть Microsoft Excel."),
                                                     QStringLiteral("Ошибка открытия файла Microsoft Excel.")}));
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(!app().priceListWindow->XLS_Rep.isOpen());
    }

    // The export writes every priced operation, with or without norms, with
    // its stored price, into a new workbook handed to the application.
    void exportListsAllOperations()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        QTemporaryDir files;
        QTemporaryDir recorded;
        EnvOverride tmp("TMPDIR", QFile::encodeName(files.path()));
        EnvOverride rec("RECORDER_DIR", QFile::encodeName(recorded.path()));
        EnvOverride prog("SPREADSHEET_APP",
                         "sh \"" + QFile::encodeName(QStringLiteral(PW_SOURCE_DIR "/tests/support/recorder_app.sh")) + "\"");
        // A search must not narrow the export.
        browse([](PriceListWindow* f) {
            type(f->Edit1, QStringLiteral("КР-200"));
            f->Button5->click();
        });
        QVERIFY2(fx.messages().boxes().isEmpty(), qPrintable(fx.messages().texts().join('\n')));
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(!app().priceListWindow->XLS_Rep.isOpen());

        QString path;
        QVERIFY(QTest::qWaitFor([&] {
            const auto names = QDir(recorded.path()).entryList({QStringLiteral("start-*.args")}, QDir::Files);
            if (names.isEmpty())
                return false;
            QFile f(recorded.filePath(names.first()));
            if (!f.open(QIODevice::ReadOnly))
                return false;
            path = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0);
            return true;
        }, 5000));
        QCOMPARE(path, spreadsheet::SpreadsheetSession::shared().lastWrittenPath());

        const testing::XlsxReader book(path);
        QVERIFY2(book.ok(), qPrintable(book.error()));
        using Kind = testing::XlsxReader::Cell::Kind;
        const QStringList headers = {"Марка", "Операция", "Цена", "Вид"};
        for (int c = 1; c <= 4; ++c)
            QCOMPARE(book.cell(1, 1, c).text, headers[c - 1]);

        // Rows in the statement's order, as the database sorts them.
        const db::Result expected = fx.db().exec(QStringLiteral(
            "select izdel.marka, vid_oper.vid, oper.naimen, oper.cena_new, oper.id from accounts_dep.oper, "
            "accounts_dep.izdel, accounts_dep.vid_oper where oper.i_id=izdel.id and oper.vid=vid_oper.id "
            "order by izdel.marka collate \"ru-RU-x-icu\", vid_oper.vid collate \"ru-RU-x-icu\", oper.naimen"));
        QCOMPARE(expected.rowCount(), 9);
        bool sawNoNorms = false;
        for (int r = 0; r < expected.rowCount(); ++r) {
            const int row = r + 2;
            QCOMPARE(book.cell(1, row, 1).text, expected.value(r, QStringLiteral("marka")).toString());
            QCOMPARE(book.cell(1, row, 2).text, expected.value(r, QStringLiteral("vid")).toString());
            const auto price = book.cell(1, row, 3);
            QCOMPARE(price.kind, Kind::Number);
            QCOMPARE(price.number, expected.value(r, QStringLiteral("cena_new")).toDouble());
            QCOMPARE(book.cell(1, row, 4).text, expected.value(r, QStringLiteral("naimen")).toInt() == 0
                                                    ? QStringLiteral("Готовая продукция")
                                                    : QStringLiteral("Заготовки"));
            if (expected.value(r, QStringLiteral("id")).toInt() == kOpNoNorms) {
                sawNoNorms = true;
                QCOMPARE(price.number, 12.5);
            }
        }
        QVERIFY(sawNoNorms);
        QCOMPARE(book.cell(1, expected.rowCount() + 2, 1).kind, Kind::Missing);
    }

    void screenshot()
    {
        AppFixture fx(TestDb::Kind::Demo);
        browse([](PriceListWindow* f) {
            f->CheckBox1->setChecked(true);
            oper().setRecNo(3);
            testing::saveScreenshot(f, QStringLiteral("price_list"));
            f->CheckBox1->setChecked(false);
        });
        app().mainWindow->ShiftNo = 1;
        select(0, [](PriceListWindow* f) {
            type(f->Edit1, QStringLiteral("К"));
            testing::saveScreenshot(f, QStringLiteral("price_list_select"));
        });
    }
};

PW_TEST_MAIN(PricesListTest)
#include "prices_list_test.moc"
