/*
 * Tests, against a real server, that hour-paid work records written to accounts_dep.fatigue also
 * correct the matching day cell of their line in accounts_dep.h_tabel, and that a refused or
 * failed write changes neither table. The helpers build a shop of two workers and two groups, make
 * WorkRecords priced through hourly::recordPrice, read back a line's cells, and take a text
 * snapshot of both tables for before and after comparisons. Other tests recompute a month's
 * average-piecework prices from shift positions in accounts_dep.smena. The last two tests compare
 * the day list and the price recompute with statements of earlier clients on the demo database.
 * Each test makes its own TestDb.
 */
#include "data/transaction.h"
#include "domain/hourly/average_price.h"
#include "domain/hourly/work_price.h"
#include "domain/hourly/work_records.h"
#include "domain/statements/hourly_sql.h"
#include "support/db_failure.h"
#include "support/other_client.h"
#include "support/test_db.h"
#include "support/test_main.h"


using hourly::LineKey;
using hourly::Outcome;
using hourly::WorkRecord;
using testing::TestDb;

namespace {

// Two workers and two nomenclature groups on the bare schema (the norm
// prices of the hour-paid kinds are 150 and 180 there).
struct Shop {
    // Server ids returned by the inserts in makeShop; they stay 0 only until makeShop fills them.
    qlonglong ivanov = 0;
    qlonglong petrov = 0;
    qlonglong frames = 0;
    qlonglong doors = 0;
};

// Each insert returns its generated id through "returning id", read from row 0, column 0, so tests
// never rely on fixed ids.
Shop makeShop(TestDb& db)
{
    Shop s;
    const auto worker = [&](const QString& fio) {
        return db.exec("insert into accounts_dep.person (fio) values (:f) returning id", {{"f", fio}})
            .value(0, 0)
            .toLongLong();
    };
    const auto group = [&](const QString& caption) {
        return db.exec("insert into cmn_classifier.item (s_caption) values (:c) returning id", {{"c", caption}})
            .value(0, 0)
            .toLongLong();
    };
    s.ivanov = worker("Иванов И.И.");
    s.petrov = worker("Петров П.П.");
    s.frames = group("Рамы");
    s.doors = group("Двери");
    return s;
}

// The default day of every record, so its hours land in column d12 of the timesheet; tests use
// kDay.addDays to reach other day columns.
const QDate kDay(2024, 3, 12);

WorkRecord record(qlonglong worker, qlonglong group, int hours, bool night = false, int kind = hourly::kMaintenance,
                  QDate day = kDay, bool dayOff = false)
{
    WorkRecord r;
    r.worker = worker;
    r.group = group;
    r.kind = kind;
    r.day = day;
    r.hours = hours;
    r.dayOff = dayOff;
    r.night = night;
    // Every kind other than kMaintenance takes the 180 norm. The first test shows recordPrice(150,
    // true, true), a night on a day off, giving 360.
    r.price = hourly::recordPrice(kind == hourly::kMaintenance ? 150 : 180, dayOff, night);
    return r;
}

// The day cells of the lines of a key: one entry per line, "" for an empty cell.
QStringList cells(TestDb& db, const LineKey& k, int day = 0)
{
    // Reads column d<day>, which defaults to the key's own day, from every timesheet row matching
    // the key's worker, kind, night flag, group, month and year. Rows come in id order, so a line
    // made twice would show as two entries, and a NULL cell reads as "".
    const db::Result r = db.exec(
        QStringLiteral("select d%1 from accounts_dep.h_tabel where w_id=:w and i_type=:k and i_night=:n and id_nom=:g "
                       "and month=:m and year=:y order by id")
            .arg(day ? day : k.day.day()),
        {{"w", k.worker}, {"k", k.kind}, {"n", k.night}, {"g", k.group}, {"m", k.day.month()}, {"y", k.day.year()}});
    QStringList l;
    for (int i = 0; i < r.rowCount(); ++i)
        l << r.value(i, 0).toString();
    return l;
}

// Every row of both tables, to see that nothing at all changed.
QString snapshot(TestDb& db)
{
    // Each table's rows become their full text, joined in id order, with the two tables separated
    // by '#'. The coalesce turns an empty table into '', so any insert, update or delete in either
    // table changes the result.
    return db.scalar("select coalesce((select string_agg(f::text, '|' order by id) from accounts_dep.fatigue f), '') "
                     "|| '#' || coalesce((select string_agg(h::text, '|' order by id) from accounts_dep.h_tabel h), '')");
}

// Adds one shift position with price cena per piece, kolvo pieces, brak scrap pieces and hours of
// time. It is the source of earnings for the average-price tests.
void addPosition(TestDb& db, qlonglong worker, QDate day, double kolvo, int brak, double cena, int hours)
{
    db.exec("insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, \"time\", ok) "
            "values (:w, 7777, 7777, :c, :k, :b, :d, 1, :t, 'no')",
            {{"w", worker}, {"c", cena}, {"k", kolvo}, {"b", brak}, {"d", day}, {"t", hours}});
}

// Writes a fatigue row directly, bypassing hourly::addRecord, always with cnt 8. The default price
// 1 makes it visible whether a recompute touched the row.
qlonglong addFatigue(TestDb& db, qlonglong worker, qlonglong group, int kind, QDate day, int holiday, int night,
                     double price = 1)
{
    return db.exec("insert into accounts_dep.fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, cnt, price, "
                   "i_holiday, i_night) values (:g, :k, :w, :d, :m, :y, 8, :p, :h, :n) returning id",
                   {{"g", group}, {"k", kind}, {"w", worker}, {"d", day}, {"m", day.month()}, {"y", day.year()},
                    {"p", price}, {"h", holiday}, {"n", night}})
        .value(0, 0)
        .toLongLong();
}

// Reads the price as text so the numeric scale shows: a recomputed price reads "25.00", an
// untouched one "150".
QString priceOf(TestDb& db, qlonglong id)
{
    return db.scalar("select price::text from accounts_dep.fatigue where id = :id", {{"id", id}});
}

} // namespace

