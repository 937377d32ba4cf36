/*
 * Exercises the data layer's Command, Query, Value and Transaction types against a fresh test
 * database per test. Command and Query take SQL with named parameters that must all be bound
 * before execution. Query keeps a current record and an optional filter that persists across
 * requery until switched off. Value carries typed, null-aware field access that throws DbError on
 * bad conversions. A Transaction that goes out of scope without commit undoes its work, and nested
 * transactions undo only their own part.
 */
#include "data/command.h"
#include "data/query.h"
#include "data/transaction.h"
#include "support/test_db.h"
#include "support/test_main.h"

#include <memory>

// The data layer against a real server: binding, reading, filtering,
// transactions and the date style the statements rely on.
class DataLayerTest : public QObject {
    Q_OBJECT
private slots:
    void textWithQuoteIsStoredVerbatim()
    {
        testing::TestDb db;
        const QString name = QString::fromUtf8("О'Брайен Д.\"А\"; drop table x; --");
        db::Command cmd(&db.conn());
        cmd.setSql("insert into accounts_dep.vid_oper (vid) values (:vid)");
        // The parameter is bound as "VID" while the SQL says ":vid", so parameter names match
        // regardless of case. The value contains an apostrophe, double quotes, a semicolon and a
        // comment marker, and must still be stored as exactly one row with exactly this text.
        cmd.setParam("VID", name);
        QCOMPARE(cmd.execute(), 1);
        QCOMPARE(db.count("select count(*) from accounts_dep.vid_oper where vid = :v", {{"v", name}}), 1);
    }

    void parameterNextToCast()
    {
        testing::TestDb db;
        db::Query q(&db.conn());
        // ":N" reuses the single value bound as "n", and both are followed directly by a "::"
        // cast. The parameter parser must tell the cast apart from the name: 41 + 1 gives 42, and
        // 41 || 'x' gives "41x".
        q.setSql("select :n::integer + 1 as a, :N::text || 'x' as b, '12'::t_id as c");
        q.setParam("n", 41);
        q.open();
        QCOMPARE(q.field("a").toInt(), 42);
        QCOMPARE(q.field("B").toString(), QString("41x"));
        QCOMPARE(q.field("c").toInt(), 12);
        // a domain arrives as its base type
        QCOMPARE(q.field("c").kind(), db::Value::Kind::Numeric);
    }

    void dayFirstDateLiterals()
    {
        testing::TestDb db;
        // The literal is read day first, as 1 March 2024. Results come back in ISO form.
        QCOMPARE(db.scalar("select '01.3.2024'::date"), QString("2024-03-01"));
        QCOMPARE(db.scalar("select to_date('05.11.2024','DD.MM.YYYY')"), QString("2024-11-05"));
        db::Query q(&db.conn());
        q.setSql("select :d::date as d");
        q.setParam("d", QDate(2024, 3, 1));
        q.open();
        QCOMPARE(q.field("d").toDate(), QDate(2024, 3, 1));

        // the database itself reads day first, also for a session that sets
        // nothing (another client of the shared database)
        const std::unique_ptr<PGconn, void (*)(PGconn*)> raw(
            PQconnectdb(testing::TestDb::adminConninfo(db.name()).toUtf8().constData()), PQfinish);
        // This plain libpq connection bypasses the data layer. It shows that the day-first reading
        // is the database's own setting, not one made by this program's session.
        QCOMPARE(PQstatus(raw.get()), CONNECTION_OK);
        const db::PGresultPtr r(PQexec(raw.get(), "select '01.3.2024'::date = date '2024-03-01'"));
        QCOMPARE(PQresultStatus(r.get()), PGRES_TUPLES_OK);
        QCOMPARE(QByteArray(PQgetvalue(r.get(), 0, 0)), QByteArray("t"));
    }

    // Fractional numbers travel as the shortest text that reads back as the
    // same double: a numeric column gets 2.3, not 2.2999999999999998, and a
    // float8 column gets the double exactly.
    void fractionalNumbersBoundExactly()
    {
        testing::TestDb db;
        db::Query q(&db.conn());
        q.setSql("select :a::numeric::text as a, :b::numeric::text as b, :c::float8 = 0.1::float8 + 0.2::float8 as c, "
                 ":d::float8 as d");
        q.setParam("a", 2.3);
        q.setParam("b", 0.1);
        // In doubles, 0.1 + 0.2 is not 0.3. The server's float8 sum equals it only if the bound
        // text reads back to the identical double.
        q.setParam("c", 0.1 + 0.2);
        q.setParam("d", 1.005);
        q.open();
        QCOMPARE(q.field("a").toString(), QString("2.3"));
        QCOMPARE(q.field("b").toString(), QString("0.1"));
        QVERIFY(q.field("c").toBool());
        QCOMPARE(q.field("d").toDouble(), 1.005);
    }

