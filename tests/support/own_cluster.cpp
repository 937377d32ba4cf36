/*
 * Drives a private PostgreSQL cluster through bash scripts in the source tree's scripts folder.
 * start records the socket directory that pg_cluster.sh prints, and conninfo builds connection
 * strings on it. ensureDemoTemplate loads the demo template through load_db.sh only when a query
 * finds it missing.
 */
#include "support/own_cluster.h"

#include "data/connection.h"

#include <QProcess>

namespace testing {

bool OwnCluster::start()
{
    m_socket = script(QStringLiteral("pg_cluster.sh"), {QStringLiteral("start"), m_dir}).trimmed();
    // An empty socket, which script also gives when the script fails, means the start failed.
    return !m_socket.isEmpty();
}

void OwnCluster::stop()
{
    script(QStringLiteral("pg_cluster.sh"), {QStringLiteral("stop"), m_dir});
}

bool OwnCluster::restart()
{
    stop();
    return start();
}

QString OwnCluster::conninfo(const QString& dbname) const
{
    return QStringLiteral("host='%1' port=5432 user=sys dbname='%2'").arg(m_socket, dbname);
}

bool OwnCluster::ensureDemoTemplate()
{
    const QString exists = QStringLiteral("select 1 from pg_database where datname = 'pw_demo_template'");
    db::Connection c;
    c.openConninfo(conninfo());
    // Checked first, so a folder kept between runs reuses the loaded template instead of loading
    // it again.
    if (c.exec(exists).rowCount() == 1)
        return true;
    script(QStringLiteral("load_db.sh"),
           {m_socket, QStringLiteral("pw_demo_template"), QStringLiteral("--demo"), QStringLiteral("--template")});
    return c.exec(exists).rowCount() == 1;
}

QString OwnCluster::script(const QString& name, const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("bash"), QStringList{QStringLiteral(PW_SOURCE_DIR "/scripts/") + name} + args);
    // Waits at most 300000 ms; a crashed script or a non-zero exit code yields an empty string.
    p.waitForFinished(300000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

} // namespace testing