// Hour-paid work records written with their timesheet cells, and the
// month's average-piecework prices, against a real server.
class HourlyRecordsTest : public QObject {
    Q_OBJECT
private slots:
    // A maintenance record dated 16 March, at night, on a day off, with shift 1.
    void newRecordIsWrittenAsEntered()
    {
        TestDb db;
        const Shop s = makeShop(db);
        WorkRecord r = record(s.ivanov, s.frames, 5, true, hourly::kMaintenance, QDate(2024, 3, 16), true);
        r.shift = 1;
        const qlonglong id = hourly::addRecord(db.conn(), r);
        const db::Result row = db.exec("select * from accounts_dep.fatigue where id = :id", {{"id", id}});
        QCOMPARE(row.rowCount(), 1);
        QCOMPARE(row.value(0, "price").toString(), QString("360"));
        QCOMPARE(row.value(0, "id_p").toLongLong(), s.ivanov);
        QCOMPARE(row.value(0, "id_nom").toLongLong(), s.frames);
        // The maintenance kind is stored as operation id 7777.
        QCOMPARE(row.value(0, "id_o").toInt(), 7777);
        QCOMPARE(row.value(0, "d_date").toDate(), QDate(2024, 3, 16));
        QCOMPARE(row.value(0, "i_mnth").toInt(), 3);
        QCOMPARE(row.value(0, "i_year").toInt(), 2024);
        QCOMPARE(row.value(0, "i_smena").toInt(), 1);
        QCOMPARE(row.value(0, "cnt").toInt(), 5);
        QCOMPARE(row.value(0, "i_holiday").toInt(), 1);
        QCOMPARE(row.value(0, "i_night").toInt(), 1);
        // its line: smena left at 0, the day's hours in d16
        QCOMPARE(cells(db, r.line()), QStringList({"5"}));
        // The timesheet line keeps smena at 0 even though the record carries shift 1.
        QCOMPARE(db.scalar("select smena from accounts_dep.h_tabel where w_id = :w", {{"w", s.ivanov}}), QString("0"));
    }

