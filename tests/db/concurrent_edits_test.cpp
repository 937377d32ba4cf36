// Two clerks on one row, each on a connection of his own: a change saved over
// another client's newer change, helpers and a painting operator paid for a
// position another client deleted, and a rebuild waiting for another client's
// rebuild of the same month.
#include "data/db_error.h"
#include "support/db_failure.h"
#include "data/error_text.h"
#include "data/transaction.h"
#include "domain/entry/helper_work.h"
#include "domain/entry/painting_work.h"
#include "domain/entry/position_entry.h"
#include "domain/hourly/work_price.h"
#include "domain/hourly/work_records.h"
#include "domain/statements/entry_sql.h"
#include "domain/statements/hourly_sql.h"
#include "domain/timesheets/month_rebuild.h"
#include "support/other_client.h"
#include "support/positions.h"
#include "support/shop_rows.h"
#include "support/test_main.h"

#include <QElapsedTimer>
#include <QThread>

using testing::failure;

namespace {

const QDate kDay(2020, 1, 15);

entry::Position positionOf(int worker, const testing::ShopOperation& op, qint64 quantity, int hours)
{
    return testing::position(worker, op.product, op.id, kDay, 1, quantity, hours, 2.5);
}

// Иванов's powder painting of the РМ-1200 frame in the demo shop, and the
// two clerks A and B, each on a connection of his own.
struct TwoClerks {
    testing::TestDb db{testing::TestDb::Kind::Demo};
    int worker = testing::workerId(db, "Иванов А.П.");
    testing::ShopOperation op = testing::shopOperation(db, "Рама РМ-1200", "ПОКРАСКА ПОРОШКОВАЯ");
    std::unique_ptr<db::Connection> a = testing::otherClient(db);
    std::unique_ptr<db::Connection> b = testing::otherClient(db);
};

// What a change dialog loads: the stored values of the row as its list shows them.
QStringList loadedPosition(db::Connection& c, int id)
{
    return entry::storedValues(c.exec("select * from accounts_dep.smena where id=:id", {{"id", id}}), 0);
}

} // namespace

class ConcurrentEditsTest : public QObject {
    Q_OBJECT
private slots:
    // A and B open the same position; B saves Кол-во 400; A saves Время 4
    // from what he loaded: A writes nothing and is told, and his save from
    // the row as it is now goes through.
    void positionChangedByAnotherClient()
    {
        TwoClerks clerks;
        auto& [db, worker, op, a, b] = clerks;
        const entry::SaveResult added = entry::addPosition(*a, positionOf(worker, op, 338, 8));
        QCOMPARE(added.outcome, entry::Outcome::Saved);
        const int id = added.positionId;

        const QStringList loadedByA = loadedPosition(*a, id);
        const QStringList loadedByB = loadedPosition(*b, id);
        QCOMPARE(entry::changePosition(*b, id, positionOf(worker, op, 400, 8), loadedByB).outcome,
                 entry::Outcome::Saved);
        const QString afterB = testing::snapshot(db, "accounts_dep.smena")
                               + testing::snapshot(db, "accounts_dep.h_tabel");

        QCOMPARE(entry::changePosition(*a, id, positionOf(worker, op, 338, 4), loadedByA).outcome,
                 entry::Outcome::ChangedMeanwhile);
        QCOMPARE(testing::snapshot(db, "accounts_dep.smena") + testing::snapshot(db, "accounts_dep.h_tabel"),
                 afterB);
        QCOMPARE(a->transactionDepth(), 0);

        // A sees the row anew and saves his hours over B's quantity
        const QStringList reloaded = loadedPosition(*a, id);
        QCOMPARE(entry::changePosition(*a, id, positionOf(worker, op, 400, 4), reloaded).outcome,
                 entry::Outcome::Saved);
        QCOMPARE(db.scalar("select kol_vo || '/' || time from accounts_dep.smena where id=:id", {{"id", id}}),
                 QString("400/4"));
        QCOMPARE(db.scalar("select d15 from accounts_dep.h_tabel where w_id=:w and smena=1 and month=1 and year=2020",
                           {{"w", worker}}),
                 QString("4"));

        // the acceptance mark is not the dialog's: a mark set meanwhile does not stop a change
        const QStringList beforeMark = loadedPosition(*a, id);
        b->exec(sql::entry::kUpdtOK, {{"ok", "ok"}, {"id", id}});
        QCOMPARE(entry::changePosition(*a, id, positionOf(worker, op, 401, 4), beforeMark).outcome,
                 entry::Outcome::Saved);
        QCOMPARE(db.scalar("select kol_vo || '/' || ok from accounts_dep.smena where id=:id", {{"id", id}}),
                 QString("401/ok"));
    }

