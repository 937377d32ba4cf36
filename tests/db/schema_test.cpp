#include "data/query.h"
#include "domain/statements/startup_sql.h"
#include "support/test_db.h"
#include "support/test_main.h"

#include <QDate>
#include <tuple>

// What the statements take for granted about the database: column defaults of
// the timesheet lines, the reserved rows and the keys handed out after them.
class SchemaTest : public QObject {
    Q_OBJECT
private slots:
    // A piecework line inserted without i_type is a piecework line (0); an
    // hour-paid line inserted without smena has smena 0, so the piecework
    // rebuild (smena>0) leaves it and the hour-paid rebuild (smena=0) takes it.
    void timesheetLineDefaults()
    {
        testing::TestDb db;
        db.exec("insert into accounts_dep.h_tabel (smena, w_id, month, year, d5) values (2, 10001, 3, 2024, 8)");
        db.exec("insert into accounts_dep.h_tabel (w_id, month, year, i_type, i_night, id_nom, d5) "
                "values (10001, 3, 2024, 7777, 0, 10, 4)");
        QCOMPARE(db.scalar("select i_type from accounts_dep.h_tabel where smena = 2"), QString("0"));
        QCOMPARE(db.scalar("select smena from accounts_dep.h_tabel where i_type = 7777"), QString("0"));

        db.exec("delete from accounts_dep.h_tabel where smena>0 and month=3 and year=2024");
        QCOMPARE(db.count("select count(*) from accounts_dep.h_tabel where i_type = 7777"), 1);
        db.exec("delete from accounts_dep.h_tabel where smena=0 and month=3 and year=2024");
        QCOMPARE(db.count("select count(*) from accounts_dep.h_tabel"), 0);
    }

    // The helper row (7779) and the painting operator's row (7780) find every
    // reference row the daily log joins them with; no reserved row can go.
    void reservedRows()
    {
        testing::TestDb db;
        const int worker = db.scalar("insert into accounts_dep.person (fio) values ('Гусев Р.А.') returning id").toInt();
        const QDate day(2024, 3, 13);
        for (const auto& [o, i, color] : {std::tuple{7779, 7777, 0}, std::tuple{7780, 7780, 7780}})
            db.exec("insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, \"time\", ok) "
                    "values (:w, :i, :o, 100, 1, 0, :d, 1, :c, 4, 'no')",
                    {{"w", worker}, {"i", i}, {"o", o}, {"d", day}, {"c", color}});
        db::Query log(&db.conn());
        log.setSql(sql::startup::smenaStatement(1));
        log.setParam("data", day);
        log.setParam("ok", "ta");
        log.open();
        QCOMPARE(log.recordCount(), 2);
        for (log.first(); !log.eof(); log.next())
            QCOMPARE(log.field("fio").toString(), QString::fromUtf8("Гусев Р.А."));

        for (const char* table : {"accounts_dep.vid_oper", "accounts_dep.oper", "cmn_gds_and_srv.gds_and_srv"}) {
            for (int id = 7777; id <= 7780; ++id) {
                bool refused = false;
                try {
                    db.exec(QStringLiteral("delete from %1 where id = :id").arg(table), {{"id", id}});
                } catch (const db::DbError&) {
                    refused = true;
                }
                QVERIFY2(refused, qPrintable(QStringLiteral("%1 %2").arg(table).arg(id)));
            }
        }
        QCOMPARE(db.count("select count(*) from accounts_dep.izdel where id between 7777 and 7780"), 4);
    }

    // Keys the database hands out never meet the reserved ids.
    void newKeysAboveReservedIds()
    {
        testing::TestDb db;
        const QStringList inserts = {
            "insert into accounts_dep.vid_oper (vid) values ('Резка') returning id",
            "insert into accounts_dep.oper (vid, naimen, i_id) values (7777, 0, 7777) returning id",
            "insert into accounts_dep.norm (o_id, norma, price) values (7777, 1, 1) returning id",
            "insert into cmn_gds_and_srv.gds_and_srv (s_caption) values ('Балка') returning id",
            "insert into cmn_classifier.item (s_caption, b_excluded) values ('Балки', 0) returning id",
            "insert into accounts_dep.person (fio) values ('Иванов А.П.') returning id",
            "insert into accounts_dep.smena (w_id, data, smena, ok) values (1, current_date, 1, 'no') returning id",
            "insert into accounts_dep.fatigue (id_p, id_o) values (1, 7777) returning id",
            "insert into accounts_dep.h_tabel (w_id, month, year) values (1, 1, 2024) returning id",
            "insert into accounts_dep.person_temp (id_smena, id_person) values (1, 1) returning id",
            "insert into accounts_dep.painting_temp (id_p) values (1) returning id",
        };
        for (const QString& sql : inserts)
            QVERIFY2(db.scalar(sql).toLongLong() > 7780, qPrintable(sql));
    }

