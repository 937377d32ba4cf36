#pragma once
#include "data/db_error.h"
#include "data/result.h"
#include "data/statement_wait.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <libpq-fe.h>

namespace db {

using Params = QVariantMap; // parameter name (any case) -> value

// The one connection of the program.
class Connection {
public:
    static const QString kDefaultDatabase;
    static const QString kDefaultServer;
    // How long a statement waits for a row another client holds in an open
    // transaction, and how long any one statement may run (a month rebuild
    // of a large shop included). Either expiry ends the statement with
    // SQLSTATE 55P03 / 57014 and rolls back the transaction around it.
    static constexpr int kLockTimeoutMs = 5000;
    static constexpr int kStatementTimeoutMs = 300000;

    // The connection string the program is known by, from the command-line
    // arguments (database, server). They are used only when the server is given.
    static QString composeConnectionString(const QString& arg1, const QString& arg2);
    // The same parameters as libpq keywords (host, port, dbname, user, password, sslmode).
    static QString libpqConninfo(const QString& connectionString);
    // libpq settings that notice a dead network: TCP keepalives and a limit
    // on unacknowledged data (ignored on a local socket).
    static QStringList networkKeywords();
    // How long past the statement timeout the client waits for an answer
    // before it gives up on the server (also the limit after a cancel).
    static constexpr int kResponseMarginMs = 10000;

    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens with a connection string of the form composeConnectionString
    // gives, where the libpq environment or a service entry do not say
    // otherwise (withAdministratorSettings).
    void open(const QString& connectionString);
    void openConninfo(const QString& conninfo);
    void close();
    bool isOpen() const;
    // Replaces the two timeouts (milliseconds; 0 = none) for this connection,
    // now if open and on every later open.
    void setTimeouts(int lockMs, int statementMs);
    // A session setting of the program's own ("piecework.role", …): set now
    // and again on every reconnection.
    void setSessionSetting(const QString& name, const QString& value);
    int lockTimeoutMs() const { return m_lockTimeoutMs; }
    int statementTimeoutMs() const { return m_statementTimeoutMs; }
    PGconn* raw() const { return m_conn; }
    // Whether the server has the collation the lists are ordered by
    // (kRussianCollation); without it every statement is sent without its
    // COLLATE clauses naming it, and the log says so once.
    bool hasRussianCollation() const { return m_russianCollation; }
    // The statement as this connection sends it.
    QString serverSql(const QString& sql) const;

    // How statements wait for their answer: null (the default) sleeps on the
    // socket; a window installs a waiter for the time of an action. Either
    // way a silent server is given up after the statement timeout plus the
    // response margin (see NoResponse), and the waiter may cancel.
    void setWaiter(StatementWaiter* waiter) { m_waiter = waiter; }
    StatementWaiter* waiter() const { return m_waiter; }
    void setResponseMarginMs(int ms) { m_responseMarginMs = qMax(0, ms); }
    int responseMarginMs() const { return m_responseMarginMs; }
    const QString& connectionString() const { return m_connectionString; }

    // Runs one statement with ":name" parameters bound from params.
    Result exec(const QString& sql, const Params& params = {});
    // Runs a script of several statements as it is, without parameters (a
    // database migration); the result is the last statement's.
    Result execScript(const QString& sql);
    // Same as exec, with positional values for "$n" placeholders.
    Result execPositional(const QString& sql, const QVariantList& values);

    // Transaction bookkeeping, used by Transaction.
    int transactionDepth() const { return m_txDepth; }
    void beginLevel();
    void commitLevel();
    void rollbackLevel() noexcept;

private:
    PGconn* m_conn = nullptr;
    QString m_connectionString;
    int m_txDepth = 0;
    int m_lockTimeoutMs = kLockTimeoutMs;
    int m_statementTimeoutMs = kStatementTimeoutMs;
    QList<std::pair<QString, QString>> m_sessionSettings;

    StatementWaiter* m_waiter = nullptr;
    int m_responseMarginMs = kResponseMarginMs;
    bool m_rollingBack = false;

    void applyTimeouts();

    bool m_russianCollation = true;
    bool m_collationNoticeGiven = false;
    // Looks the collation up on the server just connected to.
    void checkCollation();
    void applySessionSettings();

    // Reconnection. Between actions (no transaction open) a connection the
    // server ended or an earlier statement found broken is opened again, once,
    // with the same parameters and session settings, before the next
    // statement is sent; inside a transaction a lost connection fails the
    // action as before.
    void reconnectIfLost();
    bool connectionLost();
    void reconnect();
    WaitLimits waitLimits() const;
};

// Turns a value into the text libpq sends: numbers with ".", dates ISO.
QByteArray paramText(const QVariant& v, bool* isNull);

} // namespace db
