/*
 * Checks several core helpers: building the ODBC-style connection string from two optional
 * arguments and mapping it to libpq conninfo, numtext::applyDelim, the build stamp read from date
 * and time texts, and db::translateParams. Each check is a data-driven pair, where the *_data slot
 * fills rows and the slot of the same name reads one with QFETCH and compares. The conninfo test
 * also hands its result to libpq's PQconninfoParse, so the string must be accepted by libpq
 * itself, not only hold the expected pieces.
 */
#include "core/build_stamp.h"
#include "core/numbers.h"
#include "data/connection.h"
#include "data/sql_params.h"
#include "support/test_main.h"

#include <QTest>

class CoreTest : public QObject {
    Q_OBJECT
private slots:
    void connectionString_data()
    {
        QTest::addColumn<QString>("arg1");
        QTest::addColumn<QString>("arg2");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("server");
        QTest::newRow("no arguments") << "" << "" << "kovra_erp" << "localhost";
        // The database argument counts only when a server is also given: on its own it falls back
        // to the default database and localhost.
        QTest::newRow("only argument 1 is ignored") << "other_db" << "" << "kovra_erp" << "localhost";
        QTest::newRow("both arguments") << "shop" << "10.0.0.5" << "shop" << "10.0.0.5";
    }
    void connectionString()
    {
        QFETCH(QString, arg1);
        QFETCH(QString, arg2);
        QFETCH(QString, database);
        QFETCH(QString, server);
        // The literal fixes every driver option and its order, so any change to the composed
        // string must be mirrored here.
        const QString expected =
            "DRIVER={PostgreSQL UNICODE};DATABASE=" + database + ";SERVER=" + server
            + ";PORT=5432;UID=sys;PWD=wexbrum;SSLmode=allow;"
              "ReadOnly=0;Protocol=7.4;FakeOidIndex=0;ShowOidColumn=0;RowVersioning=0;ShowSystemTables=0;Fetch=100;UnknownSizes=0;MaxVarcharSize=255;MaxLongVarcharSize=8190;"
              "Debug=0;CommLog=0;UseDeclareFetch=0;TextAsLongVarchar=1;UnknownsAsLongVarchar=0;BoolsAsChar=1;Parse=0;ExtraSysTablePrefixes=;LFConversion=1;UpdatableCursors=1;"
              "TrueIsMinus1=0;BI=0;ByteaAsLongVarBinary=1;UseServerSidePrepare=1;LowerCaseIdentifier=0;D6=-101;OptionalErrors=0;XaOpt=1";
        QCOMPARE(db::Connection::composeConnectionString(arg1, arg2), expected);
    }

    // The connection string's parameters reach libpq whatever the arguments
    // hold; a socket folder is a host for libpq.
    void conninfoMapping_data()
    {
        QTest::addColumn<QString>("arg1");
        QTest::addColumn<QString>("arg2");
        QTest::addColumn<QString>("dbname");
        QTest::addColumn<QString>("host");
        QTest::newRow("defaults") << "" << "" << "'kovra_erp'" << "'localhost'";
        QTest::newRow("only argument 1") << "shop" << "" << "'kovra_erp'" << "'localhost'";
        // A server beginning with a slash is a socket folder. Its blank must sit inside the quotes
        // so libpq reads "/tmp/my sock" as one value.
        QTest::newRow("socket folder with a blank") << "shop" << "/tmp/my sock" << "'shop'" << "'/tmp/my sock'";
        // Inside single-quoted conninfo values, quote and backslash are escaped with a backslash:
        // o'shop\x becomes 'o\'shop\\x'.
        QTest::newRow("quote and backslash") << "o'shop\\x" << "db.local" << "'o\\'shop\\\\x'" << "'db.local'";
    }
    void conninfoMapping()
    {
        QFETCH(QString, arg1);
        QFETCH(QString, arg2);
        QFETCH(QString, dbname);
        QFETCH(QString, host);
        // The conninfo is built from the composed string, not the raw arguments, so the same
        // defaults apply as in connectionString.
        const QString info = db::Connection::libpqConninfo(db::Connection::composeConnectionString(arg1, arg2));
        QVERIFY2(info.contains("dbname=" + dbname), qPrintable(info));
        QVERIFY2(info.contains("host=" + host), qPrintable(info));
        for (const char* fixed : {"port='5432'", "user='sys'", "password='wexbrum'", "sslmode='allow'"})
            QVERIFY2(info.contains(fixed), qPrintable(info));
        // nothing of the driver options leaks into the libpq parameters
        QVERIFY(!info.contains("DRIVER") && !info.contains("Fetch") && !info.contains("XaOpt"));
        // a dead network is noticed by the socket settings, which libpq knows by these names
        for (const char* network : {"keepalives='1'", "keepalives_idle=", "tcp_user_timeout="})
            QVERIFY2(info.contains(network), qPrintable(info));
        // PQconninfoParse returns null and fills err when libpq cannot parse the string. The
        // parsed options are released with PQconninfoFree.
        char* err = nullptr;
        PQconninfoOption* parsed = PQconninfoParse(info.toUtf8().constData(), &err);
        QVERIFY2(parsed, err ? err : "");
        PQconninfoFree(parsed);
    }