    // A worker added or renamed through accounts_dep.person is the enterprise
    // person of the same id, named alike, with his id as code; deleting the
    // worker keeps that person so his old rows stay listed.
    void workerKeptInStepWithEnterprisePerson()
    {
        testing::TestDb db;
        const int id = db.scalar("insert into accounts_dep.person (fio, s_staffpos_hl) values (:f, 'Маляр') returning id",
                                 {{"f", QString::fromUtf8("Д'Артаньян Ш.")}}).toInt();
        const auto enterprise = [&] {
            return db.scalar("select s_caption || '|' || s_code from cmn_contractor.person where id = :id", {{"id", id}});
        };
        QCOMPARE(enterprise(), QString::fromUtf8("Д'Артаньян Ш.|%1").arg(id));

        db.exec("UPDATE accounts_dep.person SET fio='Портос И.', s_staffpos_hl='Сварщик' where accounts_dep.person.id=:id",
                {{"id", id}});
        QCOMPARE(enterprise(), QString::fromUtf8("Портос И.|%1").arg(id));
        // the join on the code finds him as the join on the id does
        QCOMPARE(db.count("select count(*) from cmn_contractor.person where s_code::integer = :id "
                          "and s_code::t_id = :id and s_code::t_integer = :id", {{"id", id}}), 1);

        db.exec("delete from accounts_dep.person where id = :id", {{"id", id}});
        QCOMPARE(enterprise(), QString::fromUtf8("Портос И.|%1").arg(id));
    }

    // Other programs of the enterprise may code a person as they like; the
    // statements' joins read a code as a number only when it is one.
    void enterpriseCodeOfAnyForm_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("number"); // what the joins compare; empty: matches no worker
        QTest::newRow("digits") << "10042" << "10042";
        QTest::newRow("blanks and sign around") << " +017\t" << "17";
        QTest::newRow("negative") << "-5" << "-5";
        QTest::newRow("beyond integer") << "2147483648" << "2147483648";
        QTest::newRow("fraction") << "1.5" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blank inside") << "12 34" << "";
        QTest::newRow("letters") << "A-17" << "";
        QTest::newRow("a letter the pattern escapes name") << "v17" << "";
    }
    void enterpriseCodeOfAnyForm()
    {
        QFETCH(QString, code);
        QFETCH(QString, number);
        testing::TestDb db;
        const QString id = db.scalar("insert into cmn_contractor.person (s_code, s_caption) values (:c, 'Лаптев И.С.') "
                                     "returning id", {{"c", code}});
        const QString read = "select " PW_SQL_PERSON_CODE_NUMBER " from cmn_contractor.person person where id = :id";
        QCOMPARE(db.scalar(read, {{"id", id}}), number);
        // the same on a server that still reads backslashes in plain strings
        db.exec("set standard_conforming_strings = off");
        QCOMPARE(db.scalar(read, {{"id", id}}), number);
    }

    // The payroll views: hour-paid pay (hours x price) and piecework pay
    // (good pieces x price) per worker, group and day.
    void payViewsSumPerWorkerGroupAndDay()
    {
        testing::TestDb db;
        const QString group = db.scalar("insert into cmn_classifier.item (s_caption, b_excluded) values ('Балки', 0) returning id");
        QCOMPARE(db.scalar("select id_level from cmn_classifier.item where id = :g", {{"g", group}}), QString("2"));
        const QString product = db.scalar(
            "INSERT INTO cmn_gds_and_srv.gds_and_srv(s_caption, s_description, id_msm_bs, massa, id_class_item)"
            "VALUES('Балка Б-1', '', 6, 1.5, :g) returning id", {{"g", group}});
        QCOMPARE(db.scalar("select nom || '|' || id_nom || '|' || id_class_item || '|' || massa from accounts_dep.izdel where id = :i",
                           {{"i", product}}),
                 QString::fromUtf8("Балки|%1|%1|1.500000").arg(group));
        const QString worker = db.scalar("insert into accounts_dep.person (fio) values ('Иванов А.П.') returning id");
        const db::Params p{{"w", worker}, {"i", product}, {"g", group}};
        db.exec("insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, \"time\", ok) values "
                "(:w, :i, 7779, 2.5, 10, 2, '01.3.2024', 1, 0, 4, 'no'), (:w, :i, 7779, 1.25, 4, 0, '01.3.2024', 4, 0, 2, 'ok')", p);
        db.exec("INSERT INTO accounts_dep.fatigue(id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price, i_holiday, i_night)"
                "VALUES(:g, 7777 ,:w, '01.3.2024', 3, 2024, 1, 3, 150.5, 0, 0), (:g, 7778 ,:w, '01.3.2024', 3, 2024, 1, 1, 99.25, 0, 1)", p);
        QCOMPARE(db.scalar("select f_sum::numeric(15,2) from accounts_dep.v_nom_s where id_p = :w and id_nom = :g "
                           "and d_date = date '2024-03-01'", p), QString("25.00"));
        QCOMPARE(db.scalar("select f_sum::numeric(15,2) from accounts_dep.v_nom_f where id_p = :w and id_nom = :g "
                           "and d_date = date '2024-03-01'", p), QString("550.75"));
    }
};

PW_TEST_MAIN(SchemaTest)
#include "schema_test.moc"
