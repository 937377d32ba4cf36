/*
 * Checks entry::addPosition, changePosition and deletePosition against a demo database. Each
 * position is a row of accounts_dep.smena, and its hours are summed into the day's cell of the
 * accounts_dep.h_tabel line for its worker, shift, month and year. Each call reports an
 * entry::Outcome, and a refused or failing call must leave both tables as testing::logAndTimesheet
 * saw them, with no transaction left open. Concurrency is tested by holding the per-worker
 * advisory lock under entry::kWorkerLockSpace while two clients start their saves.
 */
#include "domain/entry/position_entry.h"
#include "support/other_client.h"
#include "support/positions.h"
#include "support/test_db.h"
#include "support/test_main.h"

#include <climits>
#include <latch>
#include <thread>

// Writing positions on a real server: the timesheet cells that follow them,
// the duplicate rule, positions deleted meanwhile, a failure halfway through,
// and two clients saving at the same moment.
class PositionEntryTest : public QObject {
    Q_OBJECT

    // A month of the demo database's past, empty of positions.
    static QDate day() { return QDate(2020, 1, 15); }

    // Holds the two workers, and the two operations with their products, that the tests write
    // positions for.
    struct Ids {
        int worker1 = 0, worker2 = 0;
        int op1 = 0, product1 = 0, op2 = 0, product2 = 0;
    };
    // Takes the first two persons by id and the first two operations by id outside 7777 to 7780;
    // the demo database must hold at least two of each, because row 1 is read without a check.
    static Ids ids(testing::TestDb& db)
    {
        Ids i;
        const db::Result w = db.exec("select id from accounts_dep.person order by id limit 2");
        i.worker1 = w.value(0, 0).toInt();
        i.worker2 = w.value(1, 0).toInt();
        const db::Result o = db.exec("select id, i_id from accounts_dep.oper where id not between 7777 and 7780 "
                                     "order by id limit 2");
        i.op1 = o.value(0, 0).toInt();
        i.product1 = o.value(0, 1).toInt();
        i.op2 = o.value(1, 0).toInt();
        i.product2 = o.value(1, 1).toInt();
        return i;
    }
    // Every test position has quantity 40, price 2.5, scrap 2 and entry date 16 January, as the
    // stored row checked below shows; testing::position takes the product before the operation.
    static entry::Position position(int worker, int op, int product, const QDate& d, int shift, int hours)
    {
        entry::Position p = testing::position(worker, product, op, d, shift, 40, hours, 2.5);
        p.scrap = 2;
        p.entered = QDate(2020, 1, 16);
        return p;
    }
    // How many timesheet lines a worker, shift and month have.
    static qlonglong lines(testing::TestDb& db, int w, int shift, const QDate& d)
    {
        // Counts lines of every i_type, so a second line for the same shift and month would show
        // as 2.
        return db.count("select count(*) from accounts_dep.h_tabel where w_id=:w and smena=:s and month=:m and year=:y",
                        {{"w", w}, {"s", shift}, {"m", d.month()}, {"y", d.year()}});
    }

private slots:
    void timesheetCellFollowsTheDay()
    {
        testing::TestDb db(testing::TestDb::Kind::Demo);
        const Ids i = ids(db);
        // the first position of the worker in the month and shift: a line with that day only
        const auto first = entry::addPosition(db.conn(), position(i.worker1, i.op1, i.product1, day(), 1, 3));
        QCOMPARE(first.outcome, entry::Outcome::Saved);
        QCOMPARE(lines(db, i.worker1, 1, day()), 1);
        QCOMPARE(testing::shiftCell(db, i.worker1, 1, day()), QString("3"));
        // Only one of the 31 day cells of the worker's i_type 0 line is filled, so the first
        // position fills no other day.
        QCOMPARE(db.count("select num_nonnulls(d1,d2,d3,d4,d5,d6,d7,d8,d9,d10,d11,d12,d13,d14,d15,d16,d17,d18,d19,d20,"
                          "d21,d22,d23,d24,d25,d26,d27,d28,d29,d30,d31) from accounts_dep.h_tabel where w_id=:w and "
                          "smena=1 and month=1 and year=2020 and i_type=0", {{"w", i.worker1}}),
                 1);
        // a second one that day: the day's total, still one line
        const auto second = entry::addPosition(db.conn(), position(i.worker1, i.op2, i.product2, day(), 1, 5));
        QCOMPARE(second.outcome, entry::Outcome::Saved);
        QCOMPARE(lines(db, i.worker1, 1, day()), 1);
        // 3 + 5 = 8: the cell holds the day's sum, not the last position's hours.
        QCOMPARE(testing::shiftCell(db, i.worker1, 1, day()), QString("8"));
        // another day of the month goes into the same line; another shift gets its own
        entry::addPosition(db.conn(), position(i.worker1, i.op1, i.product1, day().addDays(1), 1, 7));
        // Shift 3 writes its own line, so the shift 1 count stays at 1.
        entry::addPosition(db.conn(), position(i.worker1, i.op1, i.product1, day(), 3, 2));
        QCOMPARE(lines(db, i.worker1, 1, day()), 1);
        QCOMPARE(testing::shiftCell(db, i.worker1, 1, day().addDays(1)), QString("7"));
        QCOMPARE(testing::shiftCell(db, i.worker1, 3, day()), QString("2"));

        // what was written, and the price kept to 4 decimals
        entry::Position p = position(i.worker2, i.op1, i.product1, day(), 2, 4);
        // 0.16127 must read back as 0.1613, its fifth decimal rounding up.
        p.price = 0.16127;
        const auto priced = entry::addPosition(db.conn(), p);
        const db::Result row = db.exec("select w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod, ok, "
                                       "prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use "
                                       "from accounts_dep.smena where id=:id", {{"id", priced.positionId}});
        QCOMPARE(row.value(0, "cena").toString(), QString("0.1613"));
        // A new position starts with ok set to no, and vvod is its entered date at midnight.
        QCOMPARE(row.value(0, "ok").toString(), QString("no"));
        QCOMPARE(row.value(0, "vvod").toDateTime(), QDateTime(QDate(2020, 1, 16), QTime(0, 0)));
        QCOMPARE(row.value(0, "kol_vo").toInt(), 40);
        QCOMPARE(row.value(0, "brak").toInt(), 2);
        QCOMPARE(row.value(0, "time").toInt(), 4);
        QCOMPARE(row.value(0, "smena").toInt(), 2);
        QCOMPARE(row.value(0, "color").toInt(), 0);
        for (const char* zero : {"prize", "id_doc", "id_doc_item", "f_gds_qty_use", "id_gds_use", "id_cons_use"})
            QCOMPARE(row.value(0, zero).toDouble(), 0.0);
    }

