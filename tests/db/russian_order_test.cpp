// Lists ordered by a name follow the Russian alphabet whatever the case of
// the letters and whatever collation the database was created with: Ё with
// Е, lower-case names among the others, "Подкраска" before "ПОКРАСКА". A
// server without that collation still lists everything, in the database's
// own order.
#include "data/collation_fallback.h"
#include "data/query.h"
#include "domain/statements/grouped_timesheet_sql.h"
#include "domain/statements/groups_sql.h"
#include "domain/statements/kinds_sql.h"
#include "domain/statements/prices_sql.h"
#include "domain/statements/products_sql.h"
#include "domain/statements/report_sql.h"
#include "domain/statements/startup_sql.h"
#include "domain/statements/timesheet_sql.h"
#include "domain/statements/workers_sql.h"
#include "reports/layouts/period_reports.h"
#include "reports/report.h"
#include "support/prepare_statements.h"
#include "support/test_db.h"
#include "support/test_main.h"

#include <QDate>

namespace {

const QStringList kNames = {"ПОКРАСКА", "Ёлка", "абв", "Яма", "Подкраска", "Ежевика"};
const QStringList kRussianOrder = {"абв", "Ежевика", "Ёлка", "Подкраска", "ПОКРАСКА", "Яма"};
const QDate kDay(2024, 3, 13);

// A shop whose workers, kinds, groups and products are all named from kNames:
// one product per group, every kind priced for every product, each worker
// with a position of the day in the first and the second shift.
void fillShop(testing::TestDb& db)
{
    for (int i = 0; i < kNames.size(); ++i) {
        const QVariantMap p = {{"n", kNames[i]}, {"i", i}};
        db.exec("insert into accounts_dep.person (id, fio) values (30000 + :i, :n)", p);
        db.exec("insert into accounts_dep.vid_oper (id, vid) values (400 + :i, :n)", p);
        db.exec("insert into cmn_classifier.item (id, id_level, s_caption, b_excluded) values (600 + :i, 2, :n, 0)", p);
        db.exec("insert into cmn_gds_and_srv.gds_and_srv (id, s_caption, massa, id_class_item) "
                "values (500 + :i, :n, 1, 600 + :i)", p);
    }
    db.exec("insert into accounts_dep.oper (id, vid, naimen, i_id, cena_new) "
            "select 1000 + 10 * g.i + k.i, 400 + k.i, 0, 500 + g.i, 1 "
            "from generate_series(0, 5) g(i), generate_series(0, 5) k(i)");
    db.exec("insert into accounts_dep.norm (o_id, norma, price) select id, 10, 1 from accounts_dep.oper where id >= 1000");
    db.exec("insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, ok) "
            "select 30000 + i, 500 + i, 1000 + 11 * i, 1, 1, 0, :d, s, 'no' "
            "from generate_series(0, 5) i, generate_series(1, 2) s", {{"d", kDay}});
    db.exec("insert into accounts_dep.h_tabel (w_id, month, year, smena, d1) "
            "select 30000 + i, 3, 2024, 2, 8 from generate_series(0, 5) i");
}

// The names of kNames in the order the statement lists them, each once.
QStringList namesListed(db::Connection& conn, const QString& sql, const QString& column)
{
    db::Query q(&conn);
    q.setSql(sql);
    for (const QString& name : q.paramNames()) {
        if (name == "data")
            q.setParam(name, kDay);
        else if (name == "ok")
            q.setParam(name, "ta");
        else if (name == "mnth")
            q.setParam(name, 3);
        else if (name == "yea")
            q.setParam(name, 2024);
        else if (name == "date1" || name.startsWith("data"))
            q.setParam(name, name.mid(name.size() - 1).toInt() % 2 ? QDate(2024, 3, 1) : QDate(2024, 4, 1));
        else if (name == "date2")
            q.setParam(name, QDate(2024, 4, 1));
    }
    q.open();
    QStringList seen;
    for (int r = 0; r < q.recordCount(); ++r) {
        const QString v = q.value(r, column).toString();
        if (kNames.contains(v) && (seen.isEmpty() || seen.last() != v))
            seen << v;
    }
    return seen;
}

// The statements that list names, with the column holding the name.
void orderedLists()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("column");
    QTest::newRow("workers") << sql::workers::kWorkers << "fio";
    QTest::newRow("kinds") << sql::kinds::kVid_oper << "vid";
    QTest::newRow("nomenclature groups") << sql::groups::kItem << "s_caption";
    QTest::newRow("products") << sql::products::kIzdel << "marka";
    QTest::newRow("groups of the product dialog") << sql::products::kItem << "s_caption";
    QTest::newRow("price list by mark") << sql::prices::kOper << "marka";
    QTest::newRow("price list export by mark") << sql::prices::kXLS_Rep << "marka";
    QTest::newRow("daily log, first shift") << sql::startup::smenaStatement(1) << "fio";
    QTest::newRow("daily log, second shift") << sql::startup::smenaStatement(2) << "fio";
    QTest::newRow("report by workers") << sql::reports::kT_Report_Workers << "fio";
    QTest::newRow("report by products, groups") << sql::reports::kT_Report_Products << "nom";
    QTest::newRow("detailed report by workers") << sql::reports::kW_Report << "fio";
    QTest::newRow("detailed report by products") << sql::reports::kI_Report << "nom";
    QTest::newRow("printed timesheet") << sql::reports::kH_Tabel << "fio";
    QTest::newRow("timesheet by shifts") << sql::timesheets::kH_Tabel_2 << "fio";
}

} // namespace