    // Adds and deletes records of one line and checks that the cell always holds the sum of the
    // remaining hours.
    void recordsOfOneLineAddUpAndDeletionsCorrectTheCell()
    {
        TestDb db;
        const Shop s = makeShop(db);
        const WorkRecord four = record(s.ivanov, s.frames, 4);
        const LineKey line = four.line();
        // another day of the same line keeps its hours throughout
        hourly::addRecord(db.conn(), record(s.ivanov, s.frames, 6, false, hourly::kMaintenance, kDay.addDays(1)));

        // 4 hours, then 3 more on the same key, give one line whose cell reads 7.
        const qlonglong first = hourly::addRecord(db.conn(), four);
        QCOMPARE(cells(db, line), QStringList({"4"}));
        const qlonglong second = hourly::addRecord(db.conn(), record(s.ivanov, s.frames, 3));
        QCOMPARE(cells(db, line), QStringList({"7"}));

        // day and night work are two lines
        const qlonglong night = hourly::addRecord(db.conn(), record(s.ivanov, s.frames, 2, true));
        LineKey nightLine = line;
        nightLine.night = 1;
        QCOMPARE(cells(db, line), QStringList({"7"}));
        QCOMPARE(cells(db, nightLine), QStringList({"2"}));

        // Deleting subtracts only that record's hours: 7 - 4 leaves 3, and removing the last 3
        // leaves the cell empty.
        QCOMPARE(hourly::deleteRecord(db.conn(), first), Outcome::Done);
        QCOMPARE(cells(db, line), QStringList({"3"}));
        QCOMPARE(hourly::deleteRecord(db.conn(), second), Outcome::Done);
        QCOMPARE(cells(db, line), QStringList({""})); // emptied, not 0
        // The next day's cell of the same line still holds its 6 hours.
        QCOMPARE(cells(db, line, kDay.day() + 1), QStringList({"6"}));
        QCOMPARE(cells(db, nightLine), QStringList({"2"}));
        QCOMPARE(hourly::deleteRecord(db.conn(), night), Outcome::Done);
        QCOMPARE(cells(db, nightLine), QStringList({""}));
        // All three records of kDay are gone from fatigue; only the next day's record remains.
        QCOMPARE(db.count("select count(*) from accounts_dep.fatigue where d_date = :d", {{"d", kDay}}), 0);
    }

    void changeCorrectsTheOldAndTheNewLine_data()
    {
        // Picks which field of the record the change alters: worker, kind, group, or only the
        // hours.
        QTest::addColumn<int>("what");
        QTest::newRow("another worker") << 0;
        QTest::newRow("another kind") << 1;
        QTest::newRow("another group") << 2;
        QTest::newRow("hours only") << 3;
    }
    void changeCorrectsTheOldAndTheNewLine()
    {
        QFETCH(int, what);
        TestDb db;
        const Shop s = makeShop(db);
        // The line starts at 4 + 3 = 7 hours before record a is changed.
        const qlonglong a = hourly::addRecord(db.conn(), record(s.ivanov, s.frames, 4));
        hourly::addRecord(db.conn(), record(s.ivanov, s.frames, 3));
        const LineKey old = record(s.ivanov, s.frames, 0).line();

        WorkRecord changed = record(what == 0 ? s.petrov : s.ivanov, what == 2 ? s.doors : s.frames, 5, false,
                                    what == 1 ? hourly::kAveragePiecework : hourly::kMaintenance,
                                    kDay.addDays(3)); // the date of a change is not used
        // The change asks for 5 hours dated three days later.
        QCOMPARE(hourly::changeRecord(db.conn(), a, changed), Outcome::Done);
        // The stored date is still kDay, so the change moved no day.
        QCOMPARE(db.scalar("select d_date from accounts_dep.fatigue where id = :id", {{"id", a}}), QString("2024-03-12"));
        // Putting the real date back makes changed.line() point at the cell that was actually
        // written.
        changed.day = kDay;
        if (what == 3) {
            // Same line: 7 - 4 + 5 = 8.
            QCOMPARE(cells(db, old), QStringList({"8"}));
        } else {
            // Different line: the old line keeps 3, and the new line gets 5 in a cell of its own.
            QCOMPARE(cells(db, old), QStringList({"3"}));
            QCOMPARE(cells(db, changed.line()), QStringList({"5"}));
        }
        // The stored price follows the new kind: 180 for average piecework, otherwise 150.
        QCOMPARE(db.scalar("select price::text from accounts_dep.fatigue where id = :id", {{"id", a}}),
                 QString(what == 1 ? "180" : "150"));
    }

