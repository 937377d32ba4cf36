#pragma once
#include "data/connection.h"
#include "domain/shell/roles.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

// The change journal as the client reads and feeds it. The database records
// every change of the pay tables by itself (triggers); the client tells it who
// is writing and writes one entry for a whole month rebuild.
namespace journal {

// Role names the triggers record, by who logged in.
inline const QString kRoleFull = QStringLiteral("full");
inline const QString kRoleAnalyst = QStringLiteral("analyst");
inline const QString kRoleForeman = QStringLiteral("foreman");
inline const QString kRoleStorekeeper = QStringLiteral("storekeeper");
inline const QString kRoleBatch = QStringLiteral("batch");

// The journal's name of a login role.
QString roleName(roles::Role role);

// Tells the journal who writes on this connection from now on.
void setSessionRole(db::Connection& conn, const QString& role);

// A month rebuild in the caller's transaction: the lines it replaces are not
// journalled one by one; finish() writes one entry with the line counts.
class RebuildEntry {
public:
    enum class Kind { Piecework, Hourly };
    // Counts the month's lines before the rebuild and marks the transaction.
    RebuildEntry(db::Connection& conn, Kind kind, int month, int year);
    void finish(int linesAfter);

private:
    db::Connection& m_conn;
    QString m_kind;
    QString m_monthKey;
    int m_before = 0;
};

struct Entry {
    qlonglong id = 0;
    QDateTime at;
    QString table;
    QString rowKey;
    QString operation; // INSERT, UPDATE, DELETE, REBUILD, CLOSE, REOPEN
    int workerId = 0;
    QString workerName;
    QString oldValues; // "column: value; …" of the changed columns
    QString newValues;
    QString dbUser;
    QString clientHost;
    QString role;
    QString applicationName;
    QString note;
};

struct Filter {
    QDate from;         // included
    QDate to;           // included
    QString table;      // empty: every table
    int workerId = 0;   // 0: every worker
    int limit = 1000;   // newest first, at most this many
};

std::vector<Entry> read(db::Connection& conn, const Filter& filter);
// The tables the journal covers ("accounts_dep.smena", …).
QStringList tables(db::Connection& conn);
// Workers for a filter: id and name, by name.
std::vector<std::pair<int, QString>> workers(db::Connection& conn);
// The Russian name of a journalled table for lists and filters.
QString tableCaption(const QString& table);
// The Russian word of an operation.
QString operationCaption(const QString& operation);
// A jsonb object text as "column: value; …" (keys sorted, nulls as "—").
QString valuesText(const QString& json);

} // namespace journal