    void applyDelim_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("storedAfter");
        // stored is changed in place: an empty one becomes "." once a comma is replaced, and stays
        // empty when the input has no separator.
        QTest::newRow("empty delim, comma") << "" << "12,5" << "12.5" << ".";
        QTest::newRow("empty delim, no separator") << "" << "12" << "12" << "";
        QTest::newRow("comma delim, point") << "," << "12.5" << "12,5" << ",";
        QTest::newRow("comma delim, integer") << "," << "12" << "12" << ",";
        // Only the first separator found is replaced: "1.2.3" becomes "1,2.3".
        QTest::newRow("only the first separator") << "," << "1.2.3" << "1,2.3" << ",";
        // A comma is looked for before a point: in "1.2,3" the comma is the one replaced, giving
        // "1.2.3" even though a point comes first.
        QTest::newRow("comma found before point") << "." << "1.2,3" << "1.2.3" << ".";
    }
    void applyDelim()
    {
        QFETCH(QString, stored);
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(QString, storedAfter);
        QCOMPARE(numtext::applyDelim(input, stored), output);
        // Verifies the delimiter that applyDelim left in stored, which later calls will use.
        QCOMPARE(stored, storedAfter);
    }

    void buildStamp_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("ymd");
        QTest::addColumn<int>("secs");
        // The date becomes a yyyymmdd integer and the time seconds since midnight: 11*3600 + 25*60
        // + 35 = 41135.
        QTest::newRow("example") << "Jul 28 2024" << "11:25:35" << 20240728 << 41135;
        // A day padded with a blank, as in "Mar  5", still reads as 05.
        QTest::newRow("blank-padded day") << "Mar  5 2025" << "00:00:09" << 20250305 << 9;
        // 23:59:59 gives 86399, the last second of a day.
        QTest::newRow("december, late") << "Dec 31 2026" << "23:59:59" << 20261231 << 86399;
    }
    void buildStamp()
    {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(int, ymd);
        QFETCH(int, secs);
        const BuildStamp s = buildStampFrom(date.toLatin1().constData(), time.toLatin1().constData());
        QCOMPARE(s.date, ymd);
        QCOMPARE(s.time, secs);
    }

    // Only a ":name" outside literals, quoted names and comments is a
    // parameter; the same name in any case is one parameter.
    void namedParameters_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // :Data and :data share $1, so names are folded to lower case. :OK becomes $2. The "::"
        // casts, the quoted literal, the quoted name and both comments are left as they are.
        QTest::newRow("casts, literal, quoted name, comments")
            << "select :Data::date, ':not' , \"a:b\", x::t_id -- :comment\n where a=:data and b = :OK /* :c */"
            << "select $1::date, ':not' , \"a:b\", x::t_id -- :comment\n where a=$1 and b = $2 /* :c */"
            << QStringList{"data", "ok"};
        // A doubled quote stays inside the literal, so :x there is text and :y is the only
        // parameter.
        QTest::newRow("doubled quote inside a literal")
            << "select 'O''Neil :x' || :y" << "select 'O''Neil :x' || $1" << QStringList{"y"};
        QTest::newRow("backslash-escaped quote in an E literal")
            << "select E'it\\'s :x', :y" << "select E'it\\'s :x', $1" << QStringList{"y"};
        // The e ends the identifier "name", so the literal after it is no E literal. Its backslash
        // escapes nothing and the literal closes right after it.
        QTest::newRow("a name ending in e before a literal is no E literal")
            << "select name'a\\', :y" << "select name'a\\', $1" << QStringList{"y"};
        QTest::newRow("dollar-quoted text")
            << "select $$ :x $$, $q$ :z $q$, :y" << "select $$ :x $$, $q$ :z $q$, $1" << QStringList{"y"};
        QTest::newRow("nested block comment")
            << "select /* a /* :x */ :z */ :y" << "select /* a /* :x */ :z */ $1" << QStringList{"y"};
        // A colon followed by a digit starts no name, and "::numeric" right after :n is a cast,
        // not part of the name.
        QTest::newRow("array slice and cast after a parameter")
            << "select a[1:2], :n::numeric(10,2)" << "select a[1:2], $1::numeric(10,2)" << QStringList{"n"};
    }
    void namedParameters()
    {
        QFETCH(QString, sql);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        const auto t = db::translateParams(sql);
        QCOMPARE(t.text, text);
        QCOMPARE(t.names, names);
    }
};

PW_TEST_MAIN(CoreTest)
#include "core_test.moc"
