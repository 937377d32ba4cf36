// What every directory list does alike while a clerk works in it: Enter
// chooses in each picker, whether the search box or the grid has the focus;
// the editing keys work in the search box; the list always shows what the
// search box says, never a filter left from an earlier showing; and nothing
// happens on a list the search emptied.
#include "directory_ui_helpers.h"
#include "domain/directories/directory_rules.h"
#include "platform/data_grid.h"
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "windows/shell/all_windows.h"

#include <QLineEdit>
#include <QPushButton>

using testing::AppFixture;

namespace {

// One directory list as the tests drive it.
struct List {
    const char* objectName;
    std::function<db::Query&()> rows;
    QString searched; // the column the search box looks in
    db::FilterTerm::Match match;
    // Opens the list as a picker; true when something was chosen.
    std::function<bool()> pick;
    std::function<void()> browse;
    // What the opener received from the pick, and the column it comes from.
    std::function<QString()> handedBack;
    QString handed;
};

List list(const QString& name)
{
    using M = db::FilterTerm::Match;
    if (name == "workers")
        return {"TForm5", []() -> db::Query& { return app().sharedQueries->Workers; }, "fio", M::StartsWith,
                [] { return app().workersListWindow->OpenPick(PickFor::WorkEntry); }, [] { app().workersListWindow->OpenBrowse(); },
                [] { return app().workEntryDialog->Edit1->text(); }, "fio"};
    if (name == "products")
        return {"TForm3", []() -> db::Query& { return app().sharedQueries->Izdel; }, "marka", M::StartsWith,
                [] { return app().productsListWindow->OpenPick() == QDialog::Accepted; },
                [] { app().productsListWindow->OpenBrowse(); }, [] { return app().operationPriceDialog->Edit1->text(); }, "marka"};
    if (name == "kinds")
        return {"TForm8", []() -> db::Query& { return app().sharedQueries->Vid_oper; }, "vid", M::StartsWith,
                [] { return app().operationKindsListWindow->OpenPick() == QDialog::Accepted; },
                [] { app().operationKindsListWindow->OpenBrowse(); }, [] { return app().operationPriceDialog->Edit2->text(); }, "vid"};
    if (name == "groups")
        return {"TForm26", []() -> db::Query& { return app().nomenclatureGroupsListWindow->item; }, "s_caption", M::StartsWith,
                [] { return app().nomenclatureGroupsListWindow->OpenPick() == QDialog::Accepted; },
                [] { app().nomenclatureGroupsListWindow->OpenBrowse(); }, [] { return app().workEntryDialog->Edit2->text(); },
                "s_caption"};
    return {"TForm4", []() -> db::Query& { return app().sharedQueries->Oper; }, "marka", M::Contains,
            [] { return app().priceListWindow->OpenSelect(0); }, [] { app().priceListWindow->OpenBrowse(); },
            [] { return QString::number(app().positionDialog->OperationId); }, "id"};
}

// Moves a list to its first row that is not one of the reserved ones.
void toOrdinaryRow(db::Query& q)
{
    for (int r = 1; r <= q.recordCount(); ++r) {
        q.setRecNo(r);
        if (!directory::isReserved(q.field("id").toLongLong()))
            return;
    }
}

void addListRows()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"workers", "products", "kinds", "groups", "prices"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

} // namespace

