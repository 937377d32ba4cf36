// The directories with a second client on the same database (the test's own
// connection): rows it deleted meanwhile, values it changed meanwhile, and
// the same name added by both at once.
#include "directory_ui_helpers.h"
#include "data/transaction.h"
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "windows/directories/shared_rows.h"
#include "windows/shell/all_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <thread>

using dirtest::onShow;
using testing::AppFixture;
using testing::TestDb;

namespace {

// Moves the query's current row to the row whose id column equals id and returns whether such a
// row was found. The tests use a true result to place the cursor before a click, and a false
// result to prove that a re-read list no longer holds the row.
bool goTo(db::Query& q, qlonglong id)
{
    return q.locate("id", QString::number(id), db::FilterTerm::Match::Equals);
}

// The other client starts a transaction, runs statement and keeps it open;
// once this client is seen waiting on it (a lock not granted), it commits.
class HeldByOther {
public:
    // Opens a transaction on the test's own connection and runs the statement inside it, so its
    // rows and locks stay uncommitted while the application works. A thread then polls pg_locks
    // every 5 ms and commits as soon as any lock is not granted, meaning the application's
    // connection is waiting on this transaction. The caller must click the application's button
    // after constructing the object and before it is destroyed.
    HeldByOther(TestDb& db, const QString& statement, const db::Params& p = {}) : m_db(db)
    {
        m_db.exec("begin");
        m_db.exec(statement, p);
        m_thread = std::thread([this] {
            // The 10-second deadline means a click that never blocks cannot hang the test; the
            // commit still happens once time runs out.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            // pg_locks lists the locks of every session, so this count also covers the
            // application's separate connection waiting on this open transaction.
            while (m_db.count("select count(*) from pg_locks where not granted") == 0
                   && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            m_db.exec("commit");
        });
    }
    // Joining means the commit has finished by the end of the onShow lambda that owns the object.
    // The test's later counts therefore read the committed state.
    ~HeldByOther()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    // The connection used by both the constructor and the thread; the thread touches it only after
    // the constructor's two statements.
    TestDb& m_db;
    std::thread m_thread;
};

} // namespace

// Each slot builds its own AppFixture, seeds rows through the test's connection and registers
// onShow hooks before the window is opened. The hooks then drive the dialogs while the window is
// up.
class DirectoriesSharedTest : public QObject {
    Q_OBJECT
private slots:
    // Saving a row the other client deleted: the error box says so, the
    // dialog stays open with what the user typed, the list is read again.
    void saveRowDeletedByOther_data()
    {
        // One row per directory; the value picks one of the four branches of
        // saveRowDeletedByOther.
        QTest::addColumn<QString>("directory");
        QTest::newRow("worker") << "worker";
        QTest::newRow("product") << "product";
        QTest::newRow("kind") << "kind";
        QTest::newRow("group") << "group";
    }
    void saveRowDeletedByOther()
    {
        QFETCH(QString, directory);
        // A fixture per data row means rows seeded for one directory never reach another.
        AppFixture fx(TestDb::Kind::Schema);
        TestDb& db = fx.db();
        // The group is needed by products; in the "group" row it is itself the row that gets
        // deleted.
        const qlonglong group = db.scalar("insert into cmn_classifier.item (s_caption, b_excluded) values ('Балки', 0) returning id").toLongLong();
        const QString typed = QStringLiteral("Новое имя");
        bool shown = false;
        // Shared by all four branches and run inside the edit dialog. It reads the id at the
        // list's current row, deletes that row through the other client and saves the typed name.
        // It then expects exactly one message, the shared "gone" text titled "Ошибка", the dialog
        // still open with the typed text, and the id missing from the list.
        auto check = [&](QDialog* d, QLineEdit* edit, QPushButton* save, db::Query& list, const QString& deleteSql) {
            shown = true;
            // The current row is the one the edit dialog was opened for, because the list hook
            // located it before clicking.
            const qlonglong id = list.field("id").toLongLong();
            // The test connection has no open transaction here, so the deletion is visible to the
            // application before the save.
            db.exec(deleteSql);
            edit->setText(typed);
            save->click();
            QCOMPARE(fx.messages().texts(), QStringList{shared_rows::goneText()});
            QCOMPARE(fx.messages().lastTitle(), QString("Ошибка"));
            QVERIFY(d->isVisible());
            QCOMPARE(edit->text(), typed);
            // This can be false only if the failed save made the list query read the database
            // again.
            QVERIFY(!goTo(list, id)); // read again
            // Closing without saving lets the list window and OpenBrowse return.
            d->reject();
        };
        // The edit dialog's hook is registered before the list's hook. The list hook places the
        // row and clicks, and that click brings up the hooked dialog.
        if (directory == "worker") {
            const qlonglong id = db.scalar("insert into accounts_dep.person (fio) values ('Иванов И.И.') returning id").toLongLong();
            onShow<WorkerEditDialog>("TForm2", [&](WorkerEditDialog* f) {
                check(f, f->Edit1, f->Button1, app().sharedQueries->Workers, QString("delete from accounts_dep.person where id=%1").arg(id));
            });
            onShow<WorkersListWindow>("TForm5", [&](WorkersListWindow* f) {
                QVERIFY(goTo(app().sharedQueries->Workers, id));
                // This click brings up the WorkerEditDialog hooked above for the located worker.
                f->Button2->click();
            });
            app().workersListWindow->OpenBrowse();
        } else if (directory == "product") {
            const qlonglong id = db.scalar("insert into cmn_gds_and_srv.gds_and_srv (s_caption, massa, id_class_item) "
                                           "values ('Балка Б-1', 1, :g) returning id", {{"g", group}}).toLongLong();
            onShow<ProductEditDialog>("TForm7", [&](ProductEditDialog* f) {
                check(f, f->Edit1, f->Button1, app().sharedQueries->Izdel,
                      QString("delete from cmn_gds_and_srv.gds_and_srv where id=%1").arg(id));
            });
            onShow<ProductsListWindow>("TForm3", [&](ProductsListWindow* f) {
                QVERIFY(goTo(app().sharedQueries->Izdel, id));
                f->Button2->click();
            });
            app().productsListWindow->OpenBrowse();
        } else if (directory == "kind") {
            const qlonglong id = db.scalar("insert into accounts_dep.vid_oper (vid) values ('Резка') returning id").toLongLong();
            onShow<OperationKindEditDialog>("TForm9", [&](OperationKindEditDialog* f) {
                check(f, f->Edit1, f->Button1, app().sharedQueries->Vid_oper,
                      QString("delete from accounts_dep.vid_oper where id=%1").arg(id));
            });
            onShow<OperationKindsListWindow>("TForm8", [&](OperationKindsListWindow* f) {
                QVERIFY(goTo(app().sharedQueries->Vid_oper, id));
                f->Button2->click();
            });
            app().operationKindsListWindow->OpenBrowse();
        } else {
            // Unlike the other three, the group list is the window's own item query, and its edit
            // dialog comes from Button3.
            onShow<NomenclatureGroupEditDialog>("TForm29", [&](NomenclatureGroupEditDialog* f) {
                check(f, f->Edit1, f->Button1, app().nomenclatureGroupsListWindow->item,
                      QString("delete from cmn_classifier.item where id=%1").arg(group));
            });
            onShow<NomenclatureGroupsListWindow>("TForm26", [&](NomenclatureGroupsListWindow* f) {
                QVERIFY(goTo(f->item, group));
                f->Button3->click();
            });
            app().nomenclatureGroupsListWindow->OpenBrowse();
        }
        // Without this check a hook that never ran would let the row pass with none of check's
        // comparisons done.
        QVERIFY(shown);
    }

