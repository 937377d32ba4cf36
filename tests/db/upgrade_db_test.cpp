#include "domain/schema/migrations.h"
#include "support/batch_runner.h"
#include "support/test_db.h"
#include "support/test_main.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

// Bringing an enterprise database that already exists up to the version of
// this build: piecework-batch DATABASE SERVER upgrade-db [--check] on a
// database built the way the enterprise runs it (migration 000 only, no
// version table) and filled with its data.
namespace {

QString pgDumpProgram()
{
    QStringList dirs = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(dirs.begin(), dirs.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    return dirs.isEmpty() ? QStringLiteral("pg_dump")
                          : QStringLiteral("/usr/lib/postgresql/%1/bin/pg_dump").arg(dirs.last());
}

// pg_dump of a database without the per-run key of its \restrict lines; with
// schemaOnly also without comments, blank lines and session settings, so that
// two databases built in different ways compare line by line.
QString dump(const QString& database, bool schemaOnly)
{
    QStringList args = {QStringLiteral("-h"), testing::TestDb::server(), QStringLiteral("-p"), QStringLiteral("5432"),
                        QStringLiteral("-U"), QStringLiteral("sys"), QStringLiteral("--no-password"), database};
    if (schemaOnly)
        args.prepend(QStringLiteral("--schema-only"));
    QProcess p;
    p.start(pgDumpProgram(), args);
    p.waitForFinished(120000);
    if (p.exitCode() != 0)
        qFatal("pg_dump failed: %s", p.readAllStandardError().constData());
    QStringList kept;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("\\restrict")) || line.startsWith(QLatin1String("\\unrestrict")))
            continue;
        if (schemaOnly
            && (line.trimmed().isEmpty() || line.startsWith(QLatin1String("--")) || line.startsWith(QLatin1String("SET "))
                || line.startsWith(QLatin1String("SELECT pg_catalog.set_config"))))
            continue;
        kept << line;
    }
    return kept.join(QLatin1Char('\n'));
}

// The first line where two dumps part, for a readable failure.
QString firstDifference(const QString& a, const QString& b)
{
    const QStringList la = a.split(QLatin1Char('\n')), lb = b.split(QLatin1Char('\n'));
    for (int i = 0; i < std::max(la.size(), lb.size()); ++i)
        if (la.value(i) != lb.value(i))
            return QStringLiteral("line %1:\n  < %2\n  > %3").arg(i + 1).arg(la.value(i), lb.value(i));
    return {};
}

// A database as the enterprise runs it: migration 000 and nothing else, its
// goods numbered from 5001 (below the reserved ids), with a few months of work.
std::unique_ptr<testing::TestDb> enterpriseDatabase()
{
    auto db = std::make_unique<testing::TestDb>(testing::TestDb::Kind::Empty);
    db->exec("set client_min_messages = warning");
    db->conn().execScript(schema::migrations().first().sql);
    db->conn().execScript(QStringLiteral(R"(
        select setval('cmn_gds_and_srv.gds_and_srv_id_seq', 5000);
        insert into cmn_classifier.item (id, s_caption, b_excluded) values (20, 'Балки', 0), (21, 'Плиты', 1);
        insert into cmn_gds_and_srv.gds_and_srv (s_caption, id_msm_bs, massa, id_class_item)
            values ('Балка Б-1', 6, 1.5, 20), ('Плита П-2', 6, 2, 21), ('Балка Б-3', 6, 1, 20);
        insert into accounts_dep.vid_oper (id, vid) values (101, 'Резка'), (102, 'Сварка'), (103, 'ПОКРАСКА красная');
        insert into accounts_dep.oper (id, vid, naimen, i_id) values (201, 101, 0, 5001), (202, 102, 1, 5002);
        insert into accounts_dep.norm (o_id, norma, price) values (201, 10, 12.5), (202, 5, 30);
        insert into accounts_dep.person (id, fio, s_staffpos_hl) values (301, 'Иванов А.П.', 'Сварщик'), (302, 'Петров Б.В.', '');
        insert into cmn_contractor.person (s_code, s_caption) values ('A-17', 'Подрядчик');
        insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, ok)
            values (301, 5001, 201, 12.5, 40, 2, '2024-03-13', 1, 'ok'), (302, 5002, 202, 30, 7, 0, '2024-03-14', 2, 'no');
        insert into accounts_dep.fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, cnt, price)
            values (20, 7777, 301, '2024-03-15', 3, 2024, 8, 150);
        insert into accounts_dep.h_tabel (w_id, month, year, smena, d13) values (301, 3, 2024, 1, 8);
        update accounts_dep.ver set d = 20240301, t = 3600;
    )"));
    return db;
}