    void filterAndRecordNumber()
    {
        testing::TestDb db;
        db::Query q(&db.conn());
        q.setSql("select * from (values (1,'Иванов'),(2,'иволгин'),(3,'Петров'),(4,'O''Neil')) v(id, fio) order by id");
        q.open();
        QCOMPARE(q.recordCount(), 4);
        // Record numbers start at 1, and opening makes the first row current.
        QCOMPARE(q.recNo(), 1);
        q.setRecNo(3);
        QCOMPARE(q.field("fio").toString(), QString::fromUtf8("Петров"));
        q.next();
        QCOMPARE(q.recNo(), 4);
        q.next();
        // Stepping past the last row sets eof but leaves recNo at 4 rather than 5.
        QVERIFY(q.eof());
        QCOMPARE(q.recNo(), 4);

        // The term's last member is true, and "ИВ" is expected to match both "Иванов" and
        // "иволгин", so this match ignores case. The count drops from 4 to 2 and the first
        // matching row becomes current.
        q.setFilter({{"fio", db::FilterTerm::Match::StartsWith, QString::fromUtf8("ИВ"), true}});
        q.setFiltered(true);
        QCOMPARE(q.recordCount(), 2);
        QCOMPARE(q.recNo(), 1);
        // Replacing the filter while filtering is on applies it at once. The apostrophe in "O'" is
        // matched literally against "O'Neil", giving row id 4.
        q.setFilter({{"fio", db::FilterTerm::Match::StartsWith, "O'", true}});
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.field("id").toInt(), 4);
        // the filter survives a reopen until switched off
        q.requery();
        QCOMPARE(q.recordCount(), 1);
        q.setFiltered(false);
        QCOMPARE(q.recordCount(), 4);
        // locate also ignores case: lowercase "петр" finds "Петров", which is record 3 of the
        // unfiltered set.
        QVERIFY(q.locate("fio", QString::fromUtf8("петр"), db::FilterTerm::Match::StartsWith));
        QCOMPARE(q.recNo(), 3);

