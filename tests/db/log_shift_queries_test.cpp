/*
 * Tests the four shift statements of the daily log, sql::startup::smenaStatement(1) to (4),
 * against a small shop of their own. Each test fills the shop with fillShop and adds
 * accounts_dep.smena rows with addRow. It then opens a statement through db::Query with the
 * parameters data and ok and checks the ids listed, the worker's name, the row order and the field
 * set. The ok parameter is always "ta", which hides rows carrying that mark.
 */
#include "data/query.h"
#include "domain/statements/startup_sql.h"
#include "support/test_db.h"
#include "support/test_main.h"

#include <QDate>

// The four shift queries of the daily log against a small shop of their own:
// which rows they list, how the worker is found, and their order.
class LogShiftQueriesTest : public QObject {
    Q_OBJECT

    static QDate day() { return QDate(2024, 3, 13); }

    // Two kinds, two products, four priced operations; workers found by id
    // (no code) and by code only.
    static void fillShop(testing::TestDb& db)
    {
        // Fixed ids let the operation rows name their kind and product directly.
        db.exec("insert into accounts_dep.vid_oper (id, vid) values (100, 'Резка'), (101, 'Гибка')");
        db.exec("insert into cmn_gds_and_srv.gds_and_srv (id, s_caption) values (500, 'Б-изделие'), (501, 'А-изделие')");
        // Operation 302 has naimen 1, the blanks stage; the others have naimen 0. Operation 303 is
        // the only one on product 501.
        db.exec("insert into accounts_dep.oper (id, vid, naimen, i_id) values "
                "(300, 100, 0, 500), (301, 101, 0, 500), (302, 100, 1, 500), (303, 100, 0, 501)");
        // 881 and 882 are found by id. 20001 has code '777', so a row with w_id 777 finds it by
        // code.
        db.exec("insert into cmn_contractor.person (id, s_code, s_caption) values "
                "(881, null, 'Аникин А.А.'), (882, null, 'Борисов Б.Б.'), (20001, '777', 'Яковлев Я.Я.')");
    }

    static void addRow(testing::TestDb& db, int id, int shift, int worker, int oper, int color, const QVariant& mark,
                       const QDate& d = day())
    {
        // The product comes from the operation, so i_id always matches o_id. cena 1.005, kol_vo 3
        // and brak 1 give a known summa.
        db.exec("insert into accounts_dep.smena (id, w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, "
                "\"time\", ok) values (:id, :w, (select i_id from accounts_dep.oper where id = :o), :o, 1.005, 3, 1, "
                ":d, :s, :c, 8, :ok)",
                {{"id", id}, {"w", worker}, {"d", d}, {"s", shift}, {"c", color}, {"ok", mark}, {"o", oper}});
    }

