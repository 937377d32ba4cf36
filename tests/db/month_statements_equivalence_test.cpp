#include "domain/statements/grouped_timesheet_sql.h"
#include "domain/statements/report_sql.h"
#include "domain/statements/timesheet_sql.h"
#include "support/month_statements_reference.h"
#include "support/test_db.h"
#include "support/test_main.h"

#include "data/query.h"

#include <QCoreApplication>
#include <QProcess>
#include <map>

// The monthly windows', reports' and exports' statements read the month once
// and join; the texts they replace (kept in support/) ran a subquery per
// worker or per row.  On the generated shop, with an earlier month in the
// tables, both must give the same rows, value for value, in the same order.  Where
// the first text's order leaves rows of one key (workers of one name, the
// lines of one worker) in no particular order, the new one fixes an order, so
// the rows of one key are compared as a set.
class MonthStatementsEquivalenceTest : public QObject {
    Q_OBJECT

    QString m_name;
    std::unique_ptr<db::Connection> m_conn;

    struct Case {
        const char* name;
        QString reference;
        QString current;
        QStringList orderKey; // the columns the first text orders by
    };

    static std::vector<Case> cases()
    {
        const QStringList fio{QStringLiteral("fio")};
        const QStringList groupFio{QStringLiteral("s_nom"), QStringLiteral("id_nom"), QStringLiteral("fio"),
                                   QStringLiteral("id"), QStringLiteral("i_night")};
        return {
            {"H_Tabel0", reference::kH_Tabel0, sql::timesheets::kH_Tabel0, fio},
            {"H_Tabel7777", reference::hTabelKind(7777), sql::timesheets::kH_Tabel7777, fio},
            {"H_Tabel7778", reference::hTabelKind(7778), sql::timesheets::kH_Tabel7778, fio},
            {"H_Tabel_all", reference::kH_Tabel_all, sql::timesheets::kH_Tabel_all, fio},
            {"H_Tabel_7777 by groups", reference::hTabelNomKind(7777), sql::grouped::kH_Tabel_7777, groupFio},
            {"H_Tabel_7778 by groups", reference::hTabelNomKind(7778), sql::grouped::kH_Tabel_7778, groupFio},
            {"report by workers", reference::kT_Report_Workers, sql::reports::kT_Report_Workers,
             {QStringLiteral("fio"), QStringLiteral("nom")}},
            {"detailed report by workers", reference::kW_Report, sql::reports::kW_Report,
             {QStringLiteral("fio"), QStringLiteral("marka"), QStringLiteral("vid"), QStringLiteral("naimen")}},
        };
    }

    struct Rows {
        QStringList columns;
        std::vector<QStringList> rows;
    };

    Rows run(const QString& text, int month, int year)
    {
        db::Query q(m_conn.get());
        q.setSql(text);
        for (const QString& n : q.paramNames())
            q.setParam(n, reference::monthParam(n, month, year));
        q.open();
        Rows r;
        r.columns = q.fieldNames();
        for (int row = 0; row < q.recordCount(); ++row) {
            QStringList values;
            for (int c = 0; c < r.columns.size(); ++c) {
                const db::Value v = q.value(row, c);
                values << (v.isNull() ? QStringLiteral("<null>") : QString::fromUtf8(v.raw()));
            }
            r.rows.push_back(values);
        }
        return r;
    }

    // Runs of rows with one order key: the keys in order, each with its rows sorted.
    static std::vector<std::pair<QStringList, std::vector<QStringList>>> runs(const Rows& r, const QStringList& key)
    {
        std::vector<int> cols;
        for (const QString& k : key)
            cols.push_back(int(r.columns.indexOf(k)));
        std::vector<std::pair<QStringList, std::vector<QStringList>>> out;
        for (const QStringList& row : r.rows) {
            QStringList k;
            for (int c : cols)
                k << row.at(c);
            if (out.empty() || out.back().first != k)
                out.push_back({k, {}});
            out.back().second.push_back(row);
        }
        for (auto& run : out)
            std::sort(run.second.begin(), run.second.end());
        return out;
    }

