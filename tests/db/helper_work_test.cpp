/*
 * Covers how a position's helpers move from the temporary table accounts_dep.person_temp into
 * production log rows in accounts_dep.smena. addHelper adds a helper with a rate and hours to a
 * position. saveHelpers writes one log row per listed helper, clears that position's list and
 * returns the number of rows written. removeHelper deletes a single temporary row. Each test uses
 * a fresh demo database, looks up workers and an operation by name through shop, and compares
 * table snapshots to prove that a failing save changes nothing.
 */
#include "data/db_error.h"
#include "domain/entry/helper_work.h"
#include "domain/entry/pay_rates.h"
#include "domain/statements/entry_sql.h"
#include "support/db_failure.h"
#include "support/shop_rows.h"
#include "support/test_main.h"

// Helpers of a position: their list in the temporary table and the
// production log rows a save turns them into, all or nothing.
class HelperWorkTest : public QObject {
    Q_OBJECT

    static QDate day() { return QDate(2020, 1, 15); }

    // The position's worker, two helpers and the operation, all looked up by name in the demo
    // data.
    struct Shop {
        int worker, helper1, helper2;
        testing::ShopOperation op;
    };
    static Shop shop(testing::TestDb& db)
    {
        return {testing::workerId(db, "Иванов А.П."), testing::workerId(db, "Петров В.С."),
                testing::workerId(db, "Сидоров Н.К."), testing::shopOperation(db, "Рама РМ-1200", "ПОКРАСКА ПОРОШКОВАЯ")};
    }
    // Joins the chosen columns of each log row for operation 7779 on the test day with '/'. Rows
    // are joined with spaces in w_id order, the last element is t or f depending on whether vvod
    // is set, and the result is empty when there are no rows.
    static QString helperRows(testing::TestDb& db)
    {
        return db.scalar("select coalesce(string_agg(concat_ws('/', w_id, i_id, cena, kol_vo, brak, data, smena, color, "
                         "time, ok, prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use, "
                         "vvod is not null), ' ' order by w_id), '') from accounts_dep.smena where o_id = 7779 "
                         "and data = '2020-01-15'");
    }

private slots:
    void saveWritesARowPerHelper_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<int>("scrap");
        QTest::addColumn<QString>("listed"); // pay shown in the list for 4 and 2 hours
        QTest::addColumn<QString>("prices"); // the two rows' price
        // At 8.75 an hour, 4 hours give 35.00 and 2 hours give 17.50. When the whole quantity is
        // scrap, both rates are 0.
        QTest::newRow("8.75 an hour") << 2.5 << 40 << 0 << "35.00 17.50" << "35|17.5";
        QTest::newRow("all scrap") << 2.5 << 40 << 40 << "0 0" << "0|0";
    }
    void saveWritesARowPerHelper()
    {
        QFETCH(double, price);
        QFETCH(int, quantity);
        QFETCH(int, scrap);
        QFETCH(QString, listed);
        QFETCH(QString, prices);
        testing::TestDb db(testing::TestDb::Kind::Demo);
        const Shop s = shop(db);
        const int pos = testing::addPosition(db, s.worker, s.op, day(), 3, price, quantity, scrap, 8, 5);
        const int other = testing::addPosition(db, s.worker, s.op, day(), 2, price, quantity, scrap, 8, 0);
        // The test dereferences the result directly and relies on a rate being present for these
        // inputs.
        const double rate = *pay_rates::helperRate(price, quantity, scrap, 8);
        helper_work::addHelper(db.conn(), pos, s.helper1, rate, 4);
        helper_work::addHelper(db.conn(), pos, s.helper2, rate, 2);
        // This helper belongs to the other position, and the save of pos must leave it alone.
        helper_work::addHelper(db.conn(), other, s.helper1, rate, 1);

        // Ordering by time, descending, puts the 4-hour helper first.
        const db::Result list = db.exec(sql::entry::kPerson + " order by pt.f_time desc", {{"s_id", pos}});
        QCOMPARE(list.rowCount(), 2);
        QCOMPARE(list.value(0, "fio").toString() + " " + list.value(1, "fio").toString(),
                 QString("Петров В.С. Сидоров Н.К."));
        QCOMPARE(list.value(0, "f_count").toString() + " " + list.value(1, "f_count").toString(), listed);

        QCOMPARE(helper_work::saveHelpers(db.conn(), {pos, s.op.product, day(), 3, 5}), 2);
        const QStringList p = prices.split('|');
        // Placeholders are helper, product, price and hours. Between them the row expects quantity
        // 1, scrap 0, the day, the 3 and 5 passed to the save, "no" and zeros, with vvod set.
        const QString row = QStringLiteral("%1/%2/%3/1/0/2020-01-15/3/5/%4/no/0/0/0/0/0/0/t");
        QCOMPARE(helperRows(db), row.arg(s.helper1).arg(s.op.product).arg(p[0]).arg(4) + " "
                                     + row.arg(s.helper2).arg(s.op.product).arg(p[1]).arg(2));
        // the list of this position is empty, the other position keeps its helper
        QCOMPARE(db.count("select count(*) from accounts_dep.person_temp where id_smena = :p", {{"p", pos}}), 0);
        QCOMPARE(db.count("select count(*) from accounts_dep.person_temp where id_smena = :p", {{"p", other}}), 1);
    }

    void emptyListWritesNothing()
    {
        testing::TestDb db(testing::TestDb::Kind::Demo);
        const Shop s = shop(db);
        const int pos = testing::addPosition(db, s.worker, s.op, day(), 1, 2.5, 40, 0, 8, 5);
        const QString before = testing::snapshot(db, "accounts_dep.smena");
        // An empty list returns 0 and leaves every log row as it was.
        QCOMPARE(helper_work::saveHelpers(db.conn(), {pos, s.op.product, day(), 1, 5}), 0);
        QCOMPARE(testing::snapshot(db, "accounts_dep.smena"), before);
    }

    // The second helper's temporary row cannot be removed: the first helper's
    // log row and removal are undone with it.
    void failureLeavesEverythingAsItWas()
    {
        testing::TestDb db(testing::TestDb::Kind::Demo);
        const Shop s = shop(db);
        const int pos = testing::addPosition(db, s.worker, s.op, day(), 1, 2.5, 40, 0, 8, 5);
        helper_work::addHelper(db.conn(), pos, s.helper1, 8.75, 4);
        helper_work::addHelper(db.conn(), pos, s.helper2, 8.75, 2);
        // The newest temporary id is the second helper's row, since it was added last.
        const int second = db.scalar("select max(id) from accounts_dep.person_temp").toInt();
        testing::failDeletes(db, "accounts_dep.person_temp", QString("OLD.id = %1").arg(second));
        const QString log = testing::snapshot(db, "accounts_dep.smena");
        const QString temp = testing::snapshot(db, "accounts_dep.person_temp");

        // The save must fail on the refused delete and return the refusal's message through
        // DbError.
        const db::DbError e = testing::failure([&] { helper_work::saveHelpers(db.conn(), {pos, s.op.product, day(), 1, 5}); });
        QVERIFY2(e.message().contains("удаление запрещено"), qPrintable(e.message()));
        QCOMPARE(testing::snapshot(db, "accounts_dep.smena"), log);
        QCOMPARE(testing::snapshot(db, "accounts_dep.person_temp"), temp);
        // The log and list snapshots match their earlier state, and no transaction is left open.
        QCOMPARE(db.conn().transactionDepth(), 0);
    }

    void removeOne()
    {
        testing::TestDb db(testing::TestDb::Kind::Demo);
        const Shop s = shop(db);
        const int pos = testing::addPosition(db, s.worker, s.op, day(), 1, 2.5, 40, 0, 8, 5);
        const int other = testing::addPosition(db, s.worker, s.op, day(), 2, 2.5, 40, 0, 8, 5);
        helper_work::addHelper(db.conn(), pos, s.helper1, 8.75, 4);
        helper_work::addHelper(db.conn(), pos, s.helper2, 8.75, 2);
        helper_work::addHelper(db.conn(), other, s.helper2, 8.75, 2);
        const QString log = testing::snapshot(db, "accounts_dep.smena");

        // The lowest id is the first helper of pos. Removing it leaves only helper2 on pos, does
        // not touch the other position, and writes no log rows.
        helper_work::removeHelper(db.conn(), db.scalar("select min(id) from accounts_dep.person_temp").toInt());
        QCOMPARE(db.scalar("select string_agg(id_person::text, ' ' order by id) from accounts_dep.person_temp "
                           "where id_smena = :p", {{"p", pos}}),
                 QString::number(s.helper2));
        QCOMPARE(db.count("select count(*) from accounts_dep.person_temp where id_smena = :p", {{"p", other}}), 1);
        QCOMPARE(testing::snapshot(db, "accounts_dep.smena"), log);
    }
};

PW_TEST_MAIN(HelperWorkTest)
#include "helper_work_test.moc"
