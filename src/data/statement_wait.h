#pragma once
#include "data/db_error.h"
#include "data/result.h"

#include <libpq-fe.h>

namespace db {

// How a connection spends the time between sending a statement and its
// answer. Without one the calling thread sleeps on the socket (the batch
// program); a window installs one that keeps the event loop running, shows
// the progress and lets the user cancel.
class StatementWaiter {
public:
    enum class Outcome {
        Ready, // the socket became readable, or the time passed: look again
        Cancel // the user asked to stop the running statement
    };
    virtual ~StatementWaiter() = default;
    // A statement was sent; the waits for its answer follow.
    virtual void statementSent() {}
    // Waits until `socket` is readable or timeoutMs passed (-1: no limit).
    // Returns Cancel once per statement when the user has asked to stop
    // (then or earlier in the same action), Ready otherwise.
    virtual Outcome waitReadable(int socket, int timeoutMs) = 0;
};

// The statement was stopped on the server because the user cancelled it;
// whatever it was part of is rolled back. Nothing to show beyond what the
// window restores.
class Cancelled : public DbError {
public:
    static QString defaultText() { return QStringLiteral("Действие отменено. Ничего не записано."); }
    explicit Cancelled(const QString& serverMessage = {})
        : DbError(serverMessage.isEmpty() ? defaultText() : serverMessage, QStringLiteral("57014"))
    {
    }
};

// The server sent no answer within the statement timeout and the margin
// after it (a stopped server process, a network that swallows packets). The
// connection is closed: its state on the server is unknown.
class NoResponse : public DbError {
public:
    explicit NoResponse(int waitedMs)
        : DbError(QStringLiteral("Сервер не отвечает (нет ответа %1 с)").arg(waitedMs / 1000.0, 0, 'f', 1),
                  QStringLiteral("08006")),
          m_waitedMs(waitedMs)
    {
    }
    int waitedMs() const { return m_waitedMs; }

private:
    int m_waitedMs;
};

// What bounds the wait for one statement.
struct WaitLimits {
    StatementWaiter* waiter = nullptr; // null: sleep on the socket
    int giveUpAfterMs = 0;             // 0: wait as long as the server works
    int marginAfterCancelMs = 10000;   // how long a cancelled statement may take to end
    bool cancellable = true;           // a rollback runs to its end
};

// Sends a statement with "$n" parameters (values as text, null pointers for
// NULL) and waits for its answer within the limits. Returns libpq's result
// as PQexecParams would (null only when the statement could not be sent);
// throws Cancelled when the server stopped it at the user's request and
// NoResponse when no answer came in time, after closing the socket.
PGresultPtr sendAndAwait(PGconn* conn, const char* sql, int nParams, const char* const* values,
                         const WaitLimits& limits);

} // namespace db