    // When the moved record was the line's only one, the old cell becomes empty rather than 0, and
    // the new line gets the 4 hours.
    void movingTheOnlyRecordEmptiesTheOldCell()
    {
        TestDb db;
        const Shop s = makeShop(db);
        const qlonglong a = hourly::addRecord(db.conn(), record(s.ivanov, s.frames, 4));
        QCOMPARE(hourly::changeRecord(db.conn(), a, record(s.ivanov, s.doors, 4)), Outcome::Done);
        QCOMPARE(cells(db, record(s.ivanov, s.frames, 0).line()), QStringList({""}));
        QCOMPARE(cells(db, record(s.ivanov, s.doors, 0).line()), QStringList({"4"}));
    }

    void recordDeletedByAnotherClient()
    {
        TestDb db;
        const Shop s = makeShop(db);
        const qlonglong a = hourly::addRecord(db.conn(), record(s.ivanov, s.frames, 4));
        // The row disappears through another connection, so this connection's change and delete
        // meet a record that no longer exists.
        testing::otherClient(db)->exec("delete from accounts_dep.fatigue where id = :id", {{"id", a}});
        const QString before = snapshot(db);
        // Both operations report Gone, write nothing, and leave no transaction open.
        QCOMPARE(hourly::changeRecord(db.conn(), a, record(s.petrov, s.doors, 6)), Outcome::Gone);
        QCOMPARE(hourly::deleteRecord(db.conn(), a), Outcome::Gone);
        QCOMPARE(snapshot(db), before);
        QCOMPARE(db.conn().transactionDepth(), 0);
    }

    // A timesheet write that fails takes the record's write back with it.
    void failureOnTheTimesheetLeavesBothTables_data()
    {
        QTest::addColumn<int>("action");
        QTest::newRow("add to an existing line") << 0;
        QTest::newRow("add creating a line") << 1;
        QTest::newRow("change") << 2;
        QTest::newRow("delete") << 3;
    }
    void failureOnTheTimesheetLeavesBothTables()
    {
        QFETCH(int, action);
        TestDb db;
        const Shop s = makeShop(db);
        const qlonglong a = hourly::addRecord(db.conn(), record(s.ivanov, s.frames, 4));
        // A trigger that raises on any insert or update of h_tabel makes every timesheet write
        // fail. A delete fails too, because it updates the line's cell.
        db.exec("create function public.fail_timesheet() returns trigger language plpgsql as "
                "$$ begin raise exception 'табель недоступен'; end $$");
        db.exec("create trigger fail before insert or update on accounts_dep.h_tabel "
                "for each row execute function public.fail_timesheet()");
        const QString before = snapshot(db);
        // Each action must fail with the trigger's error, and the fatigue write made before the
        // timesheet write must be undone with it.
        const db::DbError e = testing::failure([&] {
            switch (action) {
            case 0: hourly::addRecord(db.conn(), record(s.ivanov, s.frames, 3)); break;
            case 1: hourly::addRecord(db.conn(), record(s.petrov, s.doors, 3)); break;
            case 2: hourly::changeRecord(db.conn(), a, record(s.ivanov, s.frames, 8)); break;
            default: hourly::deleteRecord(db.conn(), a); break;
            }
        });
        QVERIFY2(e.message().contains("табель недоступен"), qPrintable(e.message()));
        QCOMPARE(snapshot(db), before);
        // A transaction depth of 0 shows the failed action left no transaction open on the
        // connection.
        QCOMPARE(db.conn().transactionDepth(), 0);
    }