    void duplicatesAreRefused()
    {
        testing::TestDb db(testing::TestDb::Kind::Demo);
        const Ids i = ids(db);
        entry::Position p = position(i.worker1, i.op1, i.product1, day(), 1, 3);
        // Colour 9016 marks this position; saving the same position again must come back Duplicate
        // and leave log and timesheet exactly as snapshotted.
        p.colour = 9016;
        const int kept = entry::addPosition(db.conn(), p).positionId;
        const QString before = testing::logAndTimesheet(db);
        QCOMPARE(entry::addPosition(db.conn(), p).outcome, entry::Outcome::Duplicate);
        QCOMPARE(testing::logAndTimesheet(db), before);
        // another colour (or another shift) is another position
        entry::Position other = p;
        other.colour = 1;
        const auto primer = entry::addPosition(db.conn(), other);
        QCOMPARE(primer.outcome, entry::Outcome::Saved);
        // a change that keeps its own key passes; one onto the other's key does not
        p.quantity = 55;
        // Quantity is not part of the key, so changing it to 55 keeps the key and saves.
        QCOMPARE(entry::changePosition(db.conn(), kept, p).outcome, entry::Outcome::Saved);
        QCOMPARE(db.count("select kol_vo from accounts_dep.smena where id=:id", {{"id", kept}}), 55);
        const QString afterChange = testing::logAndTimesheet(db);
        // primer differs from p only in colour; changing it to p's values would give two rows with
        // one key, so the change is refused and nothing moves.
        QCOMPARE(entry::changePosition(db.conn(), primer.positionId, p).outcome, entry::Outcome::Duplicate);
        QCOMPARE(testing::logAndTimesheet(db), afterChange);
    }

