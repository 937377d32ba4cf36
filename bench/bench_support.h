#pragma once
// What the benchmarks share: timing in milliseconds, the median of a few
// rounds, and a scratch database on the benchmark's cluster.
#include "data/connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace bench {

inline double msSince(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median time of `rounds` runs of f, in milliseconds.
template <typename F>
double medianMs(int rounds, F&& f)
{
    std::vector<double> t;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        t.push_back(msSince(timer));
    }
    return median(t);
}

// libpq parameters of a database on the cluster whose socket directory is host.
inline QString conninfo(const QString& host, const QString& dbname)
{
    return QStringLiteral("host='%1' port=5432 user=sys dbname='%2' client_encoding='UTF8'").arg(host, dbname);
}

// The socket directory of the benchmark's cluster: the first argument, else
// PW_TEST_PGHOST; empty, with the usage on stderr, when neither is given.
inline QString clusterHost(int argc, char** argv)
{
    const QString host = argc > 1 ? QString::fromLocal8Bit(argv[1]) : qEnvironmentVariable("PW_TEST_PGHOST");
    if (host.isEmpty())
        std::fprintf(stderr, "usage: %s SOCKET_DIR (or set PW_TEST_PGHOST): a cluster with the template pw_template\n",
                     argv[0]);
    return host;
}

// A database copied from a template of the cluster, named after the
// benchmark and its process, dropped when this goes.
// conn() opens it on first use with the program's day-first date style, so a
// failure to connect is the measuring code's to report.
class ScratchDatabase {
public:
    ScratchDatabase(const QString& host, const QString& prefix,
                    const QString& templateName = QStringLiteral("pw_template"))
        : m_host(host), m_name(QStringLiteral("%1_%2").arg(prefix).arg(QCoreApplication::applicationPid()))
    {
        m_admin.openConninfo(conninfo(host, QStringLiteral("postgres")));
        m_admin.exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"").arg(m_name, templateName));
    }
    ~ScratchDatabase()
    {
        m_conn.reset();
        try {
            m_admin.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_name));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s not dropped: %s\n", qPrintable(m_name), e.what());
        }
    }
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    db::Connection& conn()
    {
        if (!m_conn) {
            auto c = std::make_unique<db::Connection>();
            c->openConninfo(conninfo(m_host, m_name));
            c->exec(QStringLiteral("SET datestyle = 'ISO, DMY'"));
            m_conn = std::move(c);
        }
        return *m_conn;
    }

private:
    QString m_host;
    QString m_name;
    db::Connection m_admin;
    std::unique_ptr<db::Connection> m_conn;
};

} // namespace bench