    // Two clients adding to one line at once: the second one sums the day
    // after the first has committed, so the cell holds both and the line is
    // not made twice.
    // The day's cell of one line holds at most 24 hours; another line (the
    // night one) counts apart. A refused record writes nothing.
    void dayOfTwentyFourHours_data()
    {
        // The hours of the first record, then the night flag and hours of the second record, then
        // whether the second record is expected to be saved.
        QTest::addColumn<int>("first");
        QTest::addColumn<bool>("night"); // the second record at night: another line
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("saved");
        QTest::newRow("a whole day") << 20 << false << 4 << true;
        QTest::newRow("an hour over") << 20 << false << 5 << false;
        QTest::newRow("night is another line") << 20 << true << 24 << true;
        // A huge hour count is refused like any other overflow of the day, not accepted through a
        // wrapped sum.
        QTest::newRow("999999999 hours") << 1 << false << 999999999 << false;
    }
    void dayOfTwentyFourHours()
    {
        QFETCH(int, first);
        QFETCH(bool, night);
        QFETCH(int, second);
        QFETCH(bool, saved);
        TestDb db;
        const Shop s = makeShop(db);
        const qlonglong a = hourly::addRecord(db.conn(), record(s.ivanov, s.frames, first));
        QVERIFY(a > 0);
        const QString before = snapshot(db);
        const qlonglong b = hourly::addRecord(db.conn(), record(s.ivanov, s.frames, second, night));
        // A positive id means the second record was saved. A refused add returns no positive id
        // and leaves both tables as they were.
        QCOMPARE(b > 0, saved);
        if (!saved) {
            QCOMPARE(snapshot(db), before);
            QCOMPARE(db.conn().transactionDepth(), 0);
            // a change past the day's hours is refused the same way
            QCOMPARE(hourly::changeRecord(db.conn(), a, record(s.ivanov, s.frames, 25)), Outcome::DayHoursTooLarge);
            QCOMPARE(snapshot(db), before);
        }
        // The day line holds first + second only when the second record was saved on that same
        // line; for example 20 + 4 gives "24". Otherwise it holds first alone.
        QCOMPARE(cells(db, record(s.ivanov, s.frames, 0).line()),
                 QStringList{QString::number(saved && !night ? first + second : first)});
    }

    // The first client holds an open transaction with 4 uncommitted hours on the line. The second
    // client's add of 3 hours on the same line must block on an advisory lock until the first
    // client commits.
    void concurrentWritersOfOneLine()
    {
        TestDb db;
        const Shop s = makeShop(db);
        const auto first = testing::otherClient(db);
        const auto second = testing::otherClient(db);

        db::Transaction open(*first);
        hourly::addRecord(*first, record(s.ivanov, s.frames, 4));
        const testing::Waited w = testing::waitThenRelease(
            db.conn(), testing::Locks::Advisory, 5000, [&] { hourly::addRecord(*second, record(s.ivanov, s.frames, 3)); },
            [&] { open.commit(); });
        // Exactly one waiter shows the second add really blocked before the release.
        QCOMPARE(w.waiters, 1);
        QVERIFY2(w.error.isEmpty(), qPrintable(w.error));
        // After the release the second add summed on top of the committed 4: a single row holding
        // 7.
        QCOMPARE(cells(db, record(s.ivanov, s.frames, 0).line()), QStringList({"7"}));
    }

