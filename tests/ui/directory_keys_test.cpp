// What a clerk's keyboard does in the directories: Tab leaves a list's grid
// instead of moving its row, Enter on a deletion question deletes nothing,
// and the text boxes stop at their column's length.
#include "directory_ui_helpers.h"
#include "domain/directories/directory_rules.h"
#include "platform/data_grid.h"
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "windows/shell/all_windows.h"

#include <QLineEdit>
#include <QPushButton>

using dirtest::onShow;
using testing::AppFixture;
using testing::TestDb;

namespace {
// Moves a list to its first row that is not one of the reserved ones.
void toOrdinaryRow(db::Query& q)
{
    for (int r = 1; r <= q.recordCount(); ++r) {
        q.setRecNo(r);
        if (!directory::isReserved(q.field("id").toLongLong()))
            return;
    }
}
} // namespace

class DirectoryKeysTest : public QObject {
    Q_OBJECT
private slots:
    // Five Tabs in the workers grid used to walk the list from one worker to
    // another, so that "Изменить" then changed someone else.
    void tabLeavesTheGrid()
    {
        AppFixture fx;
        db::Query& workers = app().sharedQueries->Workers;
        bool shown = false;
        onShow<WorkersListWindow>("TForm5", [&](WorkersListWindow* f) {
            shown = true;
            QVERIFY(workers.recordCount() > 3);
            workers.setRecNo(2);
            QApplication::setActiveWindow(f);
            f->DBGrid1->setFocus();
            QVERIFY(f->DBGrid1->hasFocus());
            QVERIFY(!f->DBGrid1->tabKeyNavigation());
            QTest::keyClick(f->DBGrid1, Qt::Key_Tab);
            QVERIFY(!f->DBGrid1->hasFocus());
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(workers.recNo(), 2);
        });
        app().workersListWindow->OpenBrowse();
        QVERIFY(shown);
    }

    // Every deletion question of the directories offers "Нет" as the answer
    // Enter gives.
    void deletionQuestionsDefaultToNo()
    {
        AppFixture fx;
        for (int i = 0; i < 8; ++i)
            fx.messages().answer(msg::No);
        onShow<WorkersListWindow>("TForm5", [](WorkersListWindow* f) { f->Button3->click(); });
        app().workersListWindow->OpenBrowse();
        onShow<OperationKindsListWindow>("TForm8", [](OperationKindsListWindow* f) {
            toOrdinaryRow(app().sharedQueries->Vid_oper);
            f->Button3->click();
        });
        app().operationKindsListWindow->OpenBrowse();
        onShow<ProductsListWindow>("TForm3", [](ProductsListWindow* f) {
            toOrdinaryRow(app().sharedQueries->Izdel);
            f->Button3->click();
        });
        app().productsListWindow->OpenBrowse();
        onShow<PriceListWindow>("TForm4", [](PriceListWindow* f) {
            toOrdinaryRow(app().sharedQueries->Oper);
            f->Button3->click();
        });
        onShow<NomenclatureGroupsListWindow>("TForm26", [](NomenclatureGroupsListWindow* f) {
            // a group nothing refers to, so that the question comes
            f->Edit1->setText("Пустая");
            f->Button1->click();
        });
        fx.db().exec("insert into cmn_classifier.item (s_caption, b_excluded) values ('Пустая группа', 0)");
        app().nomenclatureGroupsListWindow->OpenBrowse();
        app().priceListWindow->OpenBrowse();
        QCOMPARE(fx.messages().count(), 6); // the product asks about its prices first
        for (const msg::Box& b : fx.messages().boxes()) {
            QCOMPARE(b.title, QString("Удаление"));
            QCOMPARE(b.buttons, msg::Buttons::YesNo);
            QCOMPARE(b.defaultAnswer, int(msg::No));
        }
    }

    // Each box holds at most what its column does.
    void textBoxesStopAtTheColumnLength()
    {
        AppFixture fx;
        const QList<QPair<QLineEdit*, int>> boxes = {
            {app().workerEditDialog->Edit1, 254}, {app().productEditDialog->Edit1, 254}, {app().operationKindEditDialog->Edit1, 50},
            {app().nomenclatureGroupEditDialog->Edit1, 254}, {app().workersListWindow->Edit1, 254}, {app().productsListWindow->Edit1, 254},
            {app().operationKindsListWindow->Edit1, 50},   {app().nomenclatureGroupsListWindow->Edit1, 254}, {app().priceListWindow->Edit1, 254},
        };
        for (const auto& [box, length] : boxes) {
            QCOMPARE(box->maxLength(), length);
            box->clear();
            dirtest::typeText(box, QString(length + 5, QChar(u'ж')));
            QCOMPARE(box->text().size(), length);
        }
    }
};

PW_TEST_MAIN(DirectoryKeysTest)
#include "directory_keys_test.moc"
