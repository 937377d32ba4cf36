// An administrator points the client at the enterprise database the way
// libpq programs are pointed: the PG* environment or a connection service
// entry; what they do not set keeps the program's own values.
#include "data/connection.h"
#include "data/connection_environment.h"
#include "support/env_override.h"
#include "support/test_db.h"
#include "support/test_main.h"

#include <QTemporaryDir>
#include <libpq-fe.h>
#include <memory>
#include <vector>

using testing::EnvOverride;
using testing::TestDb;

namespace {

using Settings = QMap<QString, QString>;

// The parameters libpq will use: the conninfo parsed back, without the
// fixed session and network settings (keepalives and the TCP timeout are
// checked with the network code).
Settings parsed(const QString& conninfo)
{
    Settings out;
    std::unique_ptr<PQconninfoOption, void (*)(PQconninfoOption*)> options(
        PQconninfoParse(conninfo.toUtf8().constData(), nullptr), PQconninfoFree);
    for (PQconninfoOption* o = options.get(); o && o->keyword; ++o)
        if (o->val && QByteArray(o->keyword) != "client_encoding" && QByteArray(o->keyword) != "options" &&
            QByteArray(o->keyword) != "connect_timeout" && !QByteArray(o->keyword).startsWith("keepalives") &&
            QByteArray(o->keyword) != "tcp_user_timeout")
            out.insert(QString::fromUtf8(o->keyword), QString::fromUtf8(o->val));
    return out;
}

// The value a live connection uses for a keyword.
QString used(db::Connection& c, const char* keyword)
{
    std::unique_ptr<PQconninfoOption, void (*)(PQconninfoOption*)> options(PQconninfo(c.raw()), PQconninfoFree);
    for (PQconninfoOption* o = options.get(); o && o->keyword; ++o)
        if (QByteArray(o->keyword) == keyword)
            return o->val ? QString::fromUtf8(o->val) : QString();
    return {};
}

// The variables an override test may set, unset to begin with so that the
// machine's own settings do not leak in (set to nothing, PGSERVICE would name
// a service "" to libpq); put back as they were afterwards.
class CleanEnvironment {
public:
    CleanEnvironment()
    {
        for (const char* name : kNames) {
            m_saved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
            qunsetenv(name);
        }
    }
    ~CleanEnvironment()
    {
        for (const Saved& s : m_saved) {
            if (s.wasSet)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
    }
    CleanEnvironment(const CleanEnvironment&) = delete;
    CleanEnvironment& operator=(const CleanEnvironment&) = delete;

private:
    static constexpr const char* kNames[] = {"PGHOST",     "PGHOSTADDR", "PGPORT",        "PGDATABASE",
                                             "PGUSER",     "PGPASSWORD", "PGSSLMODE",     "PGSERVICE",
                                             "PGSERVICEFILE", "PGSYSCONFDIR"};
    struct Saved {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    std::vector<Saved> m_saved;
};

} // namespace

class ConnectionEnvironmentTest : public QObject {
    Q_OBJECT
private slots:
    // What the program connects with, for the built-in values and for a
    // database and server given on the command line.
    void settingsChosen_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("server");
        QTest::addColumn<Settings>("variables");
        QTest::addColumn<QStringList>("serviceKeys");
        QTest::addColumn<Settings>("want");
        const Settings builtIn{{"dbname", "kovra_erp"}, {"host", "localhost"}, {"port", "5432"},
                               {"user", "sys"},         {"password", "wexbrum"}, {"sslmode", "prefer"}};
        QTest::newRow("nothing set") << "" << "" << Settings{} << QStringList{} << builtIn;
        Settings env = builtIn;
        env.remove("host");
        env.remove("port");
        env.remove("sslmode");
        QTest::newRow("host, port and SSL from the environment")
            << "" << "" << Settings{{"PGHOST", "db.plant"}, {"PGPORT", "6432"}, {"PGSSLMODE", "require"}}
            << QStringList{} << env;
        Settings otherUser = builtIn;
        otherUser.remove("user");
        otherUser.remove("password");
        QTest::newRow("another user takes his password from elsewhere")
            << "" << "" << Settings{{"PGUSER", "clerk"}} << QStringList{} << otherUser;
        Settings otherPassword = builtIn;
        otherPassword.remove("password");
        QTest::newRow("the password alone") << "" << "" << Settings{{"PGPASSWORD", "s3cret"}} << QStringList{}
                                            << otherPassword;
        Settings service = builtIn;
        service.remove("host");
        service.remove("dbname");
        service.remove("sslmode");
        QTest::newRow("a service entry") << "" << "" << Settings{} << QStringList{"host", "dbname", "sslmode"}
                                         << service;
        Settings args = builtIn;
        args["dbname"] = "shop2";
        args["host"] = "/run/pg";
        args.remove("port");
        QTest::newRow("the command line wins over database and server")
            << "shop2" << "/run/pg" << Settings{{"PGHOST", "db.plant"}, {"PGDATABASE", "other"}, {"PGPORT", "6432"}}
            << QStringList{"host", "dbname"} << args;
        QTest::newRow("a variable set to nothing is not set")
            << "" << "" << Settings{{"PGHOST", ""}, {"PGUSER", ""}} << QStringList{} << builtIn;
    }
    void settingsChosen()
    {
        QFETCH(QString, database);
        QFETCH(QString, server);
        QFETCH(Settings, variables);
        QFETCH(QStringList, serviceKeys);
        QFETCH(Settings, want);
        db::ConnectionEnvironment env;
        for (auto it = variables.begin(); it != variables.end(); ++it)
            if (!it.value().isEmpty())
                env.variables.insert(it.key(), it.value());
        env.serviceKeywords = QSet<QString>(serviceKeys.begin(), serviceKeys.end());
        const QString conninfo =
            db::Connection::libpqConninfo(db::Connection::composeConnectionString(database, server));
        QCOMPARE(parsed(db::withAdministratorSettings(conninfo, env)), want);
    }

