// The change journal and closed months: every pay table's change recorded
// with its old and new values and the writer's role, one entry per month
// rebuild, and writes into a closed month refused whoever sends them.
#include "batch/reconciliation.h"
#include "data/error_text.h"
#include "domain/entry/position_entry.h"
#include "domain/hourly/average_price.h"
#include "domain/journal/change_journal.h"
#include "domain/journal/closed_months.h"
#include "domain/statements/journal_sql.h"
#include "domain/timesheets/month_rebuild.h"
#include "support/batch_runner.h"
#include "support/other_client.h"
#include "support/prepare_statements.h"
#include "support/positions.h"
#include "support/test_db.h"
#include "support/test_main.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using testing::TestDb;

namespace {

// One journal.change row as read back: the operation text, the old and new values parsed from
// their JSON text into objects, the role the writer set, and the worker id, where 0 stands for a
// null worker_id through the coalesce in entriesOf.
struct Logged {
    QString op;
    QJsonObject oldValues;
    QJsonObject newValues;
    QString role;
    int worker = 0;
};

// The journal entries of one table and key, oldest first.
QList<Logged> entriesOf(TestDb& db, const QString& table, const QString& key)
{
    // The JSON columns are cast to text so QJsonDocument can parse them, coalesce turns a missing
    // worker into 0 so the int field needs no null check, and ordering by id gives write order,
    // which the tests index as 0, 1, 2.
    const db::Result r = db.exec(QStringLiteral("select op, old_values::text o, new_values::text n, app_role, "
                                                "coalesce(worker_id,0) w from journal.change "
                                                "where tbl=:t and row_key=:k order by id"),
                                 {{QStringLiteral("t"), table}, {QStringLiteral("k"), key}});
    QList<Logged> out;
    // A null old_values or new_values reads as an empty string, which fromJson turns into a null
    // document whose object() is empty; that is why an INSERT's old values and a DELETE's new
    // values compare as empty.
    for (int i = 0; i < r.rowCount(); ++i)
        out << Logged {r.value(i, 0).toString(),
                       QJsonDocument::fromJson(r.value(i, 1).toString().toUtf8()).object(),
                       QJsonDocument::fromJson(r.value(i, 2).toString().toUtf8()).object(),
                       r.value(i, 3).toString(), r.value(i, 4).toInt()};
    return out;
}

// Inserts one worker, operation kind, product, priced operation and norm, all under id 30001, so
// later inserts and positions can name them by that id; the norm's price 2.5 is the price
// position() passes.
void seedWorkerAndOperation(TestDb& db)
{
    db.exec(QStringLiteral("insert into accounts_dep.person(id, fio) values (30001,'Журавлёв Ж. Ж.')"));
    db.exec(QStringLiteral("insert into accounts_dep.vid_oper(id, vid) values (30001,'Сверловка')"));
    db.exec(QStringLiteral("insert into cmn_gds_and_srv.gds_and_srv(id, s_caption, massa) values (30001,'Ж-1',1)"));
    db.exec(QStringLiteral("insert into accounts_dep.oper(id, vid, naimen, i_id) values (30001,30001,0,30001)"));
    db.exec(QStringLiteral("insert into accounts_dep.norm(id, o_id, norma, price) values (30001,30001,10,2.5)"));
}

entry::Position position(const QDate& day, qint64 quantity)
{
    // Every argument but the day and the quantity is fixed: the three 30001 ids are the seeded
    // rows and the last one, 2.5, matches the seeded norm's price.
    return testing::position(30001, 30001, 30001, day, 1, quantity, 8, 2.5);
}

// Returns the SQLSTATE of a db::DbError thrown by write, or "written" when nothing was thrown, so
// a refusal and a success can be compared with one QCOMPARE; any other exception passes through.
QString closedSqlState(const std::function<void()>& write)
{
    try {
        write();
    } catch (const db::DbError& e) {
        return e.sqlState();
    }
    return QStringLiteral("written");
}

} // namespace