int versionOf(testing::TestDb& db)
{
    return schema::databaseVersion(db.conn());
}

testing::BatchRun upgradeDb(testing::TestDb& db, const QStringList& extra = {})
{
    return testing::runBatch(QStringList {db.name(), testing::TestDb::server(), QStringLiteral("upgrade-db")} + extra);
}

} // namespace

class UpgradeDbTest : public QObject {
    Q_OBJECT
private slots:
    // 000 + data + every migration gives the catalog a new database gets from
    // schema.sql; the data is all there; a second upgrade changes nothing.
    void oldDatabaseUpgradedLikeANewOne()
    {
        auto old = enterpriseDatabase();
        QCOMPARE(versionOf(*old), -1);
        const qlonglong logRows = old->count("select count(*) from accounts_dep.smena");
        // the month-end commands wait for the upgrade
        const testing::BatchRun refused =
            testing::runBatch({old->name(), testing::TestDb::server(), "check", "2024-03"});
        QCOMPARE(refused.code, 3);
        QVERIFY2(refused.err.contains(QString::fromUtf8("требует обновления до версии %1 (сейчас без версии)")
                                          .arg(schema::requiredVersion())),
                 qPrintable(refused.err));

        const testing::BatchRun run = upgradeDb(*old);
        QVERIFY2(run.code == 0, qPrintable(run.out + run.err));
        QCOMPARE(versionOf(*old), schema::requiredVersion());
        for (const schema::Migration& m : schema::migrations())
            QVERIFY2(run.out.contains(m.name), qPrintable(run.out));

        testing::TestDb fresh(testing::TestDb::Kind::Schema);
        const QString upgraded = dump(old->name(), true);
        const QString created = dump(fresh.name(), true);
        QVERIFY(created.contains("CREATE TABLE accounts_dep.smena") && created.contains("CREATE TRIGGER keep_reserved"));
        QVERIFY2(upgraded == created, qPrintable(firstDifference(upgraded, created)));

        // the enterprise's rows kept, the reserved rows added, new goods above them
        QCOMPARE(old->count("select count(*) from accounts_dep.smena"), logRows);
        QCOMPARE(old->scalar("select marka from accounts_dep.izdel where id = 5001"), QString::fromUtf8("Балка Б-1"));
        QCOMPARE(old->count("select count(*) from accounts_dep.izdel where id between 7777 and 7780"), 4);
        QCOMPARE(old->count("select count(*) from accounts_dep.oper where id between 7777 and 7780"), 4);
        QCOMPARE(old->scalar("select d from accounts_dep.ver"), QString("20240301"));
        QVERIFY(old->count("insert into cmn_gds_and_srv.gds_and_srv (s_caption) values ('Новая') returning id") > 7780);
        old->exec("delete from cmn_gds_and_srv.gds_and_srv where s_caption = 'Новая'");

        // once more: nothing to do, and the whole database stays as it was
        const QString before = dump(old->name(), false);
        const testing::BatchRun again = upgradeDb(*old);
        QVERIFY2(again.code == 0, qPrintable(again.out + again.err));
        QVERIFY2(again.out.contains(QString::fromUtf8("в актуальной версии")), qPrintable(again.out));
        QVERIFY2(!again.out.contains(QString::fromUtf8("Применены")), qPrintable(again.out));
        QCOMPARE(dump(old->name(), false), before);
    }