    // B's change is still open when A saves: A waits for the row, then finds
    // B's values and writes nothing.
    void positionChangeWaitsForTheOtherSave()
    {
        TwoClerks clerks;
        auto& [db, worker, op, a, b] = clerks;
        const int id = entry::addPosition(*a, positionOf(worker, op, 338, 8)).positionId;
        const QStringList loadedByA = loadedPosition(*a, id);

        b->exec("begin");
        b->exec("update accounts_dep.smena set kol_vo = 400 where id = :id", {{"id", id}});
        entry::Outcome outcome = entry::Outcome::Saved;
        const testing::Waited w = testing::waitThenRelease(
            db.conn(), testing::Locks::Any, 5000,
            [&] { outcome = entry::changePosition(*a, id, positionOf(worker, op, 338, 4), loadedByA).outcome; },
            [&] { b->exec("commit"); });
        QVERIFY(w.waiters > 0);
        QVERIFY2(w.error.isEmpty(), qPrintable(w.error));
        QCOMPARE(outcome, entry::Outcome::ChangedMeanwhile);
        QCOMPARE(db.scalar("select kol_vo || '/' || time from accounts_dep.smena where id=:id", {{"id", id}}),
                 QString("400/8"));
    }

    // The same for an hour-paid record: B changes the hours, A's change from
    // the old row is refused; a record deleted meanwhile is gone as before.
    void recordChangedByAnotherClient()
    {
        testing::TestDb db;
        const qlonglong ivanov = db.scalar("insert into accounts_dep.person (fio) values ('Иванов И.И.') returning id").toLongLong();
        const qlonglong group = db.scalar("insert into cmn_classifier.item (s_caption) values ('Рамы') returning id").toLongLong();
        auto a = testing::otherClient(db);
        auto b = testing::otherClient(db);
        hourly::WorkRecord rec;
        rec.worker = ivanov;
        rec.group = group;
        rec.kind = hourly::kMaintenance;
        rec.day = QDate(2024, 3, 12);
        rec.hours = 8;
        rec.price = 150;
        const qlonglong id = hourly::addRecord(*a, rec);
        QVERIFY(id > 0);
        const auto loaded = [&](db::Connection& c) {
            return hourly::storedValues(c.exec(sql::hourly::kFatigue, {{"d_date", rec.day}}), 0);
        };
        const QStringList loadedByA = loaded(*a);
        hourly::WorkRecord byB = rec;
        byB.hours = 6;
        QCOMPARE(hourly::changeRecord(*b, id, byB, loaded(*b)), hourly::Outcome::Done);
        const QString afterB = testing::snapshot(db, "accounts_dep.fatigue") + testing::snapshot(db, "accounts_dep.h_tabel");

        hourly::WorkRecord byA = rec;
        byA.price = 300; // a day off
        byA.dayOff = true;
        QCOMPARE(hourly::changeRecord(*a, id, byA, loadedByA), hourly::Outcome::ChangedMeanwhile);
        QCOMPARE(testing::snapshot(db, "accounts_dep.fatigue") + testing::snapshot(db, "accounts_dep.h_tabel"), afterB);

        byA.hours = 6;
        QCOMPARE(hourly::changeRecord(*a, id, byA, loaded(*a)), hourly::Outcome::Done);
        QCOMPARE(db.scalar("select cnt || '/' || price || '/' || i_holiday from accounts_dep.fatigue where id=:id",
                           {{"id", id}}),
                 QString("6/300/1"));

        const QStringList beforeDelete = loaded(*a);
        QCOMPARE(hourly::deleteRecord(*b, id), hourly::Outcome::Done);
        QCOMPARE(hourly::changeRecord(*a, id, byA, beforeDelete), hourly::Outcome::Gone);
    }