    void movedPositionCorrectsBothCells()
    {
        testing::TestDb db(testing::TestDb::Kind::Demo);
        const Ids i = ids(db);
        const int moved = entry::addPosition(db.conn(), position(i.worker1, i.op1, i.product1, day(), 1, 3)).positionId;
        entry::addPosition(db.conn(), position(i.worker1, i.op2, i.product2, day(), 1, 5));
        QCOMPARE(testing::shiftCell(db, i.worker1, 1, day()), QString("8"));

        // to another worker: the old worker keeps only his other position's hours
        QCOMPARE(entry::changePosition(db.conn(), moved, position(i.worker2, i.op1, i.product1, day(), 1, 3)).outcome,
                 entry::Outcome::Saved);
        // Worker 1 keeps 8 − 3 = 5 from his other position, and worker 2's cell starts at the
        // moved 3.
        QCOMPARE(testing::shiftCell(db, i.worker1, 1, day()), QString("5"));
        QCOMPARE(testing::shiftCell(db, i.worker2, 1, day()), QString("3"));
        // to another day and hours: the day left behind is emptied
        QCOMPARE(entry::changePosition(db.conn(), moved,
                                       position(i.worker2, i.op1, i.product1, day().addDays(2), 1, 6)).outcome,
                 entry::Outcome::Saved);
        // shiftCell gives the text NULL for an empty cell: the old day's cell is cleared, not left
        // at 0.
        QCOMPARE(testing::shiftCell(db, i.worker2, 1, day()), QString("NULL"));
        QCOMPARE(testing::shiftCell(db, i.worker2, 1, day().addDays(2)), QString("6"));
        // to another shift (the line of that shift appears)
        QCOMPARE(entry::changePosition(db.conn(), moved,
                                       position(i.worker2, i.op1, i.product1, day().addDays(2), 4, 6)).outcome,
                 entry::Outcome::Saved);
        QCOMPARE(testing::shiftCell(db, i.worker2, 1, day().addDays(2)), QString("NULL"));
        // Moving to shift 4 empties the shift 1 cell and fills a new shift 4 line with 6.
        QCOMPARE(testing::shiftCell(db, i.worker2, 4, day().addDays(2)), QString("6"));
        // the acceptance mark is not touched by a change
        db.exec("update accounts_dep.smena set ok='да' where id=:id", {{"id", moved}});
        entry::changePosition(db.conn(), moved, position(i.worker2, i.op1, i.product1, day().addDays(2), 4, 7));
        QCOMPARE(db.scalar("select ok from accounts_dep.smena where id=:id", {{"id", moved}}), QString("да"));
    }

    void deletionCorrectsTheCell()
    {
        testing::TestDb db(testing::TestDb::Kind::Demo);
        const Ids i = ids(db);
        const int a = entry::addPosition(db.conn(), position(i.worker1, i.op1, i.product1, day(), 1, 3)).positionId;
        const int b = entry::addPosition(db.conn(), position(i.worker1, i.op2, i.product2, day(), 1, 5)).positionId;
        entry::addPosition(db.conn(), position(i.worker1, i.op1, i.product1, day().addDays(1), 1, 7));

        // Deleting a subtracts its 3 from 8, leaving 5; deleting b then clears the cell, while the
        // next day's 7 is untouched.
        QCOMPARE(entry::deletePosition(db.conn(), a), entry::Outcome::Saved);
        QCOMPARE(testing::shiftCell(db, i.worker1, 1, day()), QString("5"));
        QCOMPARE(entry::deletePosition(db.conn(), b), entry::Outcome::Saved);
        QCOMPARE(testing::shiftCell(db, i.worker1, 1, day()), QString("NULL"));
        QCOMPARE(testing::shiftCell(db, i.worker1, 1, day().addDays(1)), QString("7"));
        QCOMPARE(db.count("select count(*) from accounts_dep.smena where id in (:a, :b)", {{"a", a}, {"b", b}}), 0);

        // deleted meanwhile by another client: said so, nothing written
        const QString before = testing::logAndTimesheet(db);
        // a and b no longer exist, as if another client had deleted them: both calls report Gone,
        // and the snapshot shows no write.
        QCOMPARE(entry::deletePosition(db.conn(), a), entry::Outcome::Gone);
        QCOMPARE(entry::changePosition(db.conn(), b, position(i.worker1, i.op2, i.product2, day(), 1, 5)).outcome,
                 entry::Outcome::Gone);
        QCOMPARE(testing::logAndTimesheet(db), before);
    }