    qlonglong count(const QString& sql)
    {
        return m_conn->exec(sql).value(0, 0).toString().toLongLong();
    }

private slots:
    void initTestCase()
    {
        m_name = QStringLiteral("t_month_equiv_%1").arg(QCoreApplication::applicationPid());
        QProcess load;
        load.setProcessChannelMode(QProcess::MergedChannels);
        load.start(QStringLiteral(PW_SOURCE_DIR "/scripts/load_large_shop.sh"),
                   {QStringLiteral("--workers"), QStringLiteral("400"), QStringLiteral("--history"), QStringLiteral("1"),
                    testing::TestDb::server(), m_name, QStringLiteral("2024-03")});
        QVERIFY(load.waitForFinished(300000));
        QVERIFY2(load.exitCode() == 0, load.readAll().constData());
        m_conn = std::make_unique<db::Connection>();
        m_conn->openConninfo(testing::TestDb::adminConninfo(m_name));
        m_conn->exec(QStringLiteral("SET datestyle = 'ISO, DMY'"));

        // A few lines the generator does not make: a piecework and an
        // average-piecework line of workers without log or work records in
        // the month, an enterprise duplicate of a worker (same name, his id as
        // code), and a position on a product that is in no group.
        m_conn->exec(QStringLiteral(
            "insert into accounts_dep.h_tabel (w_id, month, year, smena, i_type, d3) "
            "select id, 3, 2024, 2, 0, 5 from accounts_dep.person where s_staffpos_hl = 'Кладовщик' order by id limit 1"));
        m_conn->exec(QStringLiteral(
            "insert into accounts_dep.h_tabel (w_id, month, year, smena, i_type, i_night, id_nom, d4) "
            "select p.id, 3, 2024, 0, 7778, 1, (select min(id) from cmn_classifier.item where id_level = 2), 7 "
            "from accounts_dep.person p where s_staffpos_hl = 'Кладовщик' order by id offset 1 limit 1"));
        m_conn->exec(QStringLiteral(
            "insert into cmn_contractor.person (s_code, s_caption) "
            "select id::text || ' ', fio from accounts_dep.person where s_staffpos_hl = 'Рабочий' order by id offset 7 limit 1"));
        m_conn->exec(QStringLiteral(
            "insert into cmn_gds_and_srv.gds_and_srv (s_caption, s_description, id_msm_bs, massa, id_class_item) "
            "values ('Изделие без группы', '', 6, 1.5, null)"));
        m_conn->exec(QStringLiteral(
            "insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, ok) "
            "select s.w_id, g.id, s.o_id, 3.25, 40, 1, s.data, s.smena, 0, 2, 'no' "
            "from accounts_dep.smena s, cmn_gds_and_srv.gds_and_srv g "
            "where g.s_caption = 'Изделие без группы' and s.data = '2024-03-12' order by s.id limit 3"));
        m_conn->exec(QStringLiteral("analyze"));

        // The shop holds what the comparison is about.
        QVERIFY(count(QStringLiteral("select count(*) from (select fio from accounts_dep.person group by fio "
                                     "having count(*) > 1) n")) > 0);
        QVERIFY(count(QStringLiteral("select count(*) from cmn_contractor.person where s_code !~ '^[0-9]+$' "
                                     "or s_code is null")) > 0);
        QVERIFY(count(QStringLiteral("select count(*) from accounts_dep.fatigue where i_night = 1 and d_date >= '2024-03-01' "
                                     "and d_date < '2024-04-01'")) > 0);
        QVERIFY(count(QStringLiteral("select count(*) from accounts_dep.fatigue where extract(isodow from d_date) = 6 "
                                     "and d_date >= '2024-03-01' and d_date < '2024-04-01'")) > 0);
        QVERIFY(count(QStringLiteral("select count(*) from accounts_dep.vid_oper v where not exists "
                                     "(select 1 from accounts_dep.oper o where o.vid = v.id)")) > 0);
        QVERIFY(count(QStringLiteral("select count(*) from accounts_dep.smena where data < '2024-03-01'")) > 0);
    }

    void cleanupTestCase()
    {
        m_conn.reset();
        if (m_name.isEmpty())
            return;
        db::Connection admin;
        admin.openConninfo(testing::TestDb::adminConninfo(QStringLiteral("postgres")));
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_name));
    }

    void sameRows_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("month");
        const auto all = cases();
        // March, with February's log and lines before it in the tables.
        for (int i = 0; i < int(all.size()); ++i)
            QTest::newRow(all[i].name) << i << 3;
    }

    void sameRows()
    {
        QFETCH(int, index);
        QFETCH(int, month);
        const Case c = cases().at(index);
        const Rows before = run(c.reference, month, 2024);
        const Rows after = run(c.current, month, 2024);
        QCOMPARE(after.columns, before.columns);
        QVERIFY2(!before.rows.empty(), "the shop gives the statement no rows");
        QCOMPARE(after.rows.size(), before.rows.size());
        const auto b = runs(before, c.orderKey), a = runs(after, c.orderKey);
        QCOMPARE(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            QCOMPARE(a[i].first, b[i].first);
            for (size_t r = 0; r < b[i].second.size() && r < a[i].second.size(); ++r)
                QCOMPARE(a[i].second[r].join(QLatin1Char('|')), b[i].second[r].join(QLatin1Char('|')));
            QCOMPARE(a[i].second.size(), b[i].second.size());
        }
    }
};

PW_TEST_MAIN(MonthStatementsEquivalenceTest)
#include "month_statements_equivalence_test.moc"