    static QList<int> listedIds(testing::TestDb& db, int shift, const QDate& d = day())
    {
        db::Query q(&db.conn());
        q.setSql(sql::startup::smenaStatement(shift));
        q.setParam("DATA", d); // names are looked up without regard to case
        // Rows whose mark equals this value are left out of the list.
        q.setParam("ok", "ta");
        q.open();
        QList<int> ids;
        for (q.first(); !q.eof(); q.next())
            ids << q.field("id").toInt();
        return ids;
    }

private slots:
    void hiddenAndEmptyMarksNeverListed_data()
    {
        QTest::addColumn<int>("shift");
        for (int s = 1; s <= 4; ++s)
            QTest::newRow(qPrintable(QString("shift %1").arg(s))) << s;
    }
    void hiddenAndEmptyMarksNeverListed()
    {
        QFETCH(int, shift);
        testing::TestDb db;
        fillShop(db);
        // Rows 1 to 3 are listed. Row 4 carries the hidden mark "ta", row 5 a NULL mark, row 6
        // another shift (for example shift 4 gives 1), and row 7 another day.
        addRow(db, 1, shift, 881, 300, 0, "no");
        addRow(db, 2, shift, 881, 301, 0, "ok");
        addRow(db, 3, shift, 881, 302, 0, QString::fromUtf8("да"));
        addRow(db, 4, shift, 881, 303, 0, "ta");
        addRow(db, 5, shift, 882, 300, 0, QVariant()); // NULL mark
        addRow(db, 6, shift % 4 + 1, 881, 300, 0, "no"); // another shift
        addRow(db, 7, shift, 881, 300, 0, "no", day().addDays(1)); // another day
        QList<int> ids = listedIds(db, shift);
        // The ids are sorted because this test checks only which rows are listed, not their order.
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, (QList<int>{1, 2, 3}));
    }

    void workerFoundByIdOrByCode()
    {
        testing::TestDb db;
        fillShop(db);
        addRow(db, 1, 4, 882, 300, 0, "no"); // person.id = w_id
        addRow(db, 2, 4, 777, 300, 0, "no"); // no person 777; the code '777' matches
        db::Query q(&db.conn());
        q.setSql(sql::startup::smenaStatement(4));
        q.setParam("data", day());
        q.setParam("ok", "ta");
        q.open();
        // Rows come ordered by name: Борисов before Яковлев.
        QCOMPARE(q.recordCount(), 2);
        QCOMPARE(q.field("fio").toString(), QString::fromUtf8("Борисов Б.Б."));
        QCOMPARE(q.field("id").toInt(), 1);
        q.next();
        QCOMPARE(q.field("fio").toString(), QString::fromUtf8("Яковлев Я.Я."));
        QCOMPARE(q.field("id").toInt(), 2);
        // a worker kept in the log's own table is found through the enterprise person it mirrors
        db.exec("insert into accounts_dep.person (id, fio) values (890, 'Власов В.В.')");
        addRow(db, 3, 4, 890, 300, 0, "no");
        // Власов sorts between Борисов and Яковлев, so row 3 is listed second.
        QCOMPARE(listedIds(db, 4), (QList<int>{1, 3, 2}));
    }

    void shiftOneOrderedByWorkerMarkKindStageColour()
    {
        testing::TestDb db;
        fillShop(db);
        addRow(db, 1, 1, 882, 300, 0, "no");  // Борисов
        addRow(db, 2, 1, 881, 302, 0, "no");  // Аникин, Б-изделие, Резка, blanks
        addRow(db, 3, 1, 881, 300, 5, "no");  // Аникин, Б-изделие, Резка, finished, colour 5
        addRow(db, 4, 1, 881, 301, 0, "no");  // Аникин, Б-изделие, Гибка
        addRow(db, 5, 1, 881, 300, 1, "no");  // Аникин, Б-изделие, Резка, finished, primer
        addRow(db, 6, 1, 881, 303, 9, "no");  // Аникин, А-изделие
        // Аникин comes before Борисов. Within Аникин, А-изделие (6) comes first. Then, within
        // Б-изделие, Гибка (4) comes before Резка. Within Резка, finished rows come before blanks
        // (2), and colour 1 (5) comes before colour 5 (3).
        QCOMPARE(listedIds(db, 1), (QList<int>{6, 4, 5, 3, 2, 1}));
    }

    void otherShiftsOrderedByWorker_data()
    {
        QTest::addColumn<int>("shift");
        for (int s = 2; s <= 4; ++s)
            QTest::newRow(qPrintable(QString("shift %1").arg(s))) << s;
    }
    void otherShiftsOrderedByWorker()
    {
        QFETCH(int, shift);
        testing::TestDb db;
        fillShop(db);
        addRow(db, 1, shift, 777, 300, 0, "no"); // Яковлев
        addRow(db, 2, shift, 882, 300, 0, "no"); // Борисов
        addRow(db, 3, shift, 881, 300, 0, "no"); // Аникин
        // All three rows share one operation, so only the name decides the order: Аникин, Борисов,
        // Яковлев.
        QCOMPARE(listedIds(db, shift), (QList<int>{3, 2, 1}));
    }

    void fieldsOfEveryShift()
    {
        testing::TestDb db;
        fillShop(db);
        QStringList first;
        for (int s = 1; s <= 4; ++s) {
            // Each shift gets its own row, 11 to 14, so each statement must list exactly one row.
            addRow(db, 10 + s, s, 881, 302, 1, "no");
            db::Query q(&db.conn());
            q.setSql(sql::startup::smenaStatement(s));
            q.setParam("data", day());
            q.setParam("ok", "ta");
            q.open();
            QCOMPARE(q.recordCount(), 1);
            QStringList names = q.fieldNames();
            names.sort();
            if (s == 1)
                first = names;
            // Every shift's statement gives the same sorted field names as shift 1.
            QCOMPARE(names, first);
            QCOMPARE(q.field("nmn").toString(), QString::fromUtf8("Заготовки"));
            QCOMPARE(q.field("marka").toString(), QString::fromUtf8("Б-изделие"));
            QCOMPARE(q.field("vid").toString(), QString::fromUtf8("Резка"));
            QCOMPARE(q.field("kol_vo").toInt(), 3);
            QCOMPARE(q.field("summa").toDouble(), 2.01); // (3 - 1) * 1.005 rounded to cents
            QCOMPARE(q.field("smena").toInt(), s);
        }
        // Every one of these fields must be among the field names that all four statements share.
        for (const char* f : {"id", "data", "smena", "i_id", "o_id", "w_id", "cena", "fio", "marka", "vid", "nmn",
                              "naimen", "brak", "kol_vo", "summa", "prize", "color", "time", "ok", "vvod", "id_doc",
                              "id_doc_item", "f_gds_qty_use", "id_gds_use", "id_cons_use"})
            QVERIFY2(first.contains(QString::fromLatin1(f)), f);
    }
};

PW_TEST_MAIN(LogShiftQueriesTest)
#include "log_shift_queries_test.moc"
