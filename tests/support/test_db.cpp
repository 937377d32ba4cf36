/*
 * Gives each test its own database on the test cluster, created by copying a template and dropped
 * when the object goes away. The name combines the process id, a per-process counter and a
 * millisecond remainder, so tests in one run and parallel runs do not collide. After the copy, the
 * template's database-level settings are copied over. Only then is the test's connection opened,
 * so that the connection starts with those settings.
 */
#include "support/test_db.h"

#include <QCoreApplication>
#include <QDateTime>
#include <atomic>
#include <stdexcept>

namespace testing {

QString TestDb::server()
{
    // An unset or empty variable throws rather than guessing a host.
    const QByteArray h = qgetenv("PW_TEST_PGHOST");
    if (h.isEmpty())
        throw std::runtime_error("PW_TEST_PGHOST is not set: run the tests through ./test.sh");
    return QString::fromLocal8Bit(h);
}

QString TestDb::adminConninfo(const QString& dbname)
{
    return QStringLiteral("host='%1' port=5432 user=sys dbname='%2' client_encoding='UTF8'")
        .arg(server(), dbname);
}

TestDb::TestDb(Kind kind)
{
    // The counter separates databases made within one process, and the pid separates processes;
    // the time part adds more spread between runs.
    static std::atomic<int> counter{0};
    m_name = QStringLiteral("t_%1_%2_%3")
                 .arg(QCoreApplication::applicationPid())
                 .arg(counter++)
                 .arg(QDateTime::currentMSecsSinceEpoch() % 100000);
    const QString tmpl = kind == Kind::Demo    ? QStringLiteral("pw_demo_template")
                       : kind == Kind::Empty ? QStringLiteral("template0")
                                             : QStringLiteral("pw_template");
    db::Connection admin;
    admin.openConninfo(adminConninfo(QStringLiteral("postgres")));
    // Only a copy of template0 names its encoding, which makes an Empty database UTF-8.
    admin.exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE %2%3")
                   .arg(m_name, tmpl, kind == Kind::Empty ? QStringLiteral(" ENCODING 'UTF8'") : QString()));
    // A copy does not take the template's own settings (ALTER DATABASE … SET,
    // such as the day-first date style); carry them over so that the test
    // database behaves like one loaded from the scripts.
    const db::Result settings = admin.exec(QStringLiteral(
        "select format('ALTER DATABASE %I SET %s = %L', :copy::text, split_part(c, '=', 1), "
        "substr(c, strpos(c, '=') + 1)) "
        "from pg_db_role_setting s join pg_database d on d.oid = s.setdatabase, unnest(s.setconfig) c "
        "where d.datname = :tmpl and s.setrole = 0"),
        {{QStringLiteral("copy"), m_name}, {QStringLiteral("tmpl"), tmpl}});
    // Each row is one ready-made ALTER DATABASE statement built by format() above, and it is run
    // on the admin connection.
    for (int i = 0; i < settings.rowCount(); ++i)
        admin.exec(settings.value(i, 0).toString());
    m_conn = std::make_unique<db::Connection>();
    m_conn->openConninfo(adminConninfo(m_name));
}

TestDb::~TestDb()
{
    // The test's own session is closed first, so it is not one of the sessions the drop has to
    // end.
    m_conn.reset();
    // Any failure to connect or drop is swallowed, so the destructor never throws.
    try {
        db::Connection admin;
        admin.openConninfo(adminConninfo(QStringLiteral("postgres")));
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_name));
    } catch (...) {
    }
}

QString TestDb::scalar(const QString& sql, const db::Params& p)
{
    // The first column of the first row as text.
    return m_conn->exec(sql, p).value(0, 0).toString();
}

} // namespace testing
