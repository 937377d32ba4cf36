// The month rebuilds of the timesheet table: the same lines as the day-by-day
// algorithm, one transaction that a failure leaves untouched, and two clients
// rebuilding one month in turn.
#include "data/transaction.h"
#include "domain/entry/position_entry.h"
#include "domain/statements/timesheet_rebuild_sql.h"
#include "domain/statements/timesheet_totals_sql.h"
#include "domain/timesheets/month_rebuild.h"
#include "support/day_by_day_rebuild.h"
#include "support/other_client.h"
#include "support/positions.h"
#include "support/test_db.h"
#include "support/test_main.h"

#include <thread>

using testing::TestDb;

namespace {

// Four workers over November 2025 – January 2026 and February 2024: one to
// three positions a day, days without any, shifts 1–3 and overtime, two
// shifts on one day; hour-paid work of both kinds by day and by night in two
// groups, and of a third kind. Also lines left from before: a stale line of a
// worker who has positions, a line of a worker who has none, hour-paid and
// piecework lines of other months.
void seed(TestDb& db)
{
    db.exec(QStringLiteral(
        "insert into accounts_dep.person(id, fio) values (20001,'Алексеев А. А.'),(20002,'Борисов Б. Б.'),"
        "(20003,'Васильев В. В.'),(20004,'Григорьев Г. Г.'),(20009,'Дмитриев Д. Д.')"));
    const QString days = QStringLiteral(
        "from generate_series(1,4) w, (select generate_series('2025-11-20'::date,'2026-01-10'::date,'1 day')::date d "
        "union all select generate_series('2024-02-01'::date,'2024-03-02'::date,'1 day')::date) dd ");
    const QString pos = QStringLiteral(
        "insert into accounts_dep.smena(w_id,i_id,o_id,cena,kol_vo,brak,data,smena,\"time\",ok) ");
    const QString day = QStringLiteral("extract(day from d)::int");
    // the day's main position (every fifth day of a worker empty)
    db.exec(pos + QStringLiteral("select 20000+w,1,1,2.5,10,1,d,1+(w*7+%1)%3,3+(w+%1)%7,'no' ").arg(day) + days
            + QStringLiteral("where (w+%1)%5<>0").arg(day));
    // a second position in the same shift on every third day: summed
    db.exec(pos + QStringLiteral("select 20000+w,1,1,2.5,4,0,d,1+(w*7+%1)%3,2,'no' ").arg(day) + days
            + QStringLiteral("where (w+%1)%5<>0 and %1%3=0").arg(day));
    // another shift the same day, and overtime
    db.exec(pos + QStringLiteral("select 20000+w,1,1,3,5,0,d,1+(w*7+%1+1)%3,1,'no' ").arg(day) + days
            + QStringLiteral("where (w+%1)%4=0").arg(day));
    db.exec(pos + QStringLiteral("select 20000+w,1,1,3.75,5,0,d,4,2+w,'no' ") + days
            + QStringLiteral("where %1%7=w").arg(day));

    const QString work = QStringLiteral(
        "insert into accounts_dep.fatigue(id_nom,id_o,id_p,d_date,i_mnth,i_year,cnt,price,i_night) ");
    db.exec(work + QStringLiteral("select 5001+(w+%1/10)%2, case when w=3 then 7778 else 7777 end, 20000+w, d, "
                                  "extract(month from d), extract(year from d), 1+(w+%1)%8, 55.5, (w*%1)%2 ").arg(day)
            + days + QStringLiteral("where (w+%1)%3<>0").arg(day));
    db.exec(work + QStringLiteral("select 5001, 7778, 20000+w, d, extract(month from d), extract(year from d), 2, 40, 0 ")
            + days + QStringLiteral("where %1%6=w").arg(day));
    db.exec(work + QStringLiteral("select 5002, 7779, 20000+w, d, extract(month from d), extract(year from d), 3, 10, 1 ")
            + days + QStringLiteral("where w=2 and %1%9=0").arg(day));

    db.exec(QStringLiteral(
        "insert into accounts_dep.h_tabel(w_id,month,year,smena,d1,d2) values "
        "(20001,12,2025,1,99,99),(20009,12,2025,2,8,8),(20001,11,2025,1,5,null),(20002,1,2026,4,7,null)"));
    db.exec(QStringLiteral(
        "insert into accounts_dep.h_tabel(w_id,month,year,i_type,i_night,id_nom,d3) values "
        "(20001,12,2025,7777,0,5001,11),(20009,12,2025,7778,1,5002,6),(20002,11,2025,7777,0,5001,4)"));
}

// Every line of the table, months around the ones rebuilt included.
QStringList allLines(TestDb& db)
{
    QStringList lines;
    for (const auto& [m, y] : {std::pair{1, 2024}, {2, 2024}, {3, 2024}, {11, 2025}, {12, 2025}, {1, 2026}})
        lines << QStringLiteral("%1.%2").arg(m).arg(y) << reference::monthLines(db.conn().raw(), m, y);
    return lines;
}

struct Month {
    int month;
    int year;
};

void rebuild(bool hourly, db::Connection& conn, const Month& m)
{
    if (hourly)
        timesheets::rebuildHourlyMonth(conn, m.month, m.year);
    else
        timesheets::rebuildPieceworkMonth(conn, m.month, m.year);
}

QStringList referenceLines(bool hourly, const Month& m)
{
    TestDb ref;
    seed(ref);
    if (hourly)
        reference::hourlyDayByDay(ref.conn().raw(), m.month, m.year);
    else
        reference::pieceworkDayByDay(ref.conn().raw(), m.month, m.year);
    return allLines(ref);
}

// The two month rebuilds as the rows of a test's table.
void bothRebuilds()
{
    QTest::addColumn<bool>("hourly");
    QTest::newRow("piecework") << false;
    QTest::newRow("hour-paid") << true;
}

// Runs `second` on a client of its own while `outer` holds a rebuild open,
// and commits `outer` once that client waits for the month's lock.
testing::Waited waitThenCommit(TestDb& db, const std::function<void()>& second, db::Transaction& outer)
{
    return testing::waitThenRelease(db.conn(), testing::Locks::Advisory, 10000, second, [&] { outer.commit(); });
}

} // namespace