    // A saved a position and lists its helpers; B deletes the position:
    // A's save of the helpers writes no helper row and says why. The
    // deletion still open while A saves: A waits for it and finds it done.
    void helpersOfADeletedPosition_data()
    {
        QTest::addColumn<bool>("deletionOpen");
        QTest::newRow("deleted before the save") << false;
        QTest::newRow("deleted while the save waits") << true;
    }
    void helpersOfADeletedPosition()
    {
        QFETCH(bool, deletionOpen);
        TwoClerks clerks;
        auto& [db, worker, op, a, b] = clerks;
        const int helper = testing::workerId(db, "Петров В.С.");
        const int id = entry::addPosition(*a, positionOf(worker, op, 40, 8)).positionId;
        helper_work::addHelper(*a, id, helper, 8.75, 4);
        const helper_work::Position parent{id, op.product, kDay, 1, 0};

        db::DbError refused(QString{});
        if (!deletionOpen) {
            QCOMPARE(entry::deletePosition(*b, id), entry::Outcome::Saved);
            refused = failure([&] { helper_work::saveHelpers(*a, parent); });
        } else {
            b->exec("begin");
            b->exec(sql::entry::kPositionPlace, {{"id", id}});
            b->exec(sql::entry::kDelete, {{"id", id}});
            const testing::Waited w = testing::waitThenRelease(
                db.conn(), testing::Locks::Any, 5000,
                [&] { refused = failure([&] { helper_work::saveHelpers(*a, parent); }); },
                [&] { b->exec("commit"); });
            QVERIFY(w.waiters > 0);
            QVERIFY2(w.error.isEmpty(), qPrintable(w.error));
        }
        QCOMPARE(refused.sqlState(), QString("02000"));
        QCOMPARE(refused.message(), helper_work::kPositionGoneMessage);
        QCOMPARE(db.count("select count(*) from accounts_dep.smena where o_id = 7779 and data = :d", {{"d", kDay}}), 0);
        QCOMPARE(a->transactionDepth(), 0);
    }

    // The operator's line pays for a painting group whose positions B
    // deleted: nothing is paid, his lines stay for him to see. A group
    // with a position left is paid as before.
    void paintingOperatorOfADeletedPosition()
    {
        testing::TestDb db(testing::TestDb::Kind::Demo);
        const int painter = testing::workerId(db, "Иванов А.П.");
        const int opWorker = testing::workerId(db, "Кузнецов Д.А.");
        const auto powder = testing::shopOperation(db, "Рама РМ-1200", "ПОКРАСКА ПОРОШКОВАЯ");
        auto a = testing::otherClient(db);
        auto b = testing::otherClient(db);
        const int first = testing::addPosition(db, painter, powder, kDay, 2, 2.5, 40, 0, 4, 3);
        const int second = testing::addPosition(db, painter, powder, kDay, 2, 2.5, 20, 0, 4, 3);
        painting_work::addLine(*a, opWorker, powder.product, powder.id, 3, 24, 3);

        QCOMPARE(entry::deletePosition(*b, first), entry::Outcome::Saved);
        QVERIFY(painting_work::saveOperator(*a, opWorker, kDay, 2, kDay)); // the group still has a position
        QCOMPARE(db.count("select count(*) from accounts_dep.smena where o_id = 7780 and data = :d", {{"d", kDay}}), 1);

        painting_work::addLine(*a, opWorker, powder.product, powder.id, 3, 24, 2);
        QCOMPARE(entry::deletePosition(*b, second), entry::Outcome::Saved);
        const QString lines = testing::snapshot(db, "accounts_dep.painting_temp");
        const db::DbError refused = failure([&] { painting_work::saveOperator(*a, opWorker, kDay, 2, kDay); });
        QCOMPARE(refused.message(), painting_work::kPositionGoneMessage);
        QCOMPARE(db.count("select count(*) from accounts_dep.smena where o_id = 7780 and data = :d", {{"d", kDay}}), 1);
        QCOMPARE(testing::snapshot(db, "accounts_dep.painting_temp"), lines);
        QCOMPARE(a->transactionDepth(), 0);
    }