class ChangeJournalTest : public QObject {
    Q_OBJECT
private slots:
    // Prepares each statement from sql::journal::all() on a fresh database; every statement the
    // server refuses ends up in failures, which is printed joined by newlines.
    void statementsFitTheSchema()
    {
        TestDb db;
        const QStringList failures = testing::prepareAll(db.conn(), sql::journal::all());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }

    // Insert, update and delete of each pay table: only the changed columns
    // of an update, the worker where the row has one, the role the client set.
    void eachTableRecordsOldAndNewValues_data()
    {
        // table names the journalled table and is also used in the delete; every row of the data
        // inserts under id 40001.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("update");
        // changed is the one column the test checks: oldValue is its value after the insert,
        // newValue its value after the update, both compared as text.
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QString>("oldValue");
        QTest::addColumn<QString>("newValue");
        // The expected worker_id of every entry, 0 for tables whose rows carry no worker.
        QTest::addColumn<int>("worker");
        QTest::newRow("positions") << "accounts_dep.smena"
                                   << "insert into accounts_dep.smena(id,w_id,i_id,o_id,cena,kol_vo,data,smena,\"time\",ok) "
                                      "values (40001,30001,30001,30001,2.5,10,'2026-03-02',1,8,'no')"
                                   << "update accounts_dep.smena set kol_vo=12 where id=40001" << "kol_vo" << "10" << "12" << 30001;
        // Here id_p carries the worker, as the expected 30001 shows; the row belongs to March 2026
        // like the positions row.
        QTest::newRow("work records") << "accounts_dep.fatigue"
                                      << "insert into accounts_dep.fatigue(id,id_nom,id_o,id_p,d_date,i_mnth,i_year,cnt,price) "
                                         "values (40001,1,7777,30001,'2026-03-02',3,2026,4,150)"
                                      << "update accounts_dep.fatigue set cnt=5 where id=40001" << "cnt" << "4" << "5" << 30001;
        QTest::newRow("timesheet lines") << "accounts_dep.h_tabel"
                                         << "insert into accounts_dep.h_tabel(id,w_id,month,year,smena,d2) values (40001,30001,3,2026,1,8)"
                                         << "update accounts_dep.h_tabel set d2=6 where id=40001" << "d2" << "8" << "6" << 30001;
        // The insert doesn't set cena_new, so the expected old value 0 is what the row holds after
        // the insert.
        QTest::newRow("priced operations") << "accounts_dep.oper"
                                           << "insert into accounts_dep.oper(id,vid,naimen,i_id) values (40001,30001,1,30001)"
                                           << "update accounts_dep.oper set cena_new=3.75 where id=40001" << "cena_new" << "0" << "3.75" << 0;
        QTest::newRow("norms") << "accounts_dep.norm"
                               << "insert into accounts_dep.norm(id,o_id,norma,price) values (40001,30001,20,1.5)"
                               << "update accounts_dep.norm set price=1.75 where id=40001" << "price" << "1.5" << "1.75" << 0;
        // For the worker table the worker of each entry is the row's own id, 40001.
        QTest::newRow("workers") << "accounts_dep.person"
                                 << "insert into accounts_dep.person(id,fio) values (40001,'Иволгин И. И.')"
                                 << "update accounts_dep.person set fio='Иволгина И. И.' where id=40001" << "fio"
                                 << "Иволгин И. И." << "Иволгина И. И." << 40001;
        QTest::newRow("products") << "cmn_gds_and_srv.gds_and_srv"
                                  << "insert into cmn_gds_and_srv.gds_and_srv(id,s_caption,massa) values (40001,'И-40',2)"
                                  << "update cmn_gds_and_srv.gds_and_srv set massa=3 where id=40001" << "massa" << "2" << "3" << 0;
        QTest::newRow("operation kinds") << "accounts_dep.vid_oper"
                                         << "insert into accounts_dep.vid_oper(id,vid) values (40001,'Фрезеровка')"
                                         << "update accounts_dep.vid_oper set vid='Фрезерование' where id=40001" << "vid"
                                         << "Фрезеровка" << "Фрезерование" << 0;
        // The update changes two columns; only b_excluded is checked, and the entry must hold it
        // among the changed columns.
        QTest::newRow("groups") << "cmn_classifier.item"
                                << "insert into cmn_classifier.item(id,s_caption,b_excluded) values (40001,'Литьё',0)"
                                << "update cmn_classifier.item set b_excluded=1, d_excluded_date='2026-03-01' where id=40001"
                                << "b_excluded" << "0" << "1" << 0;
    }
    void eachTableRecordsOldAndNewValues()
    {
        QFETCH(QString, table);
        QFETCH(QString, insert);
        QFETCH(QString, update);
        QFETCH(QString, changed);
        QFETCH(QString, oldValue);
        QFETCH(QString, newValue);
        QFETCH(int, worker);
        TestDb db;
        seedWorkerAndOperation(db);
        // The role is set before any write so that all three entries carry kRoleFull.
        journal::setSessionRole(db.conn(), journal::kRoleFull);
        db.exec(insert);
        db.exec(update);
        db.exec(QStringLiteral("delete from %1 where id=40001").arg(table));

        // row_key holds the id as text, so the key is the string "40001".
        const QList<Logged> log = entriesOf(db, table, QStringLiteral("40001"));
        QCOMPARE(log.size(), 3);
        QCOMPARE(log[0].op, QString("INSERT"));
        QVERIFY(log[0].oldValues.isEmpty());
        // An INSERT records the inserted value among the new values; that is the value the data
        // calls oldValue.
        QCOMPARE(log[0].newValues.value(changed).toVariant().toString(), oldValue);
        QCOMPARE(log[1].op, QString("UPDATE"));
        QVERIFY2(log[1].newValues.contains(changed), qPrintable(QJsonDocument(log[1].newValues).toJson()));
        QCOMPARE(log[1].oldValues.value(changed).toVariant().toString(), oldValue);
        QCOMPARE(log[1].newValues.value(changed).toVariant().toString(), newValue);
        // An update keeps only what changed: the key never differs.
        QVERIFY(!log[1].newValues.contains(QStringLiteral("id")));
        QCOMPARE(log[2].op, QString("DELETE"));
        // A DELETE records the row as it last stood, so the column shows the updated value.
        QCOMPARE(log[2].oldValues.value(changed).toVariant().toString(), newValue);
        QVERIFY(log[2].newValues.isEmpty());
        // Role and worker don't vary with the operation: all three entries carry the same ones.
        for (const Logged& l : log) {
            QCOMPARE(l.role, journal::kRoleFull);
            QCOMPARE(l.worker, worker);
        }
    }