class RussianOrderTest : public QObject {
    Q_OBJECT
private slots:
    void namedListsInRussianOrder_data() { orderedLists(); }
    void namedListsInRussianOrder()
    {
        QFETCH(QString, sql);
        QFETCH(QString, column);
        testing::TestDb db;
        // a database created with the C collation, as the tests' and many others are
        QCOMPARE(db.scalar("select datcollate from pg_database where datname = current_database()").left(1),
                 QString("C"));
        fillShop(db);
        QVERIFY(db.conn().hasRussianCollation());
        QCOMPARE(namesListed(db.conn(), sql, column), kRussianOrder);
    }

    // The server lacks the collation (built without ICU, or its administrator
    // removed it): the connection finds out when it opens and says so once in
    // the log; every list still runs, in the database's default order.
    void withoutTheCollation_data() { orderedLists(); }
    void withoutTheCollation()
    {
        QFETCH(QString, sql);
        QFETCH(QString, column);
        testing::TestDb db;
        fillShop(db);
        db.exec(QStringLiteral("DROP COLLATION IF EXISTS pg_catalog.\"%1\"").arg(db::kRussianCollation));
        // The statements as written no longer run on this database.
        QVERIFY_THROWS_EXCEPTION(db::DbError, db.exec(sql));

        static QStringList logged;
        logged.clear();
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& c, const QString& m) {
            if (m.contains(db::kRussianCollation))
                logged << m;
            else if (previous)
                previous(type, c, m);
        });
        struct Restore {
            ~Restore() { qInstallMessageHandler(previous); }
        } restore;

        db::Connection conn;
        conn.openConninfo(testing::TestDb::adminConninfo(db.name()));
        QVERIFY(!conn.hasRussianCollation());
        QCOMPARE(logged, QStringList{db::collationFallbackNotice()});
        // The database's own order: the bytes of the names (C collation).
        const QStringList byDefault =
            conn.exec("select string_agg(n, '|' order by n) from unnest(string_to_array(:names, '|')) n",
                      {{"names", kNames.join('|')}})
                .value(0, 0)
                .toString()
                .split('|');
        QVERIFY(byDefault != kRussianOrder);
        QCOMPARE(namesListed(conn, sql, column), byDefault);
        // Opened again (reconnected), it says nothing new.
        conn.openConninfo(testing::TestDb::adminConninfo(db.name()));
        QVERIFY(!conn.hasRussianCollation());
        QCOMPARE(namesListed(conn, sql, column), byDefault);
        QCOMPARE(logged.size(), 1);
    }

    // Every statement the program sends that names the collation is accepted
    // without it, and the reports print.
    void everyStatementWithoutTheCollation()
    {
        testing::TestDb db;
        fillShop(db);
        db.exec(QStringLiteral("DROP COLLATION IF EXISTS pg_catalog.\"%1\"").arg(db::kRussianCollation));
        db::Connection conn;
        conn.openConninfo(testing::TestDb::adminConninfo(db.name()));
        QVERIFY(!conn.hasRussianCollation());
        sql::NamedList asWritten, asSent;
        for (const sql::NamedList* l : {&sql::startup::all(), &sql::reports::all(), &sql::timesheets::all(),
                                        &sql::workers::all(), &sql::products::all(), &sql::kinds::all(),
                                        &sql::groups::all(), &sql::prices::all(), &sql::grouped::all()})
            for (const sql::Named& s : *l) {
                if (!s.text.contains(db::kRussianCollation))
                    continue;
                asWritten.push_back(s);
                asSent.push_back({s.name, conn.serverSql(s.text)});
            }
        QVERIFY(asWritten.size() >= 10);
        QCOMPARE(int(testing::prepareAll(conn, asWritten).size()), int(asWritten.size()));
        const QStringList failures = testing::prepareAll(conn, asSent);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        for (reports::PeriodReport r : {reports::PeriodReport::Workers, reports::PeriodReport::Products,
                                        reports::PeriodReport::WorkerDetail, reports::PeriodReport::ProductDetail}) {
            const reports::Document d = reports::buildPeriodReport(conn, r, {QDate(2024, 3, 1), QDate(2024, 4, 1), 0});
            reports::RecordingCanvas c;
            reports::replay(d, c);
            QStringList printed;
            for (int p = 1; p <= c.pages(); ++p)
                printed << c.pageLines(p);
            // Every worker (or group) of the shop is printed.
            for (const QString& name : kNames)
                QVERIFY2(printed.filter(name).size() > 0, qPrintable(name + "\n" + printed.join('\n')));
        }
    }

    // Within one name, the kinds of the price list follow in the same order.
    void priceListKindsOfOneProduct()
    {
        testing::TestDb db;
        fillShop(db);
        db::Query q(&db.conn());
        q.setSql(sql::prices::kOper);
        q.open();
        QStringList kinds;
        for (int r = 0; r < q.recordCount(); ++r)
            if (q.value(r, "marka").toString() == "абв")
                kinds << q.value(r, "vid").toString();
        QCOMPARE(kinds, kRussianOrder);
    }
};

PW_TEST_MAIN(RussianOrderTest)
#include "russian_order_test.moc"
