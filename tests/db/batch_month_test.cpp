#include "batch/reconciliation.h"
#include "data/transaction.h"
#include "domain/entry/position_entry.h"
#include "domain/timesheets/month_rebuild.h"
#include "support/batch_runner.h"
#include "support/other_client.h"
#include "support/positions.h"
#include "support/test_db.h"
#include "support/test_main.h"
#include "ui/timesheets_fixture.h"

#include <QThread>
#include <thread>

using testing::BatchRun;
using testing::runBatch;
using testing::TestDb;
namespace fx = timesheets_fixture;

namespace {

BatchRun batchRun(TestDb& db, QStringList args)
{
    return runBatch(QStringList {db.name(), TestDb::server()} + args);
}

// The difference lines of a check's output (without the header and the count).
QStringList differenceLines(const QString& out)
{
    QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString& l) { return !l.contains(QLatin1Char('\t')) || l.startsWith("Работник"); });
    return lines;
}

} // namespace

// The month commands of piecework-batch on the March 2024 shop: the
// reconciliation finds what was changed by hand, and after the rebuilds it
// finds nothing.
class BatchMonthTest : public QObject {
    Q_OBJECT
private slots:
    // The check reports each difference with the stored and the expected
    // value, and leaves the table as it was. The shop carries two lines with
    // nothing behind them: a piecework line of Кузнецов (20th, 8 h) and a
    // maintenance line of Яковлев (21st, 5 h); after the rebuilds a cell
    // changed by hand and a missing cell are found instead.
    void checkReportsDifferences_data()
    {
        QTest::addColumn<QStringList>("before"); // batch commands run first
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QStringList>("want");
        QTest::newRow("lines without work")
            << QStringList{} << QStringList{}
            << QStringList{"30004 Кузнецов К. К.\tсмена 1\t20\t8\t-",
                           "30005 Яковлев Я. Я.\tхоз. работы, ном. гр. 5001\t21\t5\t-"};
        QTest::newRow("hand edits")
            << QStringList{"rebuild-shifts", "rebuild-hourly"}
            << QStringList{"update accounts_dep.h_tabel set d6 = 11 where w_id = 30001 and smena = 1 and month = 3",
                           "update accounts_dep.h_tabel set d14 = null where w_id = 30003 and i_type = 7778 and month = 3"}
            << QStringList{"30001 Иванов И. И.\tсмена 1\t6\t11\t8",
                           "30003 Сидоров С. С.\tср. сдельная, ном. гр. 5002\t14\t-\t6"};
    }
    void checkReportsDifferences()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, edits);
        QFETCH(QStringList, want);
        TestDb db;
        fx::seed(db);
        for (const QString& command : before)
            batchRun(db, {command, "2024-03"});
        for (const QString& sql : edits)
            db.exec(sql);
        const QString table = "select string_agg(t::text, '|' order by id) from accounts_dep.h_tabel t";
        const QString stored = db.scalar(table);
        const BatchRun r = batchRun(db, {"check", "2024-03"});
        QCOMPARE(r.code, 1);
        const QStringList lines = differenceLines(r.out);
        QCOMPARE(lines.size(), want.size());
        for (const QString& l : want)
            QVERIFY2(lines.contains(l), qPrintable(r.out));
        QVERIFY(r.out.contains(QString("Расхождений: %1").arg(want.size())));
        // The check itself leaves the table as it was.
        QCOMPARE(db.scalar(table), stored);
    }

    // Another client is rebuilding March: the batch program says on stderr
    // that it waits, and rebuilds once the other one is done.
    void rebuildWaitsForAnotherClient()
    {
        TestDb db;
        fx::seed(db);
        const auto other = testing::otherClient(db);
        auto unfinished = std::make_unique<db::Transaction>(*other);
        timesheets::rebuildHourlyMonth(*other, 3, 2024);
        std::thread finisher([&] {
            testing::waitForLockWaiters(*testing::otherClient(db), testing::Locks::Advisory, 30000);
            QThread::msleep(200);
            unfinished->commit();
        });
        const BatchRun r = batchRun(db, {"rebuild-hourly", "2024-03"});
        finisher.join();
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.err.contains("Ждём окончания перестроения за март 2024 г. другим пользователем"), qPrintable(r.err));
        QVERIFY(r.out.contains("перестроен"));
    }

    void checkIsCleanAfterTheRebuilds()
    {
        TestDb db;
        fx::seed(db);
        BatchRun r = batchRun(db, {"rebuild-shifts", "2024-03"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(r.out.contains("перестроен"));
        r = batchRun(db, {"check", "2024-03"});
        QCOMPARE(r.code, 1);
        QCOMPARE(differenceLines(r.out).size(), 1); // the maintenance line is the hourly rebuild's
        r = batchRun(db, {"rebuild-hourly", "2024-03"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        r = batchRun(db, {"check", "2024-03"});
        QCOMPARE(r.code, 0);
        QVERIFY(differenceLines(r.out).isEmpty());
    }

    // A position being saved while the check starts: the check waits for it
    // and reads the stored lines with it, so it finds no difference the
    // rebuilds would not also find.
    void checkWaitsForAPositionBeingSaved()
    {
        TestDb db;
        fx::seed(db);
        timesheets::rebuildPieceworkMonth(db.conn(), 3, 2024);
        timesheets::rebuildHourlyMonth(db.conn(), 3, 2024);
        QVERIFY(batch::reconcileMonth(db.conn(), 3, 2024).empty());

        const auto saver = testing::otherClient(db);
        db::Transaction saving(*saver);
        const entry::Position p = testing::position(30002, 1, 1, QDate(2024, 3, 12), 1, 10, 6, 10);
        QCOMPARE(entry::addPosition(*saver, p).outcome, entry::Outcome::Saved);

        std::vector<batch::CellDifference> found;
        const testing::Waited w = testing::waitThenRelease(
            db.conn(), testing::Locks::Advisory, 10000,
            [&] { found = batch::reconcileMonth(*testing::otherClient(db), 3, 2024); }, [&] { saving.commit(); });
        QCOMPARE(w.waiters, 1);
        QCOMPARE(w.error, QString());
        QCOMPARE(found.size(), size_t(0));
        QCOMPARE(db.scalar("select d12 from accounts_dep.h_tabel where w_id = 30002 and smena = 1 and month = 3"),
                 QString("6"));
    }

    // Сидоров earned 28 pieces × 7.5 = 210 in 7 piecework hours: 30 an hour,
    // the price of his average-piecework record of a weekday by day.
    void averagePrice()
    {
        TestDb db;
        fx::seed(db);
        db.exec("update accounts_dep.fatigue set price = 1 where id_o = 7778");
        const BatchRun r = batchRun(db, {"average-price", "2024-03"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains("записей 1"), qPrintable(r.out));
        QCOMPARE(db.scalar("select price::float8 from accounts_dep.fatigue where id_o = 7778 and id_p = 30003"),
                 QString("30"));
        QCOMPARE(db.scalar("select string_agg(price::text, ',' order by id) from accounts_dep.fatigue where id_o = 7777"),
                 QString("100,100,120"));
    }

    void badArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        QTest::newRow("month 13") << QStringList {"check", "2024-13"} << "Неверный месяц";
        QTest::newRow("no month") << QStringList {"rebuild-shifts"} << "нужен месяц";
        QTest::newRow("two months") << QStringList {"rebuild-hourly", "2024-03", "2024-04"} << "нужен месяц";
        QTest::newRow("stray option") << QStringList {"check", "2024-03", "--pdf", "x.pdf"} << "не знает параметра";
        QTest::newRow("bad date") << QStringList {"report", "workers", "--from", "31.02.2024", "--to", "01.03.2024",
                                                  "--pdf", "x.pdf"}
                                  << "Неверная дата --from";
        QTest::newRow("bad kind") << QStringList {"report", "workers", "--from", "01.02.2024", "--to", "01.03.2024",
                                                  "--kind", "red", "--pdf", "x.pdf"}
                                  << "Неверный вид продукции";
        QTest::newRow("unknown report") << QStringList {"report", "salaries", "--from", "01.02.2024", "--to",
                                                        "01.03.2024", "--pdf", "x.pdf"}
                                        << "Неизвестный отчёт";
        QTest::newRow("unknown export") << QStringList {"export", "cats", "--xlsx", "x.xlsx"} << "Неизвестный вид выгрузки";
    }
    void badArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        TestDb db;
        const BatchRun r = batchRun(db, args);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
    }
};

PW_TEST_MAIN(BatchMonthTest)
#include "batch_month_test.moc"
