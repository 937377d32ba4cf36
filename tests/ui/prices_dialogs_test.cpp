// The priced operation dialog (add, change, pickers, checks) and the norms
// dialog (editing, new rows, deleting, saving), driven from the price list.
#include "prices_fixture.h"

#include "data/query.h"
#include "platform/data_grid.h"
#include "platform/modal.h"
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"
#include "windows/directories/norm_grid.h"
#include "windows/directories/norms_dialog.h"
#include "windows/directories/operation_kinds_list_window.h"
#include "windows/directories/operation_price_dialog.h"
#include "windows/directories/price_list_window.h"
#include "windows/directories/products_list_window.h"
#include "windows/directories/shared_rows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace prices_fixture;
using testing::AppFixture;
using testing::TestDb;

namespace {

const QString kDuplicate = QStringLiteral("Операция с такими параметрами уже заведена!");
const QString kEmpty = QStringLiteral("Все поля должны быть заполнены!");

db::Query& oper()
{
    return app().sharedQueries->Oper;
}

void goTo(int id)
{
    QVERIFY2(oper().locate(QStringLiteral("id"), QString::number(id), db::FilterTerm::Match::Equals),
             qPrintable(QString::number(id)));
}

// Registers a script for a window class: body runs while it is shown; the
// result is Rejected unless the window closed itself.
template <typename Window>
void script(const char* cls, std::function<void(Window*)> body)
{
    platform::setModalScript(QString::fromLatin1(cls), [body](QDialog* d) {
        auto* f = static_cast<Window*>(d);
        body(f);
        return f->isVisible() ? int(QDialog::Rejected) : f->result();
    });
}

// Shows the price list from the main menu and runs body while it is open.
void browse(std::function<void(PriceListWindow*)> body)
{
    script<PriceListWindow>("TForm4", std::move(body));
    app().priceListWindow->OpenBrowse();
}

// Opens the operation dialog from the list: adding, or changing operation id.
void openDialog(int changeId, std::function<void(OperationPriceDialog*)> body)
{
    script<OperationPriceDialog>("TForm10", std::move(body));
    browse([changeId](PriceListWindow* f) {
        if (changeId == 0) {
            f->Button1->click();
        } else {
            goTo(changeId);
            f->Button2->click();
        }
    });
}

// Opens the norms of an operation from the list ("Цены" and a double click).
void openNorms(int operationId, std::function<void(NormsDialog*)> body)
{
    script<NormsDialog>("TForm22", std::move(body));
    browse([operationId](PriceListWindow* f) {
        goTo(operationId);
        f->CheckBox1->setChecked(true);
        f->onRowActivated();
        f->CheckBox1->setChecked(false);
    });
}

void fill(OperationPriceDialog* f, int productId, const QString& mark, int kindId, const QString& kind, int stage)
{
    f->ProductId = productId;
    f->Edit1->setText(mark);
    f->KindId = kindId;
    f->Edit2->setText(kind);
    f->ComboBox1->setCurrentIndex(stage);
}

// Types text into a grid cell the way a user does: open its editor, type,
// and leave it (the grid hands the text to the table).
void typeInto(NormsDialog* f, int row, int column, const QString& text)
{
    const QModelIndex idx = f->norm.index(row, column);
    f->DBGrid1->setCurrentIndex(idx);
    f->DBGrid1->edit(idx);
    auto* editor = qobject_cast<QLineEdit*>(f->DBGrid1->indexWidget(idx));
    QVERIFY(editor);
    editor->selectAll();
    type(editor, text);
    f->DBGrid1->commitOpenEditor();
}

QString cell(NormsDialog* f, int row, int column)
{
    return f->norm.data(f->norm.index(row, column), Qt::DisplayRole).toString();
}

QString normsOf(TestDb& db, int operationId)
{
    const db::Result r = db.exec(
        QStringLiteral("select norma, price, prize from accounts_dep.norm where o_id=:o order by norma, id"),
        {{QStringLiteral("o"), operationId}});
    QStringList rows;
    for (int i = 0; i < r.rowCount(); ++i)
        rows << r.value(i, 0).toString() + QLatin1Char('/') + r.value(i, 1).toString() + QLatin1Char('/')
                    + r.value(i, 2).toString();
    return rows.join(QLatin1Char(' '));
}

} // namespace

class PricesDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // A new operation is written with a first norm of price 0, so that it is
    // in the list at once, current, for its price to be set.
    void addOperation()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        OperationPriceDialog* d = app().operationPriceDialog;
        d->Edit1->setText(QStringLiteral("старое"));
        d->Edit2->setText(QStringLiteral("старое"));
        d->ComboBox1->setCurrentIndex(1);
        openDialog(0, [](OperationPriceDialog* f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Заведение новой цены за операцию"));
            QCOMPARE(f->Tag, EditMode::Add);
            QVERIFY(f->Edit1->text().isEmpty() && f->Edit2->text().isEmpty());
            QCOMPARE(f->ComboBox1->currentIndex(), 0);
            fill(f, kKr200, QStringLiteral("КР-200"), kBending, QStringLiteral("Гибка"), 1);
            f->Button1->click();
            QVERIFY(!f->isVisible());
            const int id = oper().field(QStringLiteral("id")).toInt();
            QVERIFY(id >= 10000);
            QCOMPARE(oper().field(QStringLiteral("marka")).toString(), QStringLiteral("КР-200"));
            QCOMPARE(oper().field(QStringLiteral("nmn")).toString(), QStringLiteral("Заготовки"));
            QCOMPARE(oper().field(QStringLiteral("cena")).toDouble(), 0.0);
            QCOMPARE(oper().field(QStringLiteral("norma")).toInt(), 1);
        });
        QVERIFY(fx.messages().boxes().isEmpty());
        const db::Result r = fx.db().exec(QStringLiteral(
            "select id, cena_new from accounts_dep.oper where vid=301 and naimen=1 and i_id=202"));
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.value(0, 1).toDouble(), 0.0);
        QCOMPARE(normsOf(fx.db(), r.value(0, 0).toInt()), QStringLiteral("0/0/0"));
    }

    // The product and the kind come from their lists in pick mode.
    void pickersFillTheDialog()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        script<ProductsListWindow>("TForm3", [](ProductsListWindow* f) {
            QCOMPARE(f->Tag, PickFor::OperationPrice);
            QVERIFY(app().sharedQueries->Izdel.locate(QStringLiteral("id"), QString::number(kKr200), db::FilterTerm::Match::Equals));
            f->Button2->click();
        });
        script<OperationKindsListWindow>("TForm8", [](OperationKindsListWindow* f) {
            QCOMPARE(f->Tag, PickFor::OperationPrice);
            QVERIFY(app().sharedQueries->Vid_oper.locate(QStringLiteral("id"), QString::number(kWelding), db::FilterTerm::Match::Equals));
            f->Button2->click();
        });
        openDialog(0, [](OperationPriceDialog* f) {
            f->Button3->click();
            f->Button4->click();
            QCOMPARE(f->Edit1->text(), QStringLiteral("КР-200"));
            QCOMPARE(f->ProductId, kKr200);
            QCOMPARE(f->Edit2->text(), QStringLiteral("Сварка"));
            QCOMPARE(f->KindId, kWelding);
            f->ComboBox1->setCurrentIndex(1);
            f->Button1->click();
        });
        QCOMPARE(fx.db().count(QStringLiteral("select count(*) from accounts_dep.oper where vid=302 and naimen=1 and i_id=202")), 1);
    }

    // An operation of the same product, kind and stage is refused, on add
    // and on change; a change that keeps an operation's own values is not.
    void duplicates()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        const QString count = QStringLiteral("select count(*) from accounts_dep.oper");
        const qlonglong before = fx.db().count(count);

        openDialog(0, [](OperationPriceDialog* f) {
            // The operation without norms is not listed, but it exists.
            fill(f, kKr100, QStringLiteral("КР-100"), kWelding, QStringLiteral("Сварка"), 1);
            f->Button1->click();
            QVERIFY(f->isVisible());
        });
        QCOMPARE(fx.messages().lastText(), kDuplicate);
        QCOMPARE(fx.messages().lastTitle(), QStringLiteral("Ошибка"));
        QCOMPARE(fx.messages().boxes().last().icon, msg::Icon::Error);
        QCOMPARE(fx.db().count(count), before);

        fx.messages().clear();
        openDialog(kOpTwoNorms, [](OperationPriceDialog* f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Изменение данных о цене за операцию"));
            QCOMPARE(f->Tag, EditMode::Change);
            QCOMPARE(f->Edit1->text(), QStringLiteral("КР-100"));
            QCOMPARE(f->Edit2->text(), QStringLiteral("Гибка"));
            QCOMPARE(f->ComboBox1->currentIndex(), 0);
            QCOMPARE(f->ProductId, kKr100);
            QCOMPARE(f->KindId, kBending);
            f->Button1->click();
            QVERIFY(!f->isVisible());
        });
        QVERIFY(fx.messages().boxes().isEmpty());

        openDialog(kOpTwoNorms, [](OperationPriceDialog* f) {
            fill(f, kKr200, QStringLiteral("КР-200"), kWelding, QStringLiteral("Сварка"), 0);
            f->Button1->click();
            QVERIFY(f->isVisible());
        });
        QCOMPARE(fx.messages().texts(), QStringList{kDuplicate});
        QCOMPARE(fx.db().scalar(QStringLiteral("select vid||'/'||naimen||'/'||i_id from accounts_dep.oper where id=401")),
                 QStringLiteral("301/0/201"));
    }

    // A change writes the new kind, stage and product and stays on the row.
    void changeOperation()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        openDialog(kOpKr200, [](OperationPriceDialog* f) {
            fill(f, kKr200, QStringLiteral("КР-200"), kBending, QStringLiteral("Гибка"), 1);
            f->Button1->click();
            QCOMPARE(oper().field(QStringLiteral("id")).toInt(), kOpKr200);
            QCOMPARE(oper().field(QStringLiteral("vid")).toString(), QStringLiteral("Гибка"));
        });
        QCOMPARE(fx.db().scalar(QStringLiteral("select vid||'/'||naimen||'/'||i_id from accounts_dep.oper where id=404")),
                 QStringLiteral("301/1/202"));
    }

    void emptyFieldsRefused_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("kind");
        QTest::newRow("no product") << "" << "Гибка";
        QTest::newRow("no kind") << "КР-100" << "";
        QTest::newRow("blanks only") << "  " << " ";
    }
    void emptyFieldsRefused()
    {
        QFETCH(QString, mark);
        QFETCH(QString, kind);
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        const QString count = QStringLiteral("select count(*) from accounts_dep.oper");
        const qlonglong before = fx.db().count(count);
        openDialog(0, [&](OperationPriceDialog* f) {
            fill(f, kKr200, mark, kBending, kind, 0);
            f->Button1->click();
            QVERIFY(f->isVisible());
        });
        QCOMPARE(fx.messages().texts(), QStringList{kEmpty});
        QCOMPARE(fx.messages().lastTitle(), QStringLiteral("Ошибка"));
        QCOMPARE(fx.db().count(count), before);
    }

    // When the first norm cannot be written, the operation is not left behind.
    void addIsAllOrNothing()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        fx.db().exec(QStringLiteral("create function public.refuse_norm() returns trigger language plpgsql as "
                                    "$$ begin raise exception 'нормы не принимаются'; end $$"));
        fx.db().exec(QStringLiteral("create trigger refuse_norm before insert on accounts_dep.norm "
                                    "for each row execute function public.refuse_norm()"));
        const QString count = QStringLiteral("select count(*) from accounts_dep.oper");
        const qlonglong before = fx.db().count(count);
        openDialog(0, [](OperationPriceDialog* f) {
            fill(f, kKr200, QStringLiteral("КР-200"), kBending, QStringLiteral("Гибка"), 1);
            platform::guarded([f] { f->Button1->click(); });
            QVERIFY(f->isVisible());
        });
        QVERIFY(fx.messages().lastText().contains(QStringLiteral("нормы не принимаются")));
        QCOMPARE(fx.db().count(count), before);
        QCOMPARE(app().sharedQueries->ADO_DB.transactionDepth(), 0);
    }

    // The norms of the operation in norma order; changes are kept in the grid
    // until "Сохранить" writes them and refreshes the list on its row.
    void normsEdit()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        openNorms(kOpTwoNorms, [&](NormsDialog* f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Норматив"));
            const QStringList titles = {"Норматив", "Цена", "Премия, %"};
            for (int c = 0; c < 3; ++c)
                QCOMPARE(f->norm.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), titles[c]);
            QCOMPARE(f->norm.recordCount(), 2);
            QCOMPARE(cell(f, 0, NormTable::ColNorma), QStringLiteral("100"));
            QCOMPARE(cell(f, 0, NormTable::ColPrice), QStringLiteral("5,0000"));
            QCOMPARE(cell(f, 0, NormTable::ColPrize), QStringLiteral("10"));
            QCOMPARE(cell(f, 1, NormTable::ColPrice), QStringLiteral("4,5000"));

            typeInto(f, 0, NormTable::ColPrice, QStringLiteral("3,125"));
            QCOMPARE(cell(f, 0, NormTable::ColPrice), QStringLiteral("3,1250"));
            f->DBGrid1->setCurrentIndex(f->norm.index(0, NormTable::ColPrize));
            QCOMPARE(normsOf(fx.db(), kOpTwoNorms), QStringLiteral("100/5/10 120/4.5/0")); // not saved yet

            typeInto(f, 1, NormTable::ColNorma, QStringLiteral("x1a3"));  // only digits get in
            f->Button1->click();
            QVERIFY(!f->isVisible());
            QCOMPARE(oper().field(QStringLiteral("id")).toInt(), kOpTwoNorms);
            QCOMPARE(oper().field(QStringLiteral("cena")).toDouble(), 3.125);
        });
        QCOMPARE(normsOf(fx.db(), kOpTwoNorms), QStringLiteral("13/4.5/0 100/3.125/10"));
        QVERIFY(fx.messages().boxes().isEmpty());
    }

    // Down on the last row (or Insert) starts a new row; one left empty is
    // dropped; a filled one is saved for the operation shown.
    void normsNewRows()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        openNorms(kOpTwoNorms, [&](NormsDialog* f) {
            f->DBGrid1->setCurrentIndex(f->norm.index(1, NormTable::ColNorma));
            QTest::keyClick(f->DBGrid1, Qt::Key_Down);
            QCOMPARE(f->norm.recordCount(), 3);
            QCOMPARE(f->DBGrid1->currentIndex().row(), 2);
            QTest::keyClick(f->DBGrid1, Qt::Key_Down); // still on an empty new row: nothing more
            QCOMPARE(f->norm.recordCount(), 3);
            QTest::keyClick(f->DBGrid1, Qt::Key_Up);
            QCOMPARE(f->norm.recordCount(), 2);

            QTest::keyClick(f->DBGrid1, Qt::Key_Insert);
            QCOMPARE(f->norm.recordCount(), 3);
            typeInto(f, 2, NormTable::ColNorma, QStringLiteral("150"));
            typeInto(f, 2, NormTable::ColPrice, QStringLiteral("4.25"));
            QTest::keyClick(f->DBGrid1, Qt::Key_Down); // another new row
            QCOMPARE(f->norm.recordCount(), 4);
            f->Button1->click(); // the empty one is not written
        });
        QCOMPARE(normsOf(fx.db(), kOpTwoNorms), QStringLiteral("100/5/10 120/4.5/0 150/4.25/0"));
        QCOMPARE(fx.db().count(QStringLiteral("select count(*) from accounts_dep.norm where o_id is null")), 0);
    }

    // "Удалить" removes the current norm while more than one is left; the
    // last one stays.
    void normsKeepOneRow()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        openNorms(kOpTwoNorms, [&](NormsDialog* f) {
            f->DBGrid1->setCurrentIndex(f->norm.index(0, NormTable::ColPrice));
            f->Button2->click();
            QCOMPARE(f->norm.recordCount(), 1);
            f->Button2->click();
            QCOMPARE(f->norm.recordCount(), 1);
            QCOMPARE(normsOf(fx.db(), kOpTwoNorms), QStringLiteral("100/5/10 120/4.5/0")); // until saved
            // A new row not written yet just goes.
            QTest::keyClick(f->DBGrid1, Qt::Key_Insert);
            typeInto(f, 1, NormTable::ColNorma, QStringLiteral("7"));
            f->Button2->click();
            QCOMPARE(f->norm.recordCount(), 1);
            f->Button1->click();
        });
        QCOMPARE(normsOf(fx.db(), kOpTwoNorms), QStringLiteral("120/4.5/0"));
        QVERIFY(fx.messages().boxes().isEmpty());
    }

    // Norms removed meanwhile by another user: entering the empty grid starts
    // a row, which is written for the operation; Escape saves like "Сохранить".
    void normsOfEmptyOperation()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        openNorms(kOpKr200, [&](NormsDialog* f) {
            fx.db().exec(QStringLiteral("delete from accounts_dep.norm where o_id=404"));
            f->norm.refresh();
            QCOMPARE(f->norm.recordCount(), 0);
            f->onCellEntered();
            QCOMPARE(f->norm.recordCount(), 1);
            typeInto(f, 0, NormTable::ColNorma, QStringLiteral("8"));
            typeInto(f, 0, NormTable::ColPrice, QStringLiteral("11"));
            QTest::keyClick(f, Qt::Key_Escape);
            QVERIFY(!f->isVisible());
        });
        QCOMPARE(normsOf(fx.db(), kOpKr200), QStringLiteral("8/11/0"));
    }

    // Tab moves along the cells; on the last cell, with or without an open
    // editor, it starts a new row as Down does: it never wraps round into the
    // first row.
    void normsTabOnLastCell()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        openNorms(kOpTwoNorms, [&](NormsDialog* f) {
            const QModelIndex last = f->norm.index(1, NormTable::ColPrize);
            f->DBGrid1->setCurrentIndex(f->norm.index(1, NormTable::ColPrice));
            QTest::keyClick(f->DBGrid1, Qt::Key_Tab);
            QCOMPARE(f->DBGrid1->currentIndex(), last);
            QTest::keyClick(f->DBGrid1, Qt::Key_Tab);
            QCOMPARE(f->norm.recordCount(), 3);
            QCOMPARE(f->DBGrid1->currentIndex(), f->norm.index(2, NormTable::ColNorma));
            QTest::keyClick(f->DBGrid1, Qt::Key_Up); // the empty new row goes again
            QCOMPARE(f->norm.recordCount(), 2);

            // typing into the last cell and Tab: the value is kept, a new row starts
            f->DBGrid1->setCurrentIndex(last);
            f->DBGrid1->edit(last);
            auto* editor = qobject_cast<QLineEdit*>(f->DBGrid1->indexWidget(last));
            QVERIFY(editor);
            editor->selectAll();
            type(editor, QStringLiteral("5"));
            QTest::keyClick(editor, Qt::Key_Tab);
            QCOMPARE(cell(f, 1, NormTable::ColPrize), QStringLiteral("5"));
            QCOMPARE(f->norm.recordCount(), 3);
            QCOMPARE(f->DBGrid1->currentIndex(), f->norm.index(2, NormTable::ColNorma));

            // typing now goes into the new row, never into the first one
            QTest::keyClicks(f->DBGrid1, QStringLiteral("7"));
            f->DBGrid1->commitOpenEditor();
            QCOMPARE(cell(f, 2, NormTable::ColNorma), QStringLiteral("7"));
            QCOMPARE(cell(f, 0, NormTable::ColNorma), QStringLiteral("100"));

            // Shift+Tab on the first cell stays there
            f->DBGrid1->setCurrentIndex(f->norm.index(0, NormTable::ColNorma));
            QTest::keyClick(f->DBGrid1, Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(f->DBGrid1->currentIndex(), f->norm.index(0, NormTable::ColNorma));
            typeInto(f, 2, NormTable::ColPrice, QStringLiteral("1"));
            f->Button1->click();
            QVERIFY(!f->isVisible());
        });
        QCOMPARE(normsOf(fx.db(), kOpTwoNorms), QStringLiteral("7/1/0 100/5/10 120/4.5/5"));
        QVERIFY(fx.messages().boxes().isEmpty());
    }

    // "Сохранить" is one transaction: the server refusing a row in the middle
    // leaves every row as it was. The user keeps his changes to try again,
    // or leaves (Escape or the close button) dropping them.
    void normsSaveIsAllOrNothing()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        fx.db().exec(QStringLiteral("create function public.refuse_norma() returns trigger language plpgsql as "
                                    "$$ begin if new.norma = 999 then raise exception 'норматив 999 не принимается'; "
                                    "end if; return new; end $$"));
        fx.db().exec(QStringLiteral("create trigger refuse_norma before insert or update on accounts_dep.norm "
                                    "for each row execute function public.refuse_norma()"));
        openNorms(kOpTwoNorms, [&](NormsDialog* f) {
            typeInto(f, 0, NormTable::ColPrice, QStringLiteral("3"));   // written first
            typeInto(f, 1, NormTable::ColNorma, QStringLiteral("999")); // refused
            QTest::keyClick(f->DBGrid1, Qt::Key_Insert);
            typeInto(f, 2, NormTable::ColNorma, QStringLiteral("50"));
            typeInto(f, 2, NormTable::ColPrice, QStringLiteral("1"));

            fx.messages().answer(msg::Ok);
            fx.messages().answer(msg::Yes); // go on editing
            f->Button1->click();
            QVERIFY(f->isVisible());
            QCOMPARE(fx.messages().count(), 2);
            QVERIFY(fx.messages().boxes()[0].text.contains(QStringLiteral("норматив 999 не принимается")));
            QVERIFY(fx.messages().boxes()[1].text.startsWith(QStringLiteral("Нормативы не записаны.")));
            QCOMPARE(fx.messages().boxes()[1].buttons, msg::Buttons::YesNo);
            QCOMPARE(normsOf(fx.db(), kOpTwoNorms), QStringLiteral("100/5/10 120/4.5/0"));
            QCOMPARE(app().sharedQueries->ADO_DB.transactionDepth(), 0);
            // the user's changes are all still there
            QCOMPARE(f->norm.recordCount(), 3);
            QCOMPARE(cell(f, 0, NormTable::ColPrice), QStringLiteral("3,0000"));
            QCOMPARE(cell(f, 1, NormTable::ColNorma), QStringLiteral("999"));

            // Escape tries again; this time the user drops the changes.
            fx.messages().clear();
            fx.messages().answer(msg::Ok);
            fx.messages().answer(msg::No);
            QTest::keyClick(f, Qt::Key_Escape);
            QVERIFY(!f->isVisible());
            QCOMPARE(fx.messages().count(), 2);
        });
        QCOMPARE(normsOf(fx.db(), kOpTwoNorms), QStringLiteral("100/5/10 120/4.5/0"));
    }

    // Another client at work meanwhile: a cell this user did not change keeps
    // the other's value; a row the other deleted is reported and nothing of
    // the save is written.
    void normsAndAnotherClient()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        openNorms(kOpTwoNorms, [&](NormsDialog* f) {
            typeInto(f, 0, NormTable::ColNorma, QStringLiteral("110"));
            fx.db().exec(QStringLiteral("update accounts_dep.norm set price = 7, prize = 3 where o_id = 401 and norma = 100"));
            f->Button1->click();
            QVERIFY(!f->isVisible());
        });
        QCOMPARE(normsOf(fx.db(), kOpTwoNorms), QStringLiteral("110/7/3 120/4.5/0"));
        QVERIFY(fx.messages().boxes().isEmpty());

        openNorms(kOpTwoNorms, [&](NormsDialog* f) {
            typeInto(f, 0, NormTable::ColPrice, QStringLiteral("6"));   // row 110
            typeInto(f, 1, NormTable::ColPrice, QStringLiteral("4"));   // row 120
            fx.db().exec(QStringLiteral("delete from accounts_dep.norm where o_id = 401 and norma = 120"));
            fx.messages().answer(msg::Ok);
            fx.messages().answer(msg::No); // drop the changes
            f->Button1->click();
            QVERIFY(!f->isVisible());
        });
        QCOMPARE(fx.messages().count(), 2);
        QCOMPARE(fx.messages().boxes()[0].text, shared_rows::goneText());
        QCOMPARE(fx.messages().boxes()[0].title, QStringLiteral("Ошибка"));
        QCOMPARE(normsOf(fx.db(), kOpTwoNorms), QStringLiteral("110/7/3"));
    }

    // "Цена (min)" shows the lowest price as the selection hands it on: four
    // decimals, every row alike.
    void listPriceHasFourDecimals()
    {
        AppFixture fx(TestDb::Kind::Schema);
        insert(fx.db());
        fx.db().exec(QStringLiteral("update accounts_dep.norm set price = 1.23456 where o_id = 401 and norma = 120"));
        browse([&](PriceListWindow* f) {
            goTo(kOpTwoNorms);
            QCOMPARE(f->DBGrid1->cellText(oper().recNo() - 1, QStringLiteral("cena")), QStringLiteral("1,2346"));
            goTo(kOpKr200);
            QCOMPARE(f->DBGrid1->cellText(oper().recNo() - 1, QStringLiteral("cena")), QStringLiteral("10,0000"));
        });
    }

    void screenshots()
    {
        AppFixture fx(TestDb::Kind::Demo);
        script<OperationPriceDialog>("TForm10", [](OperationPriceDialog* f) { testing::saveScreenshot(f, QStringLiteral("operation_price_dialog")); });
        script<NormsDialog>("TForm22", [](NormsDialog* f) {
            f->DBGrid1->setCurrentIndex(f->norm.index(0, NormTable::ColPrice));
            testing::saveScreenshot(f, QStringLiteral("norms_dialog"));
        });
        browse([](PriceListWindow* f) {
            f->DBGrid1->setFocus();
            oper().setRecNo(5);
            f->Button2->click();
            // An operation with several norms.
            for (int r = 1; r <= oper().recordCount(); ++r) {
                oper().setRecNo(r);
                if (oper().field(QStringLiteral("norma")).toInt() >= 3)
                    break;
            }
            f->CheckBox1->setChecked(true);
            f->onRowActivated();
            f->CheckBox1->setChecked(false);
        });
    }
};

PW_TEST_MAIN(PricesDialogsTest)
#include "prices_dialogs_test.moc"