    // Deleting a row the other client deleted first: said, and the list is
    // read again.
    void deleteRowDeletedByOther()
    {
        AppFixture fx(TestDb::Kind::Schema);
        TestDb& db = fx.db();
        // One worker and one operation kind, each deleted by the other client right before this
        // client's delete.
        const qlonglong worker = db.scalar("insert into accounts_dep.person (fio) values ('Иванов И.И.') returning id").toLongLong();
        const qlonglong kind = db.scalar("insert into accounts_dep.vid_oper (vid) values ('Резка') returning id").toLongLong();
        onShow<WorkersListWindow>("TForm5", [&](WorkersListWindow* f) {
            QVERIFY(goTo(app().sharedQueries->Workers, worker));
            // Deleted and committed before the click, so the window's own delete finds nothing to
            // remove.
            db.exec("delete from accounts_dep.person where id=:i", {{"i", worker}});
            // The deletion question comes first; the "gone" text follows only if the delete was
            // attempted.
            f->Button3->click();
            // With the seeded worker gone, the re-read list holds no rows.
            QCOMPARE(app().sharedQueries->Workers.recordCount(), 0);
        });
        app().workersListWindow->OpenBrowse();
        onShow<OperationKindsListWindow>("TForm8", [&](OperationKindsListWindow* f) {
            QVERIFY(goTo(app().sharedQueries->Vid_oper, kind));
            db.exec("delete from accounts_dep.vid_oper where id=:i", {{"i", kind}});
            f->Button3->click();
            // The kind is checked by id rather than by counting rows.
            QVERIFY(!goTo(app().sharedQueries->Vid_oper, kind));
        });
        app().operationKindsListWindow->OpenBrowse();
        // The order is each window's question followed by its "gone" text: four messages, two per
        // window.
        QCOMPARE(fx.messages().texts(), (QStringList{"Удалить работника?", shared_rows::goneText(),
                                                     "Удалить вид операции?", shared_rows::goneText()}));
    }

