/*
 * Brings the database schema up to the latest numbered SQL migration built into the resources.
 * migrations() loads the NNN_name.sql files and their optional .check.sql scripts once, in order,
 * and databaseVersion reads the highest recorded version. checkUpgrade runs every pending check in
 * a read-only transaction and reports the rows that would block. upgrade creates the version
 * table, then applies each pending migration in its own transaction under an advisory lock and
 * records it. It stops at the first migration whose check returns rows and reports that one and
 * the rest as pending.
 */
#include "domain/schema/migrations.h"

#include "data/db_error.h"
#include "data/transaction.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

namespace schema {
namespace {

// Where the build puts db/migrations among the program's resources.
const QString kResourceDir = QStringLiteral(":/db/migrations");

// Throws std::runtime_error, not DbError, so the DbError handlers below do not catch a missing
// file.
QString readResource(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("migration file missing from the build: " + path).toStdString());
    return QString::fromUtf8(f.readAll());
}

// Taken in every migration's transaction, so that two upgrades started at
// once apply each migration once (the second finds it recorded).
const char* const kUpgradeLock = "select pg_advisory_xact_lock(28791, -1)";

bool recorded(db::Connection& conn, int version)
{
    return conn.exec(QStringLiteral("select count(*)::int as n from accounts_dep.schema_version where version = :v"),
                     {{QStringLiteral("v"), version}})
               .value(0, 0)
               .toInt()
        > 0;
}

QStringList blockingRows(db::Connection& conn, const Migration& m)
{
    QStringList rows;
    if (m.checkSql.isEmpty())
        return rows;
    // Each row's first column is kept as text. An empty result means the migration is not blocked.
    const db::Result r = conn.execScript(m.checkSql);
    for (int i = 0; i < r.rowCount(); ++i)
        rows << r.value(i, 0).toString();
    return rows;
}

// A check that reads a table, column or schema not there yet waits for the
// migration that creates it.
bool readsWhatIsNotThereYet(const db::DbError& e)
{
    return e.sqlState() == QLatin1String("42P01") || e.sqlState() == QLatin1String("42703")
        || e.sqlState() == QLatin1String("3F000") || e.sqlState() == QLatin1String("42883");
}

// Runs the checks of the given migrations in one read-only transaction.
QList<Pending> checkAll(db::Connection& conn, const QList<Migration>& list)
{
    QList<Pending> result;
    if (list.isEmpty())
        return result;
    // The outer transaction is read-only and is rolled back at the end, so the checks never change
    // data.
    db::Transaction t(conn);
    conn.exec(QStringLiteral("set transaction read only"));
    for (const Migration& m : list) {
        Pending p {m, {}, false};
        // Each check runs in an inner transaction. A check that fails can then be rolled back on
        // its own while the following checks still run.
        db::Transaction step(conn);
        try {
            p.blockingRows = blockingRows(conn, m);
            step.commit();
        } catch (const db::DbError& e) {
            if (!readsWhatIsNotThereYet(e))
                throw;
            step.rollback();
            // The check reads something that an earlier pending migration creates, so its rows can
            // only be known once that migration has been applied.
            p.checkedLater = true;
        }
        result << p;
    }
    t.rollback();
    return result;
}

QList<Migration> after(int version)
{
    QList<Migration> list;
    // Keeps the order of migrations(), which the three-digit prefix makes numeric.
    for (const Migration& m : migrations())
        if (m.version > version)
            list << m;
    return list;
}

// The connection's statement time limit is lifted while migrations build
// indexes over years of data; the lock wait limit stays.
struct NoStatementLimit {
    db::Connection& conn;
    int statementMs;
    // Saves the statement timeout for the destructor and sets it to 0 while keeping the lock
    // timeout.
    explicit NoStatementLimit(db::Connection& c) : conn(c), statementMs(c.statementTimeoutMs())
    {
        conn.setTimeouts(conn.lockTimeoutMs(), 0);
    }
    ~NoStatementLimit()
    {
        // The destructor swallows DbError, so restoring the timeout cannot throw while the stack
        // unwinds.
        try {
            conn.setTimeouts(conn.lockTimeoutMs(), statementMs);
        } catch (const db::DbError&) {
        }
    }
};

} // namespace

bool UpgradeReport::blocked() const
{
    // Only a check that returned rows blocks; an entry marked checkedLater with no rows does not.
    for (const Pending& p : pending)
        if (!p.blockingRows.isEmpty())
            return true;
    return false;
}

