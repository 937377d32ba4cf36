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
        db::Query& workers = app().dm->Workers;
        bool shown = false;
        onShow<TForm5>("TForm5", [&](TForm5* f) {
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
        app().form5->OpenBrowse();
        QVERIFY(shown);
    }

    // Every deletion question of the directories offers "Нет" as the answer
    // Enter gives.
    void deletionQuestionsDefaultToNo()
    {
        AppFixture fx;
        for (int i = 0; i < 8; ++i)
            fx.messages().answer(msg::No);
        onShow<TForm5>("TForm5", [](TForm5* f) { f->Button3->click(); });
        app().form5->OpenBrowse();
        onShow<TForm8>("TForm8", [](TForm8* f) {
            toOrdinaryRow(app().dm->Vid_oper);
            f->Button3->click();
        });
        app().form8->OpenBrowse();
        onShow<TForm3>("TForm3", [](TForm3* f) {
            toOrdinaryRow(app().dm->Izdel);
            f->Button3->click();
        });
        app().form3->OpenBrowse();
        onShow<TForm4>("TForm4", [](TForm4* f) {
            toOrdinaryRow(app().dm->Oper);
            f->Button3->click();
        });
        onShow<TForm26>("TForm26", [](TForm26* f) {
            // a group nothing refers to, so that the question comes
            f->Edit1->setText("Пустая");
            f->Button1->click();
        });
        fx.db().exec("insert into cmn_classifier.item (s_caption, b_excluded) values ('Пустая группа', 0)");
        app().form26->OpenBrowse();
        app().form4->OpenBrowse();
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
            {app().form2->Edit1, 254}, {app().form7->Edit1, 254}, {app().form9->Edit1, 50},
            {app().form29->Edit1, 254}, {app().form5->Edit1, 254}, {app().form3->Edit1, 254},
            {app().form8->Edit1, 50},   {app().form26->Edit1, 254}, {app().form4->Edit1, 254},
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