    // A change writes only what the user changed: the values the other
    // client wrote meanwhile into the other columns stay.
    void untouchedColumnsKeepOthersValues()
    {
        AppFixture fx(TestDb::Kind::Schema);
        TestDb& db = fx.db();
        // Two groups let the product's group be switched by either client.
        const qlonglong g1 = db.scalar("insert into cmn_classifier.item (s_caption, b_excluded) values ('Балки', 0) returning id").toLongLong();
        const qlonglong g2 = db.scalar("insert into cmn_classifier.item (s_caption, b_excluded) values ('Стойки', 0) returning id").toLongLong();
        const qlonglong product = db.scalar("insert into cmn_gds_and_srv.gds_and_srv (s_caption, massa, id_class_item) "
                                            "values ('Балка Б-1', 1, :g) returning id", {{"g", g1}}).toLongLong();
        const qlonglong worker = db.scalar("insert into accounts_dep.person (fio, s_staffpos_hl) values ('Иванов И.И.', 'Цех 1') returning id").toLongLong();

        // The product: only the mark retyped.
        onShow<ProductEditDialog>("TForm7", [&](ProductEditDialog* f) {
            // The other client changes massa and group after the dialog has loaded its values; the
            // dialog retypes only the mark.
            db.exec("update cmn_gds_and_srv.gds_and_srv set massa = 9.5, id_class_item = :g where id = :i",
                    {{"g", g2}, {"i", product}});
            f->Edit1->setText("Балка Б-2");
            f->Button1->click();
            // The dialog closing means the save went through without a message.
            QVERIFY(!f->isVisible());
        });
        onShow<ProductsListWindow>("TForm3", [&](ProductsListWindow* f) {
            QVERIFY(goTo(app().sharedQueries->Izdel, product));
            f->Button2->click();
        });
        app().productsListWindow->OpenBrowse();
        // Expected: the mark from this client, massa 9.5 and group g2 from the other client. The
        // text form of massa carries six decimals, so 9.5 reads as 9.500000.
        QCOMPARE(db.scalar("select s_caption || '|' || massa || '|' || id_class_item from cmn_gds_and_srv.gds_and_srv where id = :i",
                           {{"i", product}}),
                 QString("Балка Б-2|9.500000|%1").arg(g2));

        // The product again: only the group changed; the other client's mark stays.
        onShow<ProductEditDialog>("TForm7", [&](ProductEditDialog* f) {
            // The dialog loaded "Балка Б-2" before this update, so writing its untouched mark
            // would undo the other client's "Балка Б-3".
            db.exec("update cmn_gds_and_srv.gds_and_srv set s_caption = 'Балка Б-3' where id = :i", {{"i", product}});
            // Picks g1 by its item data, switching the group back from g2.
            f->cb_item->setCurrentIndex(f->cb_item->findData(g1));
            f->Button1->click();
            QVERIFY(!f->isVisible());
        });
        app().productsListWindow->OpenBrowse();
        QCOMPARE(db.scalar("select s_caption || '|' || massa || '|' || id_class_item from cmn_gds_and_srv.gds_and_srv where id = :i",
                           {{"i", product}}),
                 QString("Балка Б-3|9.500000|%1").arg(g1));

        // The worker: only the department chosen; the other client's new name stays.
        onShow<WorkerEditDialog>("TForm2", [&](WorkerEditDialog* f) {
            db.exec("update accounts_dep.person set fio = 'Иванов Иван' where id = :i", {{"i", worker}});
            // The department list may be empty in this database, so an index is picked only when
            // one exists; the save must still leave fio alone.
            if (f->LCB_department->count() > 0)
                f->LCB_department->setCurrentIndex(0);
            f->Button1->click();
            QVERIFY(!f->isVisible());
        });
        onShow<WorkersListWindow>("TForm5", [&](WorkersListWindow* f) {
            QVERIFY(goTo(app().sharedQueries->Workers, worker));
            f->Button2->click();
        });
        app().workersListWindow->OpenBrowse();
        // Only fio is compared: the other client's name must survive a save that changed another
        // column.
        QCOMPARE(db.scalar("select fio from accounts_dep.person where id = :i", {{"i", worker}}), QString("Иванов Иван"));

        // The group: only "Не используется" ticked; the other client's new name stays.
        onShow<NomenclatureGroupEditDialog>("TForm29", [&](NomenclatureGroupEditDialog* f) {
            // The other client renames the group while the dialog shows the old caption; this
            // client only ticks CheckBox1.
            db.exec("update cmn_classifier.item set s_caption = 'Балки стальные' where id = :i", {{"i", g1}});
            f->CheckBox1->setChecked(true);
            f->Button1->click();
            QVERIFY(!f->isVisible());
        });
        onShow<NomenclatureGroupsListWindow>("TForm26", [&](NomenclatureGroupsListWindow* f) {
            QVERIFY(goTo(f->item, g1));
            // In this window Button3 opens the group's edit dialog.
            f->Button3->click();
        });
        app().nomenclatureGroupsListWindow->OpenBrowse();
        // Caption from the other client, b_excluded 1 from the tick.
        QCOMPARE(db.scalar("select s_caption || '|' || b_excluded from cmn_classifier.item where id = :i", {{"i", g1}}),
                 QString("Балки стальные|1"));
        // None of the four saves showed any message box.
        QCOMPARE(fx.messages().count(), 0);
    }