const QList<Migration>& migrations()
{
    static const QList<Migration> all = [] {
        // Matches three digits, an underscore, word characters and ".sql". For example,
        // "004_add_index.sql" gives version 4, while "004_add_index.check.sql" fails because "."
        // is not a word character.
        static const QRegularExpression name(QStringLiteral("^(\\d{3})_(\\w+)\\.sql$"));
        QList<Migration> list;
        // Sorted by name, so the versions come out in ascending order.
        const QStringList files = QDir(kResourceDir).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            const auto m = name.match(file);
            if (!m.hasMatch())
                continue; // the version table's script, the checks
            Migration mig;
            mig.version = m.captured(1).toInt();
            // The name is the file name without ".sql".
            mig.name = file.chopped(4);
            mig.sql = readResource(kResourceDir + QLatin1Char('/') + file);
            const QString check = kResourceDir + QLatin1Char('/') + mig.name + QStringLiteral(".check.sql");
            if (QFile::exists(check))
                mig.checkSql = readResource(check);
            list << mig;
        }
        return list;
    }();
    return all;
}

int requiredVersion()
{
    // Gives -1 when the build has no migrations.
    return migrations().isEmpty() ? -1 : migrations().last().version;
}

const QString& versionTableSql()
{
    // Read once on first use.
    static const QString sql = readResource(kResourceDir + QStringLiteral("/schema_version.sql"));
    return sql;
}

int databaseVersion(db::Connection& conn)
{
    // to_regclass gives NULL instead of an error when the table is missing, so such a database
    // reports -1.
    const bool present = conn.exec(QStringLiteral("select to_regclass('accounts_dep.schema_version') is not null as present"))
                             .value(0, 0)
                             .toBool();
    if (!present)
        return -1;
    // An empty version table also gives -1.
    return conn.exec(QStringLiteral("select coalesce(max(version), -1)::int as v from accounts_dep.schema_version"))
        .value(0, 0)
        .toInt();
}

QString upgradeNeededText(int required, int current, const QString& database, const QString& server)
{
    return QStringLiteral("База данных требует обновления до версии %1 (сейчас %2). "
                          "Обновите её: piecework-batch %3 %4 upgrade-db")
        .arg(required)
        .arg(current < 0 ? QStringLiteral("без версии") : QString::number(current), database, server);
}

UpgradeReport checkUpgrade(db::Connection& conn)
{
    UpgradeReport r;
    // Nothing is applied, so the version after equals the version before.
    r.versionBefore = r.versionAfter = databaseVersion(conn);
    r.pending = checkAll(conn, after(r.versionBefore));
    return r;
}

UpgradeReport upgrade(db::Connection& conn)
{
    // Lives for the whole upgrade; the timeout is restored on return and on exceptions.
    NoStatementLimit noLimit(conn);
    UpgradeReport r;
    r.versionBefore = databaseVersion(conn);
    {
        db::Transaction t(conn);
        // Runs on every upgrade and is committed before any migration, because the migrations are
        // recorded in this table.
        conn.execScript(versionTableSql());
        t.commit();
    }
    const QList<Migration> todo = after(r.versionBefore);
    for (int i = 0; i < todo.size(); ++i) {
        const Migration& m = todo.at(i);
        db::Transaction t(conn);
        // The lock lasts until the transaction ends. A concurrent upgrade waits here, then finds
        // the version recorded and skips it.
        conn.exec(QString::fromLatin1(kUpgradeLock));
        if (recorded(conn, m.version)) {
            // Rolling back releases the lock without changing anything.
            t.rollback();
            continue;
        }
        // The check runs after the lock, in the same transaction as the script.
        QStringList rows = blockingRows(conn, m);
        if (rows.isEmpty()) {
            try {
                // The script and its version row are committed together, so a failure leaves
                // neither behind.
                conn.execScript(m.sql);
                conn.exec(QStringLiteral("insert into accounts_dep.schema_version (version, name) values (:v, :n)"),
                          {{QStringLiteral("v"), m.version}, {QStringLiteral("n"), m.name}});
                t.commit();
                r.applied << m;
                continue;
            } catch (const db::DbError& e) {
                t.rollback();
                // Another client wrote a repeated row between the check and the index.
                if (!e.isUniqueViolation() || m.checkSql.isEmpty())
                    throw;
                // Runs the check again after the rollback. If it now finds rows, they are reported
                // as blocking; if not, the original error is rethrown.
                rows = blockingRows(conn, m);
                if (rows.isEmpty())
                    throw;
            }
        } else {
            // The check found rows, so nothing is applied.
            t.rollback();
        }
        r.pending << Pending {m, rows, false};
        // The blocked migration is followed by the checks of every later one, and the loop stops.
        r.pending << checkAll(conn, todo.mid(i + 1));
        break;
    }
    // Read again from the database, so migrations applied by a concurrent upgrade are counted too.
    r.versionAfter = databaseVersion(conn);
    return r;
}

} // namespace schema