    // An update that changes nothing leaves no entry; a writer that never
    // said who it is shows as unknown, with its database user and host.
    void unchangedRowsAndUnknownWriters()
    {
        TestDb db;
        seedWorkerAndOperation(db);
        // A second connection that never calls setSessionRole, so its writes have no role of their
        // own.
        db::Connection plain;
        plain.openConninfo(TestDb::adminConninfo(db.name()));
        // fio is set to itself: the row is written but no column changes, so the count below must
        // stay 0.
        plain.exec(QStringLiteral("update accounts_dep.person set fio=fio where id=30001"));
        QCOMPARE(db.count(QStringLiteral("select count(*) from journal.change where tbl='accounts_dep.person' "
                                         "and row_key='30001' and op='UPDATE'")),
                 0LL);
        // A real change by the same connection, giving exactly one UPDATE entry to inspect.
        plain.exec(QStringLiteral("update accounts_dep.person set fio='Журавлёв Ж. Ю.' where id=30001"));
        const db::Result r = db.exec(QStringLiteral(
            "select app_role, db_user, client_host from journal.change where tbl='accounts_dep.person' "
            "and row_key='30001' and op='UPDATE'"));
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.value(0, 0).toString(), QString("unknown"));
        QVERIFY(!r.value(0, 1).toString().isEmpty());
        // The test database connection is expected to be recorded with the host text "local".
        QCOMPARE(r.value(0, 2).toString(), QString("local"));
    }

    // A rebuild is one entry with the line counts, not one per line.
    void rebuildIsOneEntry()
    {
        TestDb db;
        seedWorkerAndOperation(db);
        // One position per day from 2 to 20 March; the shift is 1 + day % 3, so 2 March gets shift
        // 3, 3 March shift 1, 4 March shift 2, and the month has three distinct shifts, which is
        // why the rebuild below returns 3 lines.
        db.exec(QStringLiteral("insert into accounts_dep.smena(w_id,i_id,o_id,cena,kol_vo,data,smena,\"time\",ok) "
                               "select 30001,30001,30001,2.5,10,d,1+extract(day from d)::int%3,8,'no' "
                               "from generate_series('2026-03-02'::date,'2026-03-20'::date,'1 day') d"));
        // A timesheet line that exists before the rebuild, which is why the entry's old line count
        // is 1.
        db.exec(QStringLiteral("insert into accounts_dep.h_tabel(w_id,month,year,smena,d1) values (30001,3,2026,2,5)"));
        // The journal size before the rebuild, so the query below can pick out only the entries
        // the rebuild wrote.
        const qlonglong before = db.count(QStringLiteral("select count(*) from journal.change"));
        const int lines = timesheets::rebuildPieceworkMonth(db.conn(), 3, 2026);
        QCOMPARE(lines, 3);
        // id > max(id) - n keeps the n newest entries, n being how many were added since before;
        // exactly one is expected.
        const db::Result r = db.exec(QStringLiteral(
            "select tbl, row_key, op, old_values->>'lines', new_values->>'lines', new_values->>'kind' "
            "from journal.change where id > (select max(id) - :n from journal.change) order by id"),
                                     {{QStringLiteral("n"), db.count(QStringLiteral("select count(*) from journal.change")) - before}});
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.value(0, 2).toString(), QString("REBUILD"));
        // The row key of a rebuild is the month written as MM.yyyy.
        QCOMPARE(r.value(0, 1).toString(), QString("03.2026"));
        QCOMPARE(r.value(0, 3).toString(), QString("1"));
        QCOMPARE(r.value(0, 4).toString(), QString("3"));
        QCOMPARE(r.value(0, 5).toString(), QString("piecework"));
        // Later writes of the same session are journalled again.
        db.exec(QStringLiteral("update accounts_dep.h_tabel set d2=1 where month=3 and year=2026 and smena=1"));
        // Exactly one UPDATE for the timesheet table: the one just made to the shift-1 line, with
        // none from the rebuild's own writes.
        QCOMPARE(db.count(QStringLiteral("select count(*) from journal.change where tbl='accounts_dep.h_tabel' "
                                         "and op='UPDATE'")),
                 1LL);
    }

    // The trigger functions are written from a table's columns when they are
    // installed.  A column whose type has no equality of its own is compared
    // as text, a table without an id column gets no key, and installing again
    // after a column is added journals that column too.
    void installedTriggersFollowTheColumns()
    {
        TestDb db;
        // point and json are the columns without an equality operator of their own; the table has
        // no id column, so row_key stays null, read below as "-".
        db.exec(QStringLiteral("create table accounts_dep.scratch (code integer, pt point, doc json)"));
        db.exec(QStringLiteral("select journal.install_row_trigger('accounts_dep.scratch', '')"));
        db.exec(QStringLiteral("insert into accounts_dep.scratch values (1, point(1,2), '{\"a\":1}')"));
        // The first update changes pt and doc but not code, so the entry must hold only those two.
        db.exec(QStringLiteral("update accounts_dep.scratch set pt = point(3,4), doc = '{\"a\":2}'"));
        db.exec(QStringLiteral("update accounts_dep.scratch set doc = '{\"a\":2}'")); // no change: no entry
        db.exec(QStringLiteral("alter table accounts_dep.scratch add column note text"));
        // Installing again after the alter rebuilds the trigger function from the columns now
        // present, including note.
        db.exec(QStringLiteral("select journal.install_row_trigger('accounts_dep.scratch', '')"));
        db.exec(QStringLiteral("update accounts_dep.scratch set note = 'новое'"));
        db.exec(QStringLiteral("delete from accounts_dep.scratch"));
        const db::Result r = db.exec(QStringLiteral(
            "select op, coalesce(row_key, '-'), coalesce(old_values::text, '-'), coalesce(new_values::text, '-') "
            "from journal.change where tbl = 'accounts_dep.scratch' order by id"));
        // Four entries: the insert, the first update, the update of note and the delete; the
        // unchanged update adds none.
        QCOMPARE(r.rowCount(), 4);
        QCOMPARE(r.value(0, 0).toString(), QString("INSERT"));
        QCOMPARE(r.value(0, 1).toString(), QString("-"));
        QCOMPARE(r.value(1, 0).toString(), QString("UPDATE"));
        QCOMPARE(r.value(1, 2).toString(), QString(R"j({"pt": "(1,2)", "doc": {"a": 1}})j"));
        QCOMPARE(r.value(1, 3).toString(), QString(R"j({"pt": "(3,4)", "doc": {"a": 2}})j"));
        QCOMPARE(r.value(2, 3).toString(), QString(R"j({"note": "новое"})j"));
        QCOMPARE(r.value(3, 0).toString(), QString("DELETE"));
        // The delete's old values hold note, which only the reinstalled trigger knows of.
        QVERIFY(r.value(3, 2).toString().contains(QStringLiteral("\"note\": \"новое\"")));
    }

    // A closed month refuses the client's domain functions and plain SQL from
    // another connection alike, with one sentence; reopening needs a reason
    // and lets writes through again; both are journalled.
    void closedMonthRefusesEveryWriter()
    {
        TestDb db;
        seedWorkerAndOperation(db);
        const QDate day(2026, 3, 2);
        // A position saved while March is still open, so there is a row to change, move and delete
        // once it is closed.
        const entry::SaveResult saved = entry::addPosition(db.conn(), position(day, 10));
        QCOMPARE(saved.outcome, entry::Outcome::Saved);
        // A March work record written while open, so the plain delete below has a row to be
        // refused on.
        db.exec(QStringLiteral("insert into accounts_dep.fatigue(id_nom,id_o,id_p,d_date,i_mnth,i_year,cnt,price) "
                               "values (1,7778,30001,'2026-03-03',3,2026,4,0)"));
        // Each March timesheet line as id:d2, with -1 for a null d2, to prove later that no
        // refused write changed them.
        const QString linesBefore = db.scalar(QStringLiteral(
            "select string_agg(id||':'||coalesce(d2,-1), ',' order by id) from accounts_dep.h_tabel where month=3"));

        QVERIFY(closed_months::close(db.conn(), 3, 2026));
        // Closing an already closed month returns false.
        QVERIFY(!closed_months::close(db.conn(), 3, 2026));
        QVERIFY(closed_months::isClosed(db.conn(), 3, 2026));
        QVERIFY(!closed_months::isClosed(db.conn(), 4, 2026));

        db::Connection plain;
        plain.openConninfo(TestDb::adminConninfo(db.name()));
        const QString closed = closed_months::kClosedState;
        // Each attempt must fail with the closed-month SQLSTATE rather than succeed or fail
        // another way.
        QCOMPARE(closedSqlState([&] { entry::addPosition(db.conn(), position(day.addDays(1), 5)); }), closed);
        QCOMPARE(closedSqlState([&] { entry::changePosition(db.conn(), saved.positionId, position(day, 11)); }), closed);
        QCOMPARE(closedSqlState([&] { entry::deletePosition(db.conn(), saved.positionId); }), closed);
        // moving a position out of the closed month is a write in it too
        QCOMPARE(closedSqlState([&] { entry::changePosition(db.conn(), saved.positionId, position(QDate(2026, 4, 1), 10)); }), closed);
        QCOMPARE(closedSqlState([&] { plain.exec(QStringLiteral("update accounts_dep.smena set kol_vo=1 where id=:id"),
                                                 {{QStringLiteral("id"), saved.positionId}}); }),
                 closed);
        QCOMPARE(closedSqlState([&] { plain.exec(QStringLiteral("delete from accounts_dep.fatigue")); }), closed);
        QCOMPARE(closedSqlState([&] { plain.exec(QStringLiteral("update accounts_dep.h_tabel set d5=1 where month=3")); }), closed);
        // Rebuilds and the recompute of average prices write into the month too, so they are
        // refused like any other writer.
        QCOMPARE(closedSqlState([&] { timesheets::rebuildPieceworkMonth(db.conn(), 3, 2026); }), closed);
        QCOMPARE(closedSqlState([&] { timesheets::rebuildHourlyMonth(db.conn(), 3, 2026); }), closed);
        QCOMPARE(closedSqlState([&] { hourly::recomputeAveragePrices(db.conn(), 3, 2026); }), closed);
        // a database refusal reads as the client's own sentence
        try {
            plain.exec(QStringLiteral("insert into accounts_dep.h_tabel(w_id,month,year,smena) values (30001,3,2026,3)"));
            QFAIL("written into a closed month");
        } catch (const db::DbError& e) {
            QCOMPARE(db::describeError(e).text, QString("Месяц 03.2026 закрыт. Изменения не записаны."));
        }
        QCOMPARE(db.scalar(QStringLiteral("select string_agg(id||':'||coalesce(d2,-1), ',' order by id) "
                                          "from accounts_dep.h_tabel where month=3")),
                 linesBefore);
        // Still one position for the worker: the refused add of 3 March left nothing, and the
        // April one comes only after this check.
        QCOMPARE(db.count(QStringLiteral("select count(*) from accounts_dep.smena where w_id=30001")), 1LL);
        // other months are open
        QCOMPARE(entry::addPosition(db.conn(), position(QDate(2026, 4, 1), 5)).outcome, entry::Outcome::Saved);

        // A reason of only spaces is refused with PWC02 and the month stays closed, as the next
        // line checks.
        QCOMPARE(closedSqlState([&] { closed_months::reopen(db.conn(), 3, 2026, QStringLiteral("  ")); }), QString("PWC02"));
        QVERIFY(closed_months::isClosed(db.conn(), 3, 2026));
        QVERIFY(closed_months::reopen(db.conn(), 3, 2026, QStringLiteral("исправление часов")));
        QCOMPARE(entry::changePosition(db.conn(), saved.positionId, position(day, 12)).outcome, entry::Outcome::Saved);
        // After reopening, the rebuild writes again: one position on one shift gives 1 line.
        QCOMPARE(timesheets::rebuildPieceworkMonth(db.conn(), 3, 2026), 1);

        // The second close, which returned false, and the refused blank reopen left no entries, so
        // only CLOSE and REOPEN are listed, the reason in note.
        const db::Result r = db.exec(QStringLiteral(
            "select op, coalesce(note,'') from journal.change where tbl='accounts_dep.closed_month' order by id"));
        QCOMPARE(r.rowCount(), 2);
        QCOMPARE(r.value(0, 0).toString(), QString("CLOSE"));
        QCOMPARE(r.value(1, 0).toString(), QString("REOPEN"));
        QCOMPARE(r.value(1, 1).toString(), QString("исправление часов"));
    }

    // The check lifts the closing only inside its own transaction: while it
    // runs (here it waits for a timesheet line another client holds), that
    // client's write into the month is still refused; the check then ends
    // with the month closed.  A check that fails half-way (cancelled by the
    // server) leaves the month closed too.
    void checkOfAClosedMonthKeepsItClosedForOthers_data()
    {
        // cancelled picks whether the check runs to its end or is cancelled by the server while it
        // waits.
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("check ends") << false;
        QTest::newRow("check cancelled in its middle") << true;
    }
    void checkOfAClosedMonthKeepsItClosedForOthers()
    {
        QFETCH(bool, cancelled);
        TestDb db;
        seedWorkerAndOperation(db);
        QCOMPARE(entry::addPosition(db.conn(), position(QDate(2026, 3, 2), 10)).outcome, entry::Outcome::Saved);
        QVERIFY(closed_months::close(db.conn(), 3, 2026));
        // The server process of the test's own connection, on which reconcileMonth runs, so the
        // watching client can cancel that very backend.
        const qlonglong checkPid = db.conn().exec(QStringLiteral("select pg_backend_pid()")).value(0, 0).toLongLong();
        const QString linesBefore = db.scalar(QStringLiteral(
            "select string_agg(id||':'||coalesce(d2,-1), ',' order by id) from accounts_dep.h_tabel where month=3"));

        auto other = testing::otherClient(db);
        // Two extra clients: other holds the March lines and tries its write, watch only looks at
        // the lock waiters and sends the cancel.
        auto watch = testing::otherClient(db);
        other->exec(QStringLiteral("begin"));
        // Locks every March 2026 timesheet line in other's open transaction, so the check blocks
        // on them.
        other->exec(QStringLiteral("select id from accounts_dep.h_tabel where month = 3 and year = 2026 for update"));
        std::vector<batch::CellDifference> differences;
        QString othersWrite;
        // The check runs on db.conn() while watch waits, up to 10000 ms, for a lock waiter; the
        // second lambda then runs while the check is still held up, and w returns the waiter count
        // and any error of the check.
        const testing::Waited w = testing::waitThenRelease(
            *watch, testing::Locks::Any, 10000,
            [&] { differences = batch::reconcileMonth(db.conn(), 3, 2026); },
            [&] {
                if (cancelled) {
                    watch->exec(QStringLiteral("select pg_cancel_backend(:pid)"), {{QStringLiteral("pid"), checkPid}});
                    QElapsedTimer t; // the check has given up before the line is let go
                    t.start();
                    // Polls every 5 ms, for at most 10 s, until no waiter is left, so other's
                    // insert happens only after the cancelled check has given up its wait.
                    while (testing::lockWaiters(*watch, testing::Locks::Any) > 0 && t.elapsed() < 10000)
                        QThread::msleep(5);
                }
                // A failed statement ends the other client's hold on the line.
                othersWrite = closedSqlState([&] {
                    other->exec(QStringLiteral("insert into accounts_dep.h_tabel(w_id,month,year,smena,d3) "
                                               "values (30001,3,2026,2,4)"));
                });
                // Ends other's transaction and so releases the lines the check waits on.
                other->exec(QStringLiteral("rollback"));
            });
        // Exactly one client was seen waiting: the check.
        QCOMPARE(w.waiters, 1LL);
        QCOMPARE(othersWrite, closed_months::kClosedState);
        if (cancelled) {
            QVERIFY2(!w.error.isEmpty(), "the cancelled check reported success");
        } else {
            QVERIFY2(w.error.isEmpty(), qPrintable(w.error));
            // Nothing in March was changed, so a finished check finds no difference.
            QVERIFY(differences.empty());
        }
        QVERIFY(closed_months::isClosed(db.conn(), 3, 2026));
        // watch is a separate connection, so the month is closed for every client, not only for
        // the one that ran the check.
        QVERIFY(closed_months::isClosed(*watch, 3, 2026));
        QCOMPARE(db.scalar(QStringLiteral("select string_agg(id||':'||coalesce(d2,-1), ',' order by id) "
                                          "from accounts_dep.h_tabel where month=3")),
                 linesBefore);
    }

    // The batch program: closing, the refusal's exit status 5, reopening
    // with a reason, and the journal as CSV.
    void batchCommands()
    {
        TestDb db;
        seedWorkerAndOperation(db);
        // One March position, so the rebuild that is refused and the later one that runs have
        // something to write.
        entry::addPosition(db.conn(), position(QDate(2026, 3, 2), 10));
        const QStringList conn = {db.name(), TestDb::server()};
        testing::BatchRun run = testing::runBatch(conn + QStringList {"close-month", "2026-03"});
        QCOMPARE(run.code, 0);
        run = testing::runBatch(conn + QStringList {"rebuild-shifts", "2026-03"});
        // Exit status 5 is the refusal by a closed month, and the program prints the client's own
        // sentence.
        QCOMPARE(run.code, 5);
        QVERIFY2(run.err.contains(QStringLiteral("Месяц 03.2026 закрыт. Изменения не записаны.")), qPrintable(run.err));
        // The check only reads: a closed month is checked like any other and
        // stays closed.  A stored cell changed behind the program's back
        // shows as a difference.
        run = testing::runBatch(conn + QStringList {"check", "2026-03"});
        QCOMPARE(run.code, 0);
        QVERIFY(closed_months::isClosed(db.conn(), 3, 2026));
        // With user triggers off, the direct update bypasses both the closed-month refusal and the
        // journal, leaving stored cells that differ from what the program would compute.
        db.exec(QStringLiteral("alter table accounts_dep.h_tabel disable trigger user"));
        db.exec(QStringLiteral("update accounts_dep.h_tabel set d2 = d2 + 1 where month = 3 and year = 2026 and d2 is not null"));
        db.exec(QStringLiteral("alter table accounts_dep.h_tabel enable trigger user"));
        run = testing::runBatch(conn + QStringList {"check", "2026-03"});
        // Exit status 1 reports that the check found differences; the month stays closed.
        QCOMPARE(run.code, 1);
        QVERIFY(closed_months::isClosed(db.conn(), 3, 2026));
        run = testing::runBatch(conn + QStringList {"reopen-month", "2026-03"});
        // Without --reason the reopen is a usage error, exit 2, and the month stays closed for the
        // next try.
        QCOMPARE(run.code, 2);
        run = testing::runBatch(conn + QStringList {"reopen-month", "2026-03", "--reason", "пересчёт"});
        QCOMPARE(run.code, 0);
        run = testing::runBatch(conn + QStringList {"rebuild-shifts", "2026-03"});
        QCOMPARE(run.code, 0);

        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("journal.csv"));
        // The journal is asked for today only, the day on which every entry of this test is
        // written.
        const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        run = testing::runBatch(conn + QStringList {"journal", "--from", today, "--to", today, "--csv", csv});
        QCOMPARE(run.code, 0);
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // The CSV must show the rebuild's wording, the closing, the reopening reason and the batch
        // role as a field between semicolons.
        QVERIFY(text.contains(QStringLiteral("Перестроение")));
        QVERIFY(text.contains(QStringLiteral("Месяц закрыт")));
        QVERIFY(text.contains(QStringLiteral("пересчёт")));
        QVERIFY(text.contains(QStringLiteral(";batch;")));
        // --from without --to and without --csv is a usage error, exit 2.
        run = testing::runBatch(conn + QStringList {"journal", "--from", today});
        QCOMPARE(run.code, 2);
    }
};

PW_TEST_MAIN(ChangeJournalTest)
#include "change_journal_test.moc"