    // Both clients add the same name at once: both pass the check, the
    // database keeps one row and this client gets the directory's message.
    void sameNameAddedAtOnce_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::newRow("product mark") << "product";
        QTest::newRow("kind name") << "kind";
        QTest::newRow("priced operation") << "operation";
    }
    void sameNameAddedAtOnce()
    {
        QFETCH(QString, directory);
        AppFixture fx(TestDb::Kind::Schema);
        TestDb& db = fx.db();
        // Products need a group; the same group serves both clients' rows.
        const qlonglong group = db.scalar("insert into cmn_classifier.item (s_caption, b_excluded) values ('Балки', 0) returning id").toLongLong();
        bool shown = false;
        if (directory == "product") {
            onShow<ProductEditDialog>("TForm7", [&](ProductEditDialog* f) {
                shown = true;
                // This mark differs from the other client's "Балка Б-1" only in case, yet the
                // expected message treats the two as the same.
                f->Edit1->setText("балка б-1");
                f->Edit2->setText("2");
                f->setItemKey(group);
                // The other client's row stays uncommitted, so this client's check cannot see it
                // and passes. The write then waits on the open transaction until HeldByOther sees
                // the wait and commits.
                HeldByOther other(db, "insert into cmn_gds_and_srv.gds_and_srv (s_caption, massa, id_class_item) "
                                      "values ('Балка Б-1', 1, :g)", {{"g", group}});
                // The click returns only after the other client's commit and this client's failed
                // write.
                f->Button1->click();
                // The user gets only the directory's duplicate message and no other box.
                QCOMPARE(fx.messages().texts(), QStringList{"Такая марка изделия уже заведена!"});
                // The dialog stays open so the user can change the mark and save again.
                QVERIFY(f->isVisible());
            });
            // Button1 of the product list opens the dialog for a new product.
            onShow<ProductsListWindow>("TForm3", [&](ProductsListWindow* f) { f->Button1->click(); });
            app().productsListWindow->OpenBrowse();
            // Comparing with upper() counts both spellings: exactly one row was kept.
            QCOMPARE(db.count("select count(*) from cmn_gds_and_srv.gds_and_srv where upper(s_caption) = 'БАЛКА Б-1'"), 1);
        } else if (directory == "operation") {
            const qlonglong product = db.scalar("insert into cmn_gds_and_srv.gds_and_srv (s_caption, massa, id_class_item) "
                                                "values ('Балка Б-1', 1, :g) returning id", {{"g", group}}).toLongLong();
            const qlonglong kind = db.scalar("insert into accounts_dep.vid_oper (vid) values ('Резка') returning id").toLongLong();
            onShow<OperationPriceDialog>("TForm10", [&](OperationPriceDialog* f) {
                shown = true;
                // ProductId and KindId are set directly, with the matching texts, as if both had
                // been picked.
                f->ProductId = int(product);
                f->Edit1->setText("Балка Б-1");
                f->KindId = int(kind);
                f->Edit2->setText("Резка");
                f->ComboBox1->setCurrentIndex(1);
                // the other client is this program too: it holds the kind while it writes
                HeldByOther other(db, "with k as (select id from accounts_dep.vid_oper where id = :k for update) "
                                      "insert into accounts_dep.oper (vid, naimen, i_id, cena_new) select id, 1, :p, 0 from k",
                                  {{"k", kind}, {"p", product}});
                // This client's save must wait on the other client's hold on the kind row, then
                // finds the operation just committed.
                f->Button1->click();
                QCOMPARE(fx.messages().texts(), QStringList{"Операция с такими параметрами уже заведена!"});
                QVERIFY(f->isVisible());
            });
            onShow<PriceListWindow>("TForm4", [&](PriceListWindow* f) { f->Button1->click(); });
            app().priceListWindow->OpenBrowse();
            // Only the other client's operation for the product remains.
            QCOMPARE(db.count("select count(*) from accounts_dep.oper where i_id = :p", {{"p", product}}), 1);
        } else {
            onShow<OperationKindEditDialog>("TForm9", [&](OperationKindEditDialog* f) {
                shown = true;
                // An upper-case "РЕЗКА" against the other client's "Резка", so the clash holds
                // regardless of case.
                f->Edit1->setText("РЕЗКА");
                HeldByOther other(db, "insert into accounts_dep.vid_oper (vid) values ('Резка')");
                f->Button1->click();
                QCOMPARE(fx.messages().texts(), QStringList{"Такая операция уже заведена!"});
                QVERIFY(f->isVisible());
            });
            onShow<OperationKindsListWindow>("TForm8", [&](OperationKindsListWindow* f) { f->Button1->click(); });
            app().operationKindsListWindow->OpenBrowse();
            QCOMPARE(db.count("select count(*) from accounts_dep.vid_oper where upper(vid) = 'РЕЗКА'"), 1);
        }
        QVERIFY(shown);
        // The failed save left no transaction open on the application's connection.
        QCOMPARE(app().sharedQueries->ADO_DB.transactionDepth(), 0);
    }

