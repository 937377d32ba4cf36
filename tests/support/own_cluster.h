#pragma once
#include <QString>
#include <QStringList>

namespace testing {

// A PostgreSQL cluster of a test's own in `dir` (scripts/pg_cluster.sh), for
// tests that stop, restart or freeze the server; never the cluster the other
// tests share. Stopped when this goes; the folder is the caller's.
class OwnCluster {
public:
    explicit OwnCluster(const QString& dir) : m_dir(dir) {}
    ~OwnCluster() { stop(); }
    OwnCluster(const OwnCluster&) = delete;
    OwnCluster& operator=(const OwnCluster&) = delete;

    // Starts it (or finds it running); false when it did not start.
    bool start();
    void stop();
    bool restart();
    // The socket directory, empty before a start.
    const QString& socket() const { return m_socket; }
    QString conninfo(const QString& dbname = QStringLiteral("postgres")) const;
    // The demo template the program's tests copy their databases from,
    // loaded once: a folder kept between runs keeps it.
    bool ensureDemoTemplate();

private:
    // Runs a script of scripts/ and gives what it printed; empty when it failed.
    static QString script(const QString& name, const QStringList& args);

    QString m_dir;
    QString m_socket;
};

} // namespace testing