    void aFailureHalfwayLeavesBothTables()
    {
        testing::TestDb db(testing::TestDb::Kind::Demo);
        const Ids i = ids(db);
        const int kept = entry::addPosition(db.conn(), position(i.worker1, i.op1, i.product1, day(), 1, 3)).positionId;
        // The trigger makes every insert or update of h_tabel fail, so add, change and delete all
        // fail when they correct the timesheet; the unchanged snapshot shows that smena kept its
        // rows as well.
        db.exec("create function public.refuse_h_tabel() returns trigger language plpgsql as $$ "
                "begin raise exception 'табель недоступен'; end $$");
        db.exec("create trigger refuse before insert or update on accounts_dep.h_tabel "
                "for each row execute function public.refuse_h_tabel()");
        const QString before = testing::logAndTimesheet(db);
        // Returns true only when the action throws a DbError carrying the trigger's message; a
        // DbError with another message, or no throw at all, gives false.
        const auto fails = [&](const std::function<void()>& action) {
            try {
                action();
            } catch (const db::DbError& e) {
                return e.message().contains("табель недоступен");
            }
            return false;
        };
        QVERIFY(fails([&] { entry::addPosition(db.conn(), position(i.worker1, i.op2, i.product2, day(), 1, 5)); }));
        QVERIFY(fails([&] { entry::changePosition(db.conn(), kept, position(i.worker2, i.op1, i.product1, day(), 1, 3)); }));
        QVERIFY(fails([&] { entry::deletePosition(db.conn(), kept); }));
        QCOMPARE(testing::logAndTimesheet(db), before);
        // A depth of 0 shows that each failed call ended its transaction.
        QCOMPARE(db.conn().transactionDepth(), 0);
        // the connection is usable afterwards
        db.exec("drop trigger refuse on accounts_dep.h_tabel");
        // Once the trigger is gone, the same connection deletes kept, and removing its 3 hours
        // leaves the cell empty.
        QCOMPARE(entry::deletePosition(db.conn(), kept), entry::Outcome::Saved);
        QCOMPARE(testing::shiftCell(db, i.worker1, 1, day()), QString("NULL"));
    }

    // A worker's day in one timesheet line holds at most 24 hours: a save
    // that would pass it writes nothing; a change may move hours between
    // positions of the day; another shift is another line.
    void dayOfTwentyFourHours_data()
    {
        QTest::addColumn<int>("first");  // hours of the position already saved
        QTest::addColumn<int>("shift");  // shift of the second position
        QTest::addColumn<int>("second"); // its hours
        QTest::addColumn<bool>("saved");
        // 16 + 8 = 24 fits and 16 + 9 = 25 passes the day. The 24 and 24 of the two-shift row sit
        // in separate lines. 1 + INT_MAX would overflow an int and is expected to be refused, not
        // to wrap.
        QTest::newRow("a whole day") << 16 << 1 << 8 << true;
        QTest::newRow("an hour over") << 16 << 1 << 9 << false;
        QTest::newRow("a day each on two shifts") << 24 << 2 << 24 << true;
        QTest::newRow("beyond integers") << 1 << 1 << INT_MAX << false;
    }
    void dayOfTwentyFourHours()
    {
        QFETCH(int, first);
        QFETCH(int, shift);
        QFETCH(int, second);
        QFETCH(bool, saved);
        testing::TestDb db(testing::TestDb::Kind::Demo);
        const Ids i = ids(db);
        const entry::SaveResult a = entry::addPosition(db.conn(), position(i.worker1, i.op1, i.product1, day(), 1, first));
        QCOMPARE(a.outcome, entry::Outcome::Saved);
        const QString before = testing::logAndTimesheet(db);
        const entry::Position p = position(i.worker1, i.op2, i.product2, day(), shift, second);
        const entry::SaveResult b = entry::addPosition(db.conn(), p);
        QCOMPARE(b.outcome, saved ? entry::Outcome::Saved : entry::Outcome::DayHoursTooLarge);
        if (!saved) {
            QCOMPARE(testing::logAndTimesheet(db), before);
            QCOMPARE(db.conn().transactionDepth(), 0);
            // the first position may give its hours up to the second
            entry::Position fewer = position(i.worker1, i.op1, i.product1, day(), 1, 1);
            // With the second position refused, the first alone may drop to 1 hour, but 25 hours
            // exceed the day even with no other position.
            QCOMPARE(entry::changePosition(db.conn(), a.positionId, fewer).outcome, entry::Outcome::Saved);
            fewer.hours = 25;
            QCOMPARE(entry::changePosition(db.conn(), a.positionId, fewer).outcome, entry::Outcome::DayHoursTooLarge);
        }
        // The expected shift 1 cell is 16 + 8 = 24, just the first 24 for the two-shift row, and
        // the 1 hour left by the change when the second position was refused.
        QCOMPARE(testing::shiftCell(db, i.worker1, 1, day()), QString::number(saved ? first + (shift == 1 ? second : 0) : 1));
    }