    // --check lists what would be applied and what blocks it, and leaves the
    // catalog and the data byte for byte as they were.
    void checkChangesNothing_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("clean") << QString() << 0
                               << QStringList {"000_base — будет применена", "006_worker_code_index — будет применена",
                                               "запустите upgrade-db без --check"};
        QTest::newRow("repeated marks and kinds")
            << QString("insert into cmn_gds_and_srv.gds_and_srv (id, s_caption) values (6001, ' балка б-1'); "
                       "insert into accounts_dep.vid_oper (id, vid) values (104, 'РЕЗКА')")
            << 1
            << QStringList {"003_unique_product_marks — не может быть применена",
                            "марка «Балка Б-1» повторяется у товаров с кодами 5001, 6001",
                            "вид операции «Резка» повторяется с кодами 101, 104"};
        QTest::newRow("half upgraded") << QString("__upgrade_to_2") << 0
                                       << QStringList {"Версия базы данных: 2", "003_unique_product_marks — будет применена"};
    }
    void checkChangesNothing()
    {
        QFETCH(QString, setup);
        QFETCH(int, code);
        QFETCH(QStringList, listed);
        auto db = enterpriseDatabase();
        if (setup == QLatin1String("__upgrade_to_2")) {
            db->conn().execScript(schema::versionTableSql());
            for (int v = 0; v <= 2; ++v) {
                db->conn().execScript(schema::migrations().at(v).sql);
                db->exec("insert into accounts_dep.schema_version (version, name) values (:v, :n)",
                         {{"v", v}, {"n", schema::migrations().at(v).name}});
            }
        } else if (!setup.isEmpty()) {
            db->conn().execScript(setup);
        }
        const QString catalog = dump(db->name(), true);
        const QString everything = dump(db->name(), false);
        const testing::BatchRun run = upgradeDb(*db, {"--check"});
        QVERIFY2(run.code == code, qPrintable(run.out + run.err));
        for (const QString& line : listed)
            QVERIFY2(run.out.contains(line), qPrintable(line + "\n---\n" + run.out));
        QCOMPARE(dump(db->name(), true), catalog);
        QCOMPARE(dump(db->name(), false), everything);
    }

    // Repeated marks keep the unique index off: the migration applies nothing,
    // the ones before it stay, the ones after it wait; once the marks are put
    // right the next run finishes.
    void repeatedMarksBlockTheirMigration()
    {
        auto db = enterpriseDatabase();
        db->exec("insert into cmn_gds_and_srv.gds_and_srv (id, s_caption) values (6001, 'БАЛКА Б-1 '), (6002, 'Плита П-2')");
        const testing::BatchRun run = upgradeDb(*db);
        QVERIFY2(run.code == 1, qPrintable(run.out + run.err));
        QVERIFY2(run.out.contains(QString::fromUtf8("марка «Балка Б-1» повторяется у товаров с кодами 5001, 6001")),
                 qPrintable(run.out));
        QVERIFY2(run.out.contains(QString::fromUtf8("марка «Плита П-2» повторяется у товаров с кодами 5002, 6002")),
                 qPrintable(run.out));
        QVERIFY2(run.out.contains(QString::fromUtf8("004_unique_operation_kinds — ждёт предыдущих")), qPrintable(run.out));
        QVERIFY2(run.out.contains(QString::fromUtf8("применённые миграции остаются (версия 2)")), qPrintable(run.out));
        QCOMPARE(versionOf(*db), 2);
        QCOMPARE(db->scalar("select string_agg(version::text, ',' order by version) from accounts_dep.schema_version"),
                 QString("0,1,2"));
        QCOMPARE(db->count("select count(*) from pg_class where relname = 'gds_and_srv_caption_upper_idx'"), 0);
        QCOMPARE(db->count("select count(*) from accounts_dep.izdel where id between 7777 and 7780"), 4);

        db->exec("update cmn_gds_and_srv.gds_and_srv set s_caption = s_caption || ' (2)' where id in (6001, 6002)");
        const testing::BatchRun rerun = upgradeDb(*db);
        QVERIFY2(rerun.code == 0, qPrintable(rerun.out + rerun.err));
        QVERIFY2(!rerun.out.contains(QString::fromUtf8("000_base")), qPrintable(rerun.out));
        QCOMPARE(versionOf(*db), schema::requiredVersion());
        QCOMPARE(db->count("select count(*) from pg_class where relname = 'gds_and_srv_caption_upper_idx'"), 1);
    }

    // A migration the server refuses rolls back whole and ends the run with
    // status 3; the migrations before it stay recorded.
    void databaseErrorEndsTheRun()
    {
        auto db = enterpriseDatabase();
        db->conn().execScript("drop table accounts_dep.vid_oper cascade; "
                              "create view accounts_dep.vid_oper as select 1::int as id, 'x'::varchar(128) as vid;");
        const testing::BatchRun run = upgradeDb(*db);
        QVERIFY2(run.code == 3, qPrintable(run.out + run.err));
        QVERIFY2(run.err.contains(QString::fromUtf8("ошибка базы данных")), qPrintable(run.err));
        QCOMPARE(versionOf(*db), 1);
        QCOMPARE(db->count("select count(*) from cmn_gds_and_srv.gds_and_srv where id between 7777 and 7780"), 0);
    }
};

PW_TEST_MAIN(UpgradeDbTest)
#include "upgrade_db_test.moc"