    void averagePriceOfTheMonth()
    {
        TestDb db;
        const Shop s = makeShop(db);
        // 1000.00 earned in 40 hours of March; scrap is not paid
        addPosition(db, s.ivanov, QDate(2024, 3, 1), 50, 0, 10, 20);
        addPosition(db, s.ivanov, QDate(2024, 3, 31), 60, 10, 10, 20);
        // outside March
        addPosition(db, s.ivanov, QDate(2024, 2, 29), 1000, 0, 10, 1);
        addPosition(db, s.ivanov, QDate(2024, 4, 1), 1000, 0, 10, 1);
        // many products in the catalogue change nothing
        db.exec("insert into cmn_gds_and_srv.gds_and_srv (s_caption) select 'изделие ' || g from generate_series(1, 50) g");

        const QDate d(2024, 3, 5);
        const qlonglong day = addFatigue(db, s.ivanov, s.frames, 7778, d, 0, 0);
        const qlonglong night = addFatigue(db, s.ivanov, s.frames, 7778, d, 0, 1);
        const qlonglong dayOff = addFatigue(db, s.ivanov, s.frames, 7778, d, 1, 0);
        const qlonglong both = addFatigue(db, s.ivanov, s.frames, 7778, d, 1, 1);
        const qlonglong idle = addFatigue(db, s.petrov, s.frames, 7778, d, 0, 0, 180);
        const qlonglong maintenance = addFatigue(db, s.ivanov, s.frames, 7777, d, 0, 0, 150);
        const qlonglong april = addFatigue(db, s.ivanov, s.frames, 7778, QDate(2024, 4, 2), 0, 0, 180);

        // Only the five average-piecework (7778) rows of March are recomputed. The maintenance row
        // and the April row keep their prices.
        QCOMPARE(hourly::recomputeAveragePrices(db.conn(), 3, 2024), 5);
        QCOMPARE(priceOf(db, day), QString("25.00"));
        // A night shift is 25 * 1.2 = 30, a day off is 25 * 2 = 50, and both together are 25 * 1.2
        // * 2 = 60.
        QCOMPARE(priceOf(db, night), QString("30.00"));
        QCOMPARE(priceOf(db, dayOff), QString("50.00"));
        QCOMPARE(priceOf(db, both), QString("60.00"));
        // Petrov has no positions in March, so his price becomes 0.
        QCOMPARE(priceOf(db, idle), QString("0"));
        QCOMPARE(priceOf(db, maintenance), QString("150"));
        QCOMPARE(priceOf(db, april), QString("180"));
    }

    // The month bound must roll into January of the next year.
    void averagePriceInDecember()
    {
        TestDb db;
        const Shop s = makeShop(db);
        // 10 * 9 twice gives 180 over 3 + 3 = 6 hours.
        addPosition(db, s.ivanov, QDate(2023, 12, 1), 10, 0, 9, 3);
        addPosition(db, s.ivanov, QDate(2023, 12, 31), 10, 0, 9, 3);
        // Positions from 1 January 2024 and from December 2022 lie outside December 2023.
        addPosition(db, s.ivanov, QDate(2024, 1, 1), 500, 0, 9, 1);
        addPosition(db, s.ivanov, QDate(2022, 12, 15), 500, 0, 9, 1);
        const qlonglong dec = addFatigue(db, s.ivanov, s.frames, 7778, QDate(2023, 12, 20), 0, 0);
        const qlonglong decBefore = addFatigue(db, s.ivanov, s.frames, 7778, QDate(2022, 12, 20), 0, 0, 180);
        const qlonglong jan = addFatigue(db, s.ivanov, s.frames, 7778, QDate(2024, 1, 10), 0, 0, 180);
        QCOMPARE(hourly::recomputeAveragePrices(db.conn(), 12, 2023), 1);
        QCOMPARE(priceOf(db, dec), QString("30.00")); // 180 for 6 hours
        QCOMPARE(priceOf(db, decBefore), QString("180"));
        QCOMPARE(priceOf(db, jan), QString("180"));
    }

