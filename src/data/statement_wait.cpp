#include "data/statement_wait.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace db {
namespace {

using Clock = std::chrono::steady_clock;

int msSince(Clock::time_point start)
{
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

using Outcome = StatementWaiter::Outcome;

// Sleeps on the socket: the batch program and everything without a window.
Outcome pollReadable(int socket, int timeoutMs)
{
    pollfd pfd{socket, POLLIN, 0};
    const int r = poll(&pfd, 1, timeoutMs);
    (void)r; // readable, timed out or interrupted: the caller looks again either way
    return Outcome::Ready;
}

// A cancel request runs on a thread of its own: PQcancel opens a new
// connection to the server, which a dead network can keep waiting. The
// statement's answer is awaited meanwhile; the request is given a moment to
// finish afterwards so that it cannot reach the next statement.
class CancelRequest {
public:
    explicit CancelRequest(PGconn* conn) : m_state(std::make_shared<State>())
    {
        PGcancel* cancel = PQgetCancel(conn);
        if (!cancel) {
            m_state->done = true;
            return;
        }
        std::thread([cancel, state = m_state] {
            char err[256];
            PQcancel(cancel, err, sizeof err);
            PQfreeCancel(cancel);
            const std::lock_guard lock(state->mutex);
            state->done = true;
            state->cv.notify_all();
        }).detach();
    }
    void waitDone(int ms)
    {
        std::unique_lock lock(m_state->mutex);
        m_state->cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_state->done; });
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
    };
    std::shared_ptr<State> m_state;
};

// Collects the answer as PQexecParams does: the last result, or the first
// error.
PGresultPtr collectResults(PGconn* conn)
{
    PGresultPtr kept;
    while (PGresult* r = PQgetResult(conn)) {
        PGresultPtr res(r);
        const ExecStatusType st = PQresultStatus(r);
        const bool keptError = kept && (PQresultStatus(kept.get()) == PGRES_FATAL_ERROR
                                        || PQresultStatus(kept.get()) == PGRES_BAD_RESPONSE);
        if (!keptError)
            kept = std::move(res);
        if (st == PGRES_COPY_IN || st == PGRES_COPY_OUT || st == PGRES_COPY_BOTH)
            break; // not used by the program; leave it to libpq's own error
    }
    return kept;
}

bool isCancelResult(const PGresult* r)
{
    if (!r || PQresultStatus(r) != PGRES_FATAL_ERROR)
        return false;
    const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    return state && QLatin1String(state) == QLatin1String("57014");
}

} // namespace

PGresultPtr sendAndAwait(PGconn* conn, const char* sql, int nParams, const char* const* values,
                         const WaitLimits& limits)
{
    if (PQtransactionStatus(conn) == PQTRANS_ACTIVE)
        throw DbError(QStringLiteral("Дождитесь окончания текущего действия: сервер ещё выполняет его запрос."),
                      QStringLiteral("55000"));
    if (!PQsendQueryParams(conn, sql, nParams, nullptr, values, nullptr, nullptr, 0))
        return {};

    if (limits.waiter)
        limits.waiter->statementSent();
    const Clock::time_point start = Clock::now();
    long long giveUpAt = limits.giveUpAfterMs > 0 ? limits.giveUpAfterMs : -1; // ms since start
    std::unique_ptr<CancelRequest> cancel;
    while (true) {
        if (!PQconsumeInput(conn))
            break; // the connection failed: the results carry libpq's message
        if (!PQisBusy(conn))
            break;
        const int elapsed = msSince(start);
        if (giveUpAt >= 0 && elapsed >= giveUpAt) {
            // The protocol is mid-statement and the server silent: nothing
            // more can be sent on this connection. Closing the socket under
            // libpq marks the connection broken, so every later use says so.
            shutdown(PQsocket(conn), SHUT_RDWR);
            PQconsumeInput(conn);
            collectResults(conn);
            throw NoResponse(elapsed);
        }
        const int timeoutMs = giveUpAt >= 0 ? int(giveUpAt - elapsed) : -1;
        const Outcome o = limits.waiter ? limits.waiter->waitReadable(PQsocket(conn), timeoutMs)
                                        : pollReadable(PQsocket(conn), timeoutMs);
        if (o == Outcome::Cancel && limits.cancellable && !cancel) {
            cancel = std::make_unique<CancelRequest>(conn);
            const long long cancelBound = msSince(start) + qMax(0, limits.marginAfterCancelMs);
            giveUpAt = giveUpAt < 0 ? cancelBound : qMin(giveUpAt, cancelBound);
        }
    }
    PGresultPtr res = collectResults(conn);
    if (cancel) {
        cancel->waitDone(1000);
        if (isCancelResult(res.get()))
            throw Cancelled();
    }
    return res;
}

} // namespace db