class TimesheetRebuildTest : public QObject {
    Q_OBJECT
private slots:
    void sameLinesAsDayByDay_data()
    {
        QTest::addColumn<bool>("hourly");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::newRow("piecework, December") << false << 12 << 2025;
        QTest::newRow("piecework, 30 days") << false << 11 << 2025;
        QTest::newRow("piecework, leap February") << false << 2 << 2024;
        QTest::newRow("hour-paid, December") << true << 12 << 2025;
        QTest::newRow("hour-paid, leap February") << true << 2 << 2024;
    }
    void sameLinesAsDayByDay()
    {
        QFETCH(bool, hourly);
        QFETCH(int, month);
        QFETCH(int, year);
        const Month m{month, year};
        const QStringList expected = referenceLines(hourly, m);

        TestDb db;
        seed(db);
        const QStringList before = allLines(db);
        rebuild(hourly, db.conn(), m);
        const QStringList after = allLines(db);
        QCOMPARE(after, expected);
        QVERIFY(after != before); // the stale lines were there to be replaced
        // Running it again changes nothing.
        rebuild(hourly, db.conn(), m);
        QCOMPARE(allLines(db), expected);
    }

    // What the lines hold, on a few cells worked out by hand.
    void pieceworkLinesHoldTheDaySums()
    {
        TestDb db;
        seed(db);
        timesheets::rebuildPieceworkMonth(db.conn(), 12, 2025);
        // Worker 1, 3 December: one position of 3+(1+3)%7 = 7 h and, the 3rd
        // being a multiple of 3, a second of 2 h in shift 1+(7+3)%3 = 2.
        QCOMPARE(db.scalar(QStringLiteral("select d3 from accounts_dep.h_tabel where w_id=20001 and smena=2 and month=12 and year=2025")),
                 QStringLiteral("9"));
        // Worker 1 has no position on 4 December ((1+4)%5 = 0): empty, not 0.
        QVERIFY(db.exec(QStringLiteral("select d4 from accounts_dep.h_tabel where w_id=20001 and month=12 and year=2025 and d4 is not null")).isEmpty());
        // Overtime lines exist; the worker without positions has none left;
        // the month's hour-paid lines and other months are untouched.
        QVERIFY(db.count(QStringLiteral("select count(*) from accounts_dep.h_tabel where smena=4 and month=12 and year=2025")) > 0);
        QCOMPARE(db.count(QStringLiteral("select count(*) from accounts_dep.h_tabel where w_id=20009 and smena>0 and month=12")), 0);
        QCOMPARE(db.count(QStringLiteral("select count(*) from accounts_dep.h_tabel where smena=0 and month=12 and year=2025")), 2);
        QCOMPARE(db.scalar(QStringLiteral("select d1 from accounts_dep.h_tabel where w_id=20001 and month=11 and smena=1")), QStringLiteral("5"));
        // Defaults of the columns the rebuild does not write.
        QCOMPARE(db.count(QStringLiteral("select count(*) from accounts_dep.h_tabel where smena>0 and month=12 and "
                                         "(i_type<>0 or i_night<>0 or id_nom is not null)")), 0);
        // 31 December is in the month, 1 January is not.
        QVERIFY(db.count(QStringLiteral("select count(*) from accounts_dep.h_tabel where month=12 and year=2025 and d31 is not null")) > 0);
    }