    void twoClientsAtOnce()
    {
        testing::TestDb db(testing::TestDb::Kind::Demo);
        const Ids i = ids(db);
        const QString conninfo = testing::TestDb::adminConninfo(db.name());
        // gate is a third connection that takes the worker's advisory lock in an open transaction,
        // so both clients' saves queue behind it.
        db::Connection gate;
        gate.openConninfo(conninfo);

        // Both clients are held at the worker's lock by a third one and let go
        // together, so their saves overlap.
        const auto race = [&](const entry::Position& a, const entry::Position& b) {
            entry::SaveResult ra, rb;
            gate.exec("begin");
            // The lock is taken for a's worker only; every race below passes two positions of one
            // worker.
            gate.exec("select pg_advisory_xact_lock(:ns, :w)", {{"ns", entry::kWorkerLockSpace}, {"w", a.workerId}});
            std::latch ready(2);
            // Each client opens its own connection inside its thread, and counts down only after
            // opening, so connection time stays out of the wait.
            const auto client = [&](const entry::Position& p, entry::SaveResult& r) {
                db::Connection c;
                c.openConninfo(conninfo);
                ready.count_down();
                r = entry::addPosition(c, p);
            };
            std::thread ta(client, std::cref(a), std::ref(ra));
            std::thread tb(client, std::cref(b), std::ref(rb));
            ready.wait();
            // Waits, with 5000 as its limit, until two sessions wait on an advisory lock; a count
            // of 2 shows both saves were blocked together before the commit releases them.
            const qlonglong waiting = testing::waitForLockWaiters(db.conn(), testing::Locks::Advisory, 5000, 2);
            gate.exec("commit");
            ta.join();
            tb.join();
            return std::make_tuple(ra, rb, waiting);
        };

        // the same position twice: one row, and the other client is told
        for (int n = 0; n < 3; ++n) {
            const QDate d = day().addDays(n);
            const entry::Position p = position(i.worker1, i.op1, i.product1, d, 2, 4);
            const auto [ra, rb, waiting] = race(p, p);
            QCOMPARE(waiting, 2);
            // Exactly one client saves and the other gets Duplicate; one smena row and a cell of
            // 4, not 8, follow.
            QCOMPARE(int(ra.outcome == entry::Outcome::Saved) + int(rb.outcome == entry::Outcome::Saved), 1);
            QCOMPARE(int(ra.outcome == entry::Outcome::Duplicate) + int(rb.outcome == entry::Outcome::Duplicate), 1);
            QCOMPARE(db.count("select count(*) from accounts_dep.smena where w_id=:w and data=:d and smena=2",
                              {{"w", i.worker1}, {"d", d}}),
                     1);
            QCOMPARE(testing::shiftCell(db, i.worker1, 2, d), QString("4"));
        }
        // Three racing days still make only one shift 2 line for January.
        QCOMPARE(lines(db, i.worker1, 2, day()), 1);

        // two first positions of a worker in a month and shift: one line with both hours
        const QDate march(2020, 3, 10);
        // Neither client finds a March shift 3 line for worker 2, yet both must end up in a single
        // line holding 3 + 5 = 8.
        const auto [ra, rb, waiting] = race(position(i.worker2, i.op1, i.product1, march, 3, 3),
                                            position(i.worker2, i.op2, i.product2, march, 3, 5));
        QCOMPARE(waiting, 2);
        QCOMPARE(ra.outcome, entry::Outcome::Saved);
        QCOMPARE(rb.outcome, entry::Outcome::Saved);
        QCOMPARE(lines(db, i.worker2, 3, march), 1);
        QCOMPARE(testing::shiftCell(db, i.worker2, 3, march), QString("8"));
    }
};

PW_TEST_MAIN(PositionEntryTest)
#include "position_entry_test.moc"