    // The day's list gives the rows, in the order, that the statement of
    // earlier clients (every priced operation joined, then made distinct)
    // gives on the demo shop.
    void dayListAgreesWithTheEarlierStatement()
    {
        TestDb db(TestDb::Kind::Demo);
        const QString earlier = QStringLiteral(
            "select distinct vo.vid, p.fio, i.s_caption, (f.cnt*f.price) as summ,  f.*, case when f.i_holiday=0 then '' else '+' end as s_holiday, case when f.i_night=0 then '' else '+' end as s_night\n"
            "from accounts_dep.fatigue f, cmn_classifier.item i, accounts_dep.person p,accounts_dep.vid_oper vo, accounts_dep.oper o \n"
            "where f.id_nom =i.id and p.id=f.id_p and vo.id = f.id_o and o.i_id >=7777 and o.vid >=7777 and f.d_date = :d_date\n"
            "order by p.fio, f.id");
        const auto rows = [&](const QString& statement, const QDate& d) {
            const db::Result r = db.exec(statement, {{"d_date", d}});
            QStringList l;
            for (int row = 0; row < r.rowCount(); ++row) {
                QStringList fields;
                for (int c = 0; c < r.columnCount(); ++c)
                    fields << r.columnName(c) + '=' + r.value(row, c).toString();
                l << fields.join(',');
            }
            return l;
        };
        // The five days with the most fatigue rows on the demo database.
        const db::Result days = db.exec("select d_date from accounts_dep.fatigue group by d_date order by count(*) desc limit 5");
        QVERIFY(days.rowCount() > 0);
        for (int i = 0; i < days.rowCount(); ++i) {
            const QDate d = days.value(i, 0).toDate();
            // Each row is flattened to name=value pairs, so column names, column order, values and
            // row order must all agree.
            const QStringList mine = rows(sql::hourly::kFatigue, d);
            // More than one row is required, so the comparison also covers ordering.
            QVERIFY(mine.size() > 1);
            QCOMPARE(mine, rows(earlier, d));
        }
    }

    // The statement earlier clients ran (with the product table joined
    // without a condition) gives the same prices on the demo shop.
    void averagePriceAgreesWithTheEarlierStatement()
    {
        TestDb db(TestDb::Kind::Demo);
        const db::Result months = db.exec(
            "select distinct i_mnth, i_year from accounts_dep.fatigue where id_o = 7778 order by i_year, i_mnth");
        QVERIFY(months.rowCount() >= 1);
        for (int i = 0; i < months.rowCount(); ++i) {
            const int m = months.value(i, 0).toInt();
            const int y = months.value(i, 1).toInt();
            // December wraps to the next year: m = 12, y = 2023 gives an upper bound of 1 January
            // 2024.
            const int m2 = m == 12 ? 1 : m + 1;
            const int y2 = m == 12 ? y + 1 : y;
            // The date literals are day.month.year, covering the 1st of the month up to, but not
            // including, the 1st of the next month.
            db.exec(QStringLiteral(
                        "UPDATE accounts_dep.fatigue f SET price=coalesce((select case when coalesce(sum(s.time),0)::numeric(10,2)=0 then 0 else  coalesce(sum((s.kol_vo-s.brak)*((s.cena+s.cena*f.i_night*0.2)*(case when f.i_holiday = 0 then 1 else 2 end)))/sum(time),0)::numeric(10,2) end as price  from accounts_dep.smena s, accounts_dep.izdel gas, accounts_dep.person p where  s.data<'01.%1.%2' and s.data>='01.%3.%4' and p.id=s.w_id and p.id=f.id_p group by p.id order by fio),0) where i_mnth = %3 and i_year = %4 and id_o =7778")
                        .arg(m2)
                        .arg(y2)
                        .arg(m)
                        .arg(y));
        }
        const QString query = "select string_agg(id || '=' || price, ' ' order by id) from accounts_dep.fatigue where id_o = 7778";
        const QString earlier = db.scalar(query);
        // At least one positive price is required, so the comparison is not one of all zeros.
        QVERIFY(db.count("select count(*) from accounts_dep.fatigue where id_o = 7778 and price > 0") > 0);

        // Every price is set to -1 first, so any row the recompute misses shows up as a
        // difference.
        db.exec("update accounts_dep.fatigue set price = -1 where id_o = 7778");
        for (int i = 0; i < months.rowCount(); ++i)
            hourly::recomputeAveragePrices(db.conn(), months.value(i, 0).toInt(), months.value(i, 1).toInt());
        QCOMPARE(db.scalar(query), earlier);
    }
};

PW_TEST_MAIN(HourlyRecordsTest)
#include "hourly_records_test.moc"
