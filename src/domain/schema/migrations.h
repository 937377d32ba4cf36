#pragma once
#include "data/connection.h"

#include <QList>
#include <QString>
#include <QStringList>

// The database migrations built into the program (db/migrations), the version
// a database is at, and bringing a database up to the version this build needs.
namespace schema {

// One numbered migration: its script, and the query that lists the rows of
// the existing data that keep it from applying (empty when nothing can).
struct Migration {
    int version = 0;
    QString name; // "003_unique_product_marks"
    QString sql;
    QString checkSql;
};

// Every migration of this build, in order of their numbers.
const QList<Migration>& migrations();
// The version this build needs: the number of its last migration.
int requiredVersion();
// Creates the version table when it is missing (a script of its own).
const QString& versionTableSql();

// The highest migration recorded in the database; -1 when it records none
// (no version table: an enterprise database that has never been upgraded).
int databaseVersion(db::Connection& conn);

// The text a client shows when the database is older than it needs:
// the version needed, the version there, and the command that upgrades it.
QString upgradeNeededText(int required, int current, const QString& database, const QString& server);

// A pending migration and, when the data keeps it from applying, one line
// per offending row (or group of rows) in Russian.
struct Pending {
    Migration migration;
    QStringList blockingRows;
    // The check could not run yet: it reads what an earlier pending migration creates.
    bool checkedLater = false;
};

// What an upgrade did, or with checkOnly what it would do.
struct UpgradeReport {
    int versionBefore = -1;
    int versionAfter = -1;
    QList<Migration> applied;
    // Still pending after the run, in order; the first blocked one stopped it.
    QList<Pending> pending;
    bool blocked() const;
};

// Lists the pending migrations with what blocks them; changes nothing.
UpgradeReport checkUpgrade(db::Connection& conn);
// Applies the pending migrations in order, each in its own transaction and
// recorded in the version table. A migration the data blocks applies nothing
// and stops the run; the ones before it stay applied, the pending ones after
// it are checked and listed. A database error is thrown (db::DbError) after
// the failing migration's transaction has been rolled back.
UpgradeReport upgrade(db::Connection& conn);

} // namespace schema
