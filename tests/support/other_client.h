#pragma once
#include "support/test_db.h"

#include <QElapsedTimer>
#include <QThread>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

// Other clients on a test's database, and watching them wait for each other.
namespace testing {

// A client of its own on the test's database, opened as the program opens its connection.
inline std::unique_ptr<db::Connection> otherClient(const TestDb& db)
{
    auto c = std::make_unique<db::Connection>();
    c->openConninfo(TestDb::adminConninfo(db.name()));
    return c;
}

// Which locks count when looking for a session that waits.
enum class Locks { Any, Advisory };

// How many sessions wait for a lock now.
inline qlonglong lockWaiters(db::Connection& c, Locks kind)
{
    return c
        .exec(kind == Locks::Advisory
                  ? QStringLiteral("select count(*) from pg_locks where locktype = 'advisory' and not granted")
                  : QStringLiteral("select count(*) from pg_locks where not granted"))
        .value(0, 0)
        .toLongLong();
}

// Asks until at least `sessions` sessions wait for a lock or timeoutMs passed;
// gives how many wait at the end. Asks on c, so the caller's thread must own it.
inline qlonglong waitForLockWaiters(db::Connection& c, Locks kind, int timeoutMs, int sessions = 1)
{
    QElapsedTimer t;
    t.start();
    qlonglong n = lockWaiters(c, kind);
    while (n < sessions && t.elapsed() < timeoutMs) {
        QThread::msleep(5);
        n = lockWaiters(c, kind);
    }
    return n;
}

// What a client made to wait for another one saw.
struct Waited {
    qlonglong waiters = 0; // sessions seen waiting for a lock before the release
    QString error;         // what the waiting client threw; empty when nothing
};

// Runs `waiter` on a thread of its own while the caller holds a lock; once a
// session waits for a lock (or timeoutMs passed), runs `release` and joins the
// thread. Watches on `watch`, which the caller's thread owns.
inline Waited waitThenRelease(db::Connection& watch, Locks kind, int timeoutMs, const std::function<void()>& waiter,
                              const std::function<void()>& release)
{
    Waited w;
    std::thread t([&] {
        try {
            waiter();
        } catch (const std::exception& e) {
            w.error = QString::fromUtf8(e.what());
        }
    });
    try {
        w.waiters = waitForLockWaiters(watch, kind, timeoutMs);
        release();
    } catch (...) {
        t.join();
        throw;
    }
    t.join();
    return w;
}

} // namespace testing