    // B's rebuild of March runs long (held open here past the connection's
    // lock timeout); A's rebuild of March says it waits, waits, and then
    // rebuilds. Without B finishing in time A gives up with its own message.
    void rebuildWaitsForAnotherRebuild()
    {
        testing::TestDb db(testing::TestDb::Kind::Demo);
        auto a = testing::otherClient(db);
        auto b = testing::otherClient(db);
        a->setTimeouts(300, 0); // the row lock timeout does not limit the wait for a month
        testing::addPosition(db, testing::workerId(db, "Иванов А.П."),
                             testing::shopOperation(db, "Рама РМ-1200", "ПОКРАСКА ПОРОШКОВАЯ"), QDate(2024, 3, 5), 1,
                             2.5, 10, 0, 8, 0);
        auto slow = std::make_unique<db::Transaction>(*b);
        timesheets::rebuildPieceworkMonth(*b, 3, 2024);

        QStringList told;
        int lines = -1;
        const testing::Waited w = testing::waitThenRelease(
            db.conn(), testing::Locks::Any, 5000,
            [&] { lines = timesheets::rebuildPieceworkMonth(*a, 3, 2024, [&](const QString& t) { told << t; }); },
            [&] {
                QThread::msleep(600); // B's rebuild goes on beyond A's lock timeout
                slow->commit();
            });
        QVERIFY(w.waiters > 0);
        QVERIFY2(w.error.isEmpty(), qPrintable(w.error));
        QCOMPARE(told, QStringList{"Ждём окончания перестроения за март 2024 г. другим пользователем"});
        QVERIFY(lines > 0);
        QCOMPARE(a->exec("show lock_timeout").value(0, 0).toString(), QString("300ms"));

        // no wait at all: nothing is said
        told.clear();
        timesheets::rebuildPieceworkMonth(*a, 3, 2024, [&](const QString& t) { told << t; });
        QVERIFY(told.isEmpty());
    }

    // B's rebuild outlasts the wait (shortened here from the minute): A's
    // rebuild gives up with a Russian sentence and leaves the month as it was.
    void rebuildGivesUpAfterTheWait()
    {
        testing::TestDb db(testing::TestDb::Kind::Demo);
        auto a = testing::otherClient(db);
        auto b = testing::otherClient(db);
        auto slow = std::make_unique<db::Transaction>(*b);
        timesheets::rebuildHourlyMonth(*b, 3, 2024);
        const QString before = db.scalar("select count(*) from accounts_dep.h_tabel");
        QElapsedTimer t;
        t.start();
        const db::DbError e = failure([&] { timesheets::rebuildHourlyMonth(*a, 3, 2024, {}, 300); });
        QVERIFY(t.elapsed() >= 300);
        QCOMPARE(e.message(), QString("Табель за март 2024 г. не перестроен: другой пользователь перестраивает этот "
                                      "месяц дольше минуты. Действие отменено, ничего не записано; повторите его позже."));
        QCOMPARE(db::describeError(e).text, e.message());
        QCOMPARE(a->transactionDepth(), 0);
        slow->rollback();
        QCOMPARE(db.scalar("select count(*) from accounts_dep.h_tabel"), before);
        // the connection's own lock timeout is back for the next action
        QCOMPARE(a->exec("show lock_timeout").value(0, 0).toString(), QString("5s"));
    }
};

PW_TEST_MAIN(ConcurrentEditsTest)
#include "concurrent_edits_test.moc"