    // Check-then-delete: the window counts what refers to the row, then
    // deletes it; a referring row the other client writes in between makes
    // the database refuse, and the user reads why. Nothing is left pointing
    // at a row that is gone.
    void deleteRefusedForRowAddedMeanwhile_data()
    {
        // what names the table to delete from and the referring row the other client writes;
        // message is the box expected after the deletion question.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("product in the group") << "group/product" << "В номенклатурной группе есть изделия.";
        QTest::newRow("hour-paid work of the group") << "group/work" << "В номенклатурной группе есть операции.";
        QTest::newRow("log row of the product") << "product/log" << "Изделие не удалено: по нему только что записаны операции.";
    }
    void deleteRefusedForRowAddedMeanwhile()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        AppFixture fx(TestDb::Kind::Schema);
        TestDb& db = fx.db();
        // The group Балки holds the product, so only the product/log row deletes something in use.
        const qlonglong group = db.scalar("insert into cmn_classifier.item (s_caption, b_excluded) values ('Балки', 0) returning id").toLongLong();
        const qlonglong product = db.scalar("insert into cmn_gds_and_srv.gds_and_srv (s_caption, massa, id_class_item) "
                                            "values ('Балка Б-1', 1, :g) returning id", {{"g", group}}).toLongLong();
        // An empty group: the window's count of referring rows finds nothing before the held
        // insert commits.
        const qlonglong other = db.scalar("insert into cmn_classifier.item (s_caption, b_excluded) values ('Стойки', 0) returning id").toLongLong();
        // The product/log row deletes a product while the other client writes a log row for it.
        // The product and the log row must both remain.
        if (what == "product/log") {
            onShow<ProductsListWindow>("TForm3", [&](ProductsListWindow* f) {
                QVERIFY(goTo(app().sharedQueries->Izdel, product));
                HeldByOther writer(db, "insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, data, smena) "
                                       "values (1, :p, 7779, 1, 1, current_date, 1)", {{"p", product}});
                // The window's check sees no log row, and its delete waits until the other
                // client's insert commits.
                f->Button3->click();
            });
            app().productsListWindow->OpenBrowse();
            // The question text includes its trailing space as shown.
            QCOMPARE(fx.messages().texts(), (QStringList{"Удалить изделие? ", message}));
            QCOMPARE(db.count("select count(*) from cmn_gds_and_srv.gds_and_srv where id = :p", {{"p", product}}), 1);
            QCOMPARE(db.count("select count(*) from accounts_dep.smena where i_id = :p", {{"p", product}}), 1);
            // The group branch below does not apply to this row.
            return;
        }
        onShow<NomenclatureGroupsListWindow>("TForm26", [&](NomenclatureGroupsListWindow* f) {
            QVERIFY(goTo(f->item, other));
            // Writes either a product or a row referring to the empty group, as chosen by what.
            HeldByOther writer(db, what == "group/product"
                                       ? "insert into cmn_gds_and_srv.gds_and_srv (s_caption, massa, id_class_item) values ('Стойка С-1', 1, :g)"
                                       : "insert into accounts_dep.fatigue (id_nom, id_o, id_p, d_date, cnt, price) values (:g, 7777, 1, current_date, 8, 150)",
                               {{"g", other}});
            // In this window, this click asks "Удалить позицию из списка?" before deleting.
            f->Button1->click();
        });
        app().nomenclatureGroupsListWindow->OpenBrowse();
        QCOMPARE(fx.messages().texts(), (QStringList{"Удалить позицию из списка?", message}));
        // The refused delete left the group in place.
        QCOMPARE(db.count("select count(*) from cmn_classifier.item where id = :g", {{"g", other}}), 1);
    }
};

PW_TEST_MAIN(DirectoriesSharedTest)
#include "directories_shared_test.moc"