        // a search that matches nothing: no current record, no field values
        q.filterBy("fio", db::FilterTerm::Match::Contains, "'; drop table x; --");
        QCOMPARE(q.recordCount(), 0);
        QCOMPARE(q.recNo(), 0);
        QVERIFY(q.eof());
        QVERIFY(q.field("fio").isNull());
        // With no rows, asking for record 2 leaves the record number at 0.
        q.setRecNo(2);
        QCOMPARE(q.recNo(), 0);
        // an empty search text shows every row again, the first one current
        q.filterBy("fio", db::FilterTerm::Match::Contains, "");
        QCOMPARE(q.recordCount(), 4);
        QCOMPARE(q.recNo(), 1);
    }

    void nullAwareFields()
    {
        testing::TestDb db;
        db::Query q(&db.conn());
        q.setSql("select null::text as t, null::int as i, 2.5::float8 as f, 7::numeric(15,0) as n");
        q.open();
        QVERIFY(q.field("t").isNull());
        QVERIFY(q.field("i").isNull());
        QVERIFY(!q.field("f").isNull());
        QCOMPARE(q.field("f").toDouble(), 2.5);
        QCOMPARE(q.field("n").toInt(), 7);
        // An unknown field name yields a null value rather than an error.
        QVERIFY(q.field("missing").isNull());
    }

    // A name nobody bound is an error, not a NULL; a new statement starts
    // with no values in Query as in Command; a text that is no number says so.
    void parameterErrors()
    {
        testing::TestDb db;
        const int before = db.count("select count(*) from accounts_dep.vid_oper");
        // Returns the DbError message, or a null QString when run finishes without throwing. Any
        // other exception passes through.
        auto refused = [](auto&& run) {
            try {
                run();
            } catch (const db::DbError& e) {
                return e.message();
            }
            return QString();
        };
        db::Command cmd(&db.conn());
        cmd.setSql("insert into accounts_dep.vid_oper (vid) values (:vid)");
        QCOMPARE(refused([&] { cmd.execute(); }), QString::fromUtf8("Параметр :vid не задан"));
        cmd.setParam("vid", "Сварка");
        // setSql again after setParam discards the bound "vid", so the same unbound error repeats.
        cmd.setSql("insert into accounts_dep.vid_oper (vid) values (:vid)");
        QCOMPARE(refused([&] { cmd.execute(); }), QString::fromUtf8("Параметр :vid не задан"));
        // Both refused executions left the table untouched.
        QCOMPARE(db.count("select count(*) from accounts_dep.vid_oper"), before);

        db::Query q(&db.conn());
        q.setSql("select :n::int as n");
        q.setParam("n", 5);
        q.open();
        QCOMPARE(q.field("n").toInt(), 5);
        q.setSql("select :n::int + 1 as n"); // the old 5 is not reused
        QCOMPARE(refused([&] { q.open(); }), QString::fromUtf8("Параметр :n не задан"));
        // An explicit null QVariant counts as bound, so open succeeds and the field is null.
        q.setParam("N", QVariant()); // an explicit NULL is a value
        q.open();
        QVERIFY(q.field("n").isNull());
        // Connection::exec checks names the same way: ":a" is bound but ":b" is not.
        QCOMPARE(refused([&] { db.conn().exec("select :a, :b", {{"a", 1}}); }), QString::fromUtf8("Параметр :b не задан"));

        q.setSql("select 'abc'::text as t, '12.5'::text as h, 12.5::numeric as n, 3000000000::bigint as big");
        q.open();
        QCOMPARE(refused([&] { q.field("t").toLongLong(); }), QString::fromUtf8("Значение «abc» не является числом"));
        QCOMPARE(refused([&] { q.field("t").toDouble(); }), QString::fromUtf8("Значение «abc» не является числом"));
        bool ok = true;
        // The overload taking an ok flag reports the failure through the flag instead of throwing,
        // and returns 0.
        QCOMPARE(q.field("t").toLongLong(&ok), 0LL);
        QVERIFY(!ok);
        QCOMPARE(q.field("h").toDouble(), 12.5);
        // 12.5 read as an int gives 13.
        QCOMPARE(q.field("n").toInt(), 13); // a numeric read as a whole number rounds
        QCOMPARE(q.field("big").toLongLong(), 3000000000LL);
        // 3000000000 exceeds the int range, so toInt refuses it while toLongLong succeeds.
        QVERIFY(!refused([&] { q.field("big").toInt(); }).isEmpty());
    }

    // A value points into the rows it came from; it must outlive their closing.
    void valuesOutliveTheirQuery()
    {
        testing::TestDb db;
        db::Query q(&db.conn());
        q.setSql("select 'Иванов И.И.'::text as fio, 12.5::float8 as f, date '2024-03-09' as d,"
                 " timestamp '2024-03-09 07:05:03' as ts, timestamptz '2024-06-15 12:00:00+03' as tz,"
                 " date '0099-01-02' as old");
        q.open();
        // The values are taken before close, and a new open then fills the query with a different,
        // larger row. Reading them afterwards checks that they no longer depend on the closed
        // result.
        const db::Value fio = q.field("fio"), f = q.field("f"), d = q.field("d"), ts = q.field("ts"),
                        tz = q.field("tz"), old = q.field("old");
        q.close();
        q.setSql("select repeat('x', 1000) as fio");
        q.open();
        QCOMPARE(fio.toString(), QStringLiteral("Иванов И.И."));
        QCOMPARE(f.toDouble(), 12.5);
        QCOMPARE(d.toDate(), QDate(2024, 3, 9));
        QCOMPARE(ts.toDate(), QDate(2024, 3, 9));
        QCOMPARE(ts.toDateTime(), QDateTime(QDate(2024, 3, 9), QTime(7, 5, 3)));
        // The timestamptz's date part is 15 June.
        QCOMPARE(tz.toDate(), QDate(2024, 6, 15));
        // Year 99 stays year 99; it is not widened to a later century.
        QCOMPARE(old.toDate(), QDate(99, 1, 2));
        const db::Value copy = d;
        QCOMPARE(copy.toDate(), QDate(2024, 3, 9));
    }

    void rollbackOnError()
    {
        testing::TestDb db;
        const qlonglong before = db.count("select count(*) from accounts_dep.vid_oper");
        bool thrown = false;
        try {
            // tx is destroyed by the throw before commit, and that undoes the first insert. The
            // count then stays at its starting value and the transaction depth returns to 0.
            db::Transaction tx(db.conn());
            db.exec("insert into accounts_dep.vid_oper (vid) values ('Первая')");
            db.exec("insert into accounts_dep.no_such_table values (1)");
            tx.commit();
        } catch (const db::DbError& e) {
            thrown = true;
            // 42P01 is the SQLSTATE for an undefined table.
            QCOMPARE(e.sqlState(), QString("42P01"));
            QVERIFY(!e.message().isEmpty());
        }
        QVERIFY(thrown);
        QCOMPARE(db.count("select count(*) from accounts_dep.vid_oper"), before);
        QCOMPARE(db.conn().transactionDepth(), 0);

        // a committed one stays; a nested failure undoes only its own part
        {
            db::Transaction tx(db.conn());
            db.exec("insert into accounts_dep.vid_oper (vid) values ('Вторая')");
            try {
                // The division by zero throws before inner.commit. Only the insert of 'Третья' is
                // undone, and the outer commit keeps 'Вторая', so exactly one of the two names
                // remains.
                db::Transaction inner(db.conn());
                db.exec("insert into accounts_dep.vid_oper (vid) values ('Третья')");
                db.exec("select 1/0");
                inner.commit();
            } catch (const db::DbError&) {
            }
            tx.commit();
        }
        QCOMPARE(db.count("select count(*) from accounts_dep.vid_oper where vid in ('Вторая','Третья')"), 1);
    }

    void commandReturning()
    {
        testing::TestDb db;
        db::Command cmd(&db.conn());
        cmd.setSql("insert into accounts_dep.vid_oper (vid) values (:v) returning id as cur_id");
        cmd.setParam("v", "Штамповка");
        const db::Result r = cmd.executeReturning();
        // The id comes from the RETURNING row under its alias cur_id, read by row index and column
        // name.
        QVERIFY(r.value(0, "cur_id").toInt() > 7780);
    }
};

PW_TEST_MAIN(DataLayerTest)
#include "data_layer_test.moc"