    void monthWithoutPositionsLosesItsPieceworkLines()
    {
        TestDb db;
        seed(db);
        db.exec(QStringLiteral("delete from accounts_dep.smena where data>='2025-12-01' and data<'2026-01-01'"));
        QCOMPARE(timesheets::rebuildPieceworkMonth(db.conn(), 12, 2025), 0);
        QCOMPARE(db.count(QStringLiteral("select count(*) from accounts_dep.h_tabel where smena>0 and month=12 and year=2025")), 0);
        QCOMPARE(db.count(QStringLiteral("select count(*) from accounts_dep.h_tabel where smena=0 and month=12 and year=2025")), 2);
    }

    // A failure half-way (here: the insert of one worker's line refused)
    // leaves the month's lines as they were, stale ones included.
    void failureLeavesTheMonthAsItWas_data()
    {
        bothRebuilds();
    }
    void failureLeavesTheMonthAsItWas()
    {
        QFETCH(bool, hourly);
        TestDb db;
        seed(db);
        db.exec(QStringLiteral(
            "create function pg_temp_fail() returns trigger language plpgsql as $$ begin "
            "if new.w_id = 20003 then raise exception 'injected failure'; end if; return new; end $$"));
        db.exec(QStringLiteral("create trigger fail_on_third before insert on accounts_dep.h_tabel "
                               "for each row execute function pg_temp_fail()"));
        const QStringList before = allLines(db);
        const auto client = testing::otherClient(db);
        try {
            rebuild(hourly, *client, {12, 2025});
            QFAIL("the rebuild went through");
        } catch (const db::DbError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("injected failure")), qPrintable(e.message()));
        }
        QCOMPARE(client->transactionDepth(), 0);
        QCOMPARE(allLines(db), before);
        // The connection is usable again and the month can then be rebuilt.
        db.exec(QStringLiteral("drop trigger fail_on_third on accounts_dep.h_tabel"));
        rebuild(hourly, *client, {12, 2025});
        QVERIFY(allLines(db) != before);
    }

    // Two clients on one month: the second waits for the first and the table
    // ends as one rebuild leaves it.
    void twoClientsRebuildInTurn_data()
    {
        bothRebuilds();
    }
    void twoClientsRebuildInTurn()
    {
        QFETCH(bool, hourly);
        const Month m{12, 2025};
        const QStringList expected = referenceLines(hourly, m);
        TestDb db;
        seed(db);
        const auto a = testing::otherClient(db);
        const auto b = testing::otherClient(db);

        // A holds its rebuild open (inside a longer transaction) while B starts.
        bool waited = false;
        {
            db::Transaction outer(*a);
            rebuild(hourly, *a, m);
            const testing::Waited w = waitThenCommit(db, [&] { rebuild(hourly, *b, m); }, outer);
            waited = w.waiters > 0;
            QVERIFY2(w.error.isEmpty(), qPrintable(w.error));
        }
        QCOMPARE(allLines(db), expected);
        QVERIFY(waited);

        // Both at once, several times over.
        for (int round = 0; round < 3; ++round) {
            std::thread ta([&] { rebuild(hourly, *a, m); });
            std::thread tb([&] { rebuild(hourly, *b, m); });
            ta.join();
            tb.join();
            QCOMPARE(allLines(db), expected);
        }
    }

    // A position saved while a rebuild of its month is open waits for the
    // rebuild, then keeps its cell in the rebuilt line: never a second line
    // of the worker and shift, never hours lost.
    void positionWaitsForTheRebuildOfItsMonth()
    {
        const Month m{12, 2025};
        TestDb db;
        seed(db);
        const auto a = testing::otherClient(db);
        const auto b = testing::otherClient(db);
        const entry::Position p = testing::position(20001, 1, 1, QDate(2025, 12, 31), 4, 5, 7, 2.5);
        testing::Waited w;
        {
            db::Transaction outer(*a);
            rebuild(false, *a, m);
            w = waitThenCommit(db, [&] { entry::addPosition(*b, p); }, outer);
        }
        QVERIFY2(w.error.isEmpty(), qPrintable(w.error));
        QVERIFY(w.waiters > 0);
        QCOMPARE(db.count("select count(*) from accounts_dep.h_tabel where w_id = 20001 and smena = 4 "
                          "and month = 12 and year = 2025"), 1);
        QCOMPARE(db.scalar("select sum(d31) from accounts_dep.h_tabel where w_id = 20001 and smena = 4 "
                           "and month = 12 and year = 2025"),
                 db.scalar("select sum(\"time\") from accounts_dep.smena where w_id = 20001 and smena = 4 "
                           "and data = '2025-12-31'"));
    }

    // Work records without a group or night flag are rebuilt as they are and
    // counted; records without a worker or kind cannot make a line.
    void incompleteWorkRecords()
    {
        TestDb db;
        seed(db);
        db.exec(QStringLiteral(
            "insert into accounts_dep.fatigue(id_nom,id_o,id_p,d_date,i_mnth,i_year,cnt,price,i_night) values "
            "(null,7777,20004,'2025-12-05',12,2025,3,50,0),(null,7777,20004,'2025-12-06',12,2025,2,50,0),"
            "(5001,7778,20004,'2025-12-05',12,2025,4,50,null),(5001,7777,null,'2025-12-05',12,2025,4,50,0),"
            "(5001,null,20004,'2025-12-05',12,2025,4,50,0)"));
        const timesheets::HourlyRebuildResult r = timesheets::rebuildHourlyMonth(db.conn(), 12, 2025);
        QCOMPARE(r.withoutGroupOrNight, 3);
        QCOMPARE(r.leftOut, 2);
        QCOMPARE(db.scalar(QStringLiteral("select concat_ws(',', d5, d6) from accounts_dep.h_tabel where w_id=20004 "
                                          "and i_type=7777 and id_nom is null and month=12")),
                 QStringLiteral("3,2"));
        QCOMPARE(db.scalar(QStringLiteral("select d5 from accounts_dep.h_tabel where w_id=20004 and i_type=7778 "
                                          "and i_night is null and month=12")),
                 QStringLiteral("4"));
        QCOMPARE(r.lines, int(db.count(QStringLiteral("select count(*) from accounts_dep.h_tabel where smena=0 and month=12 and year=2025"))));
    }
};

PW_TEST_MAIN(TimesheetRebuildTest)
#include "timesheet_rebuild_test.moc"
