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
};

PW_TEST_MAIN(SchemaTest)
#include "schema_test.moc"