    // The keywords of one section of a service file, as libpq reads it.
    void serviceFile()
    {
        const QString text = "# plant databases\n[test]\nhost=t\n\n[plant]\n host = db.plant \nport=6432\n"
                             "# comment=no\ndbname=kovra_erp\n[other]\nuser=x\n";
        bool found = false;
        QCOMPARE(db::serviceFileKeywords(text, "plant", &found), (QSet<QString>{"host", "port", "dbname"}));
        QVERIFY(found);
        QVERIFY(db::serviceFileKeywords(text, "nope", &found).isEmpty());
        QVERIFY(!found);
    }

    // A real connection with no arguments (the built-in database on
    // "localhost") reaches the test database through PGHOST and PGDATABASE,
    // as the built-in user, SSL preferred; PGUSER changes the user.
    void environmentOverLiveConnection()
    {
        TestDb db;
        CleanEnvironment clean;
        EnvOverride host("PGHOST", QFile::encodeName(TestDb::server()));
        EnvOverride database("PGDATABASE", db.name().toUtf8());
        db::Connection c;
        c.open(db::Connection::composeConnectionString(QString(), QString()));
        QCOMPARE(c.exec("select current_database()").value(0, 0).toString(), db.name());
        QCOMPARE(c.exec("select current_user").value(0, 0).toString(), QString("sys"));
        QCOMPARE(used(c, "sslmode"), QString("prefer"));
        // The program's session settings hold as before.
        QCOMPARE(c.exec("show datestyle").value(0, 0).toString(), QString("ISO, DMY"));

        EnvOverride user("PGUSER", "no_such_clerk");
        try {
            c.open(db::Connection::composeConnectionString(QString(), QString()));
            QFAIL("connected as a role that does not exist");
        } catch (const db::DbError& e) {
            QVERIFY2(e.message().contains("no_such_clerk"), qPrintable(e.message()));
        }
    }

    // PGSERVICE with a service file: the entry names the server and the
    // database; the program's user and password fill in the rest.
    void serviceOverLiveConnection()
    {
        TestDb db;
        CleanEnvironment clean;
        QTemporaryDir dir;
        const QString path = dir.filePath("pg_service.conf");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QString("[plant]\nhost=%1\ndbname=%2\nsslmode=disable\n").arg(TestDb::server(), db.name()).toUtf8());
        f.close();
        EnvOverride file("PGSERVICEFILE", QFile::encodeName(path));
        EnvOverride service("PGSERVICE", "plant");
        db::Connection c;
        c.open(db::Connection::composeConnectionString(QString(), QString()));
        QCOMPARE(c.exec("select current_database()").value(0, 0).toString(), db.name());
        QCOMPARE(c.exec("select current_user").value(0, 0).toString(), QString("sys"));
        QCOMPARE(used(c, "sslmode"), QString("disable"));
    }

    // The database and server given on the command line are kept whatever
    // the environment names.
    void commandLineKept()
    {
        TestDb db;
        CleanEnvironment clean;
        EnvOverride host("PGHOST", "/nonexistent-socket-dir");
        EnvOverride database("PGDATABASE", "no_such_database");
        db::Connection c;
        c.open(db::Connection::composeConnectionString(db.name(), TestDb::server()));
        QCOMPARE(c.exec("select current_database()").value(0, 0).toString(), db.name());
    }
};

PW_TEST_MAIN(ConnectionEnvironmentTest)
#include "connection_environment_test.moc"