class ListSearchTest : public QObject {
    Q_OBJECT
private slots:
    void enterChoosesInEveryPicker_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fromGrid");
        for (const char* name : {"workers", "products", "kinds", "groups", "prices"}) {
            QTest::addRow("%s, search box", name) << QString::fromLatin1(name) << false;
            QTest::addRow("%s, grid", name) << QString::fromLatin1(name) << true;
        }
    }
    void enterChoosesInEveryPicker()
    {
        QFETCH(QString, name);
        QFETCH(bool, fromGrid);
        AppFixture fx;
        const List l = list(name);
        QString chosen;
        platform::setModalScript(l.objectName, [&](QDialog* d) {
            d->setResult(QDialog::Rejected);
            auto* f = static_cast<DirectoryListWindow*>(d);
            toOrdinaryRow(l.rows());
            chosen = l.rows().field(l.handed).toString();
            QTest::keyClick(fromGrid ? static_cast<QWidget*>(f->DBGrid1) : f->Edit1, Qt::Key_Return);
            return d->result();
        });
        QVERIFY(l.pick());
        QVERIFY(!chosen.isEmpty());
        QCOMPARE(l.handedBack().trimmed(), chosen.trimmed());
    }

    // Home, End, Delete and Ctrl+A edit the search text as in any text box;
    // Up and Down still walk the list.
    void editingKeysWorkInTheSearchBox_data() { addListRows(); }
    void editingKeysWorkInTheSearchBox()
    {
        QFETCH(QString, name);
        AppFixture fx;
        const List l = list(name);
        QStringList texts;
        QList<int> recs;
        platform::setModalScript(l.objectName, [&](QDialog* d) {
            auto* f = static_cast<DirectoryListWindow*>(d);
            QTest::keyClick(f->Edit1, Qt::Key_Down);
            recs << l.rows().recNo();
            dirtest::typeText(f->Edit1, "ЖЭЮ");
            QTest::keyClick(f->Edit1, Qt::Key_Home);
            QTest::keyClick(f->Edit1, Qt::Key_Delete);
            texts << f->Edit1->text();
            QTest::keyClick(f->Edit1, Qt::Key_End);
            dirtest::typeText(f->Edit1, "Я");
            texts << f->Edit1->text();
            QTest::keyClick(f->Edit1, Qt::Key_Left);
            QTest::keyClick(f->Edit1, Qt::Key_Backspace);
            texts << f->Edit1->text();
            QTest::keyClick(f->Edit1, Qt::Key_A, Qt::ControlModifier);
            dirtest::typeText(f->Edit1, "Щ");
            texts << f->Edit1->text();
            return int(QDialog::Rejected);
        });
        l.pick();
        QCOMPARE(recs, QList<int>{2});
        QCOMPARE(texts, (QStringList{"ЭЮ", "ЭЮЯ", "ЭЯ", "Щ"}));
    }

    // Whatever the earlier showing left behind (a pick with a search, a
    // browse with one), the list shown is the one the box's text finds: all
    // rows when the box is empty or hidden, and a row added is hidden only by
    // the text the box shows.
    void theListShowsWhatTheBoxSays_data() { addListRows(); }
    void theListShowsWhatTheBoxSays()
    {
        QFETCH(QString, name);
        AppFixture fx;
        const List l = list(name);
        const QString& searched = l.searched;
        // a pick narrowed by the first letters of an ordinary row, then chosen
        platform::setModalScript(l.objectName, [&](QDialog* d) {
            d->setResult(QDialog::Rejected);
            toOrdinaryRow(l.rows());
            dirtest::typeText(static_cast<DirectoryListWindow*>(d)->Edit1, l.rows().field(searched).toString().left(2));
            toOrdinaryRow(l.rows());
            QTest::keyClick(static_cast<DirectoryListWindow*>(d)->Edit1, Qt::Key_Return);
            return d->result();
        });
        QVERIFY(l.pick());
        for (int showing = 0; showing < 2; ++showing) {
            int mismatched = -1;
            QString shown;
            platform::setModalScript(l.objectName, [&](QDialog* d) {
                auto* f = static_cast<DirectoryListWindow*>(d);
                shown = f->Edit1->isVisibleTo(f) ? f->Edit1->text() : QString();
                db::Query& q = l.rows();
                mismatched = 0;
                for (int r = 1; r <= q.recordCount(); ++r) {
                    q.setRecNo(r);
                    if (!db::matches(q.field(searched).toString(), shown, l.match, true))
                        ++mismatched;
                }
                const int count = q.recordCount();
                // the same text typed anew finds the same rows
                f->Edit1->clear();
                const int all = q.recordCount();
                dirtest::typeText(f->Edit1, shown);
                if (q.recordCount() != count)
                    mismatched = count - q.recordCount();
                if (shown.trimmed().isEmpty() && count != all)
                    mismatched = all - count;
                return int(QDialog::Rejected);
            });
            l.browse();
            QVERIFY2(mismatched == 0, qPrintable(QStringLiteral("showing %1, box \"%2\": %3 rows off").arg(showing).arg(shown).arg(mismatched)));
        }
    }

    // A change, a deletion, a double click or Enter on a list the search
    // emptied does nothing: no dialog, no question, nothing handed back.
    void emptyListDoesNothing_data() { addListRows(); }
    void emptyListDoesNothing()
    {
        QFETCH(QString, name);
        AppFixture fx;
        const List l = list(name);
        const QString before = l.handedBack();
        const auto emptied = [&](QDialog* d) {
            d->setResult(QDialog::Rejected);
            auto* f = static_cast<DirectoryListWindow*>(d);
            if (f->Edit1->isVisibleTo(f))
                dirtest::typeText(f->Edit1, "ЯЯЯ");
            else
                l.rows().filterBy(l.searched, l.match, "ЯЯЯ");
            if (l.rows().recordCount() != 0)
                return -1;
            f->onChangeOrChooseClicked();
            f->onDeleteClicked();
            f->onRowActivated();
            if (f->Tag != PickFor::Browse)
                QTest::keyClick(f->Edit1, Qt::Key_Return);
            return d->result();
        };
        platform::shownLog().clear();
        platform::setModalScript(l.objectName, emptied);
        l.browse();
        platform::setModalScript(l.objectName, emptied);
        QVERIFY(!l.pick());
        QCOMPARE(platform::shownLog(), (QStringList{l.objectName, l.objectName}));
        QCOMPARE(fx.messages().count(), 0);
        QCOMPARE(l.handedBack(), before);
    }
};

PW_TEST_MAIN(ListSearchTest)
#include "list_search_test.moc"
