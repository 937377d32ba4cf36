#include "data/query.h"
#include "data/statement_wait.h"
#include "data/transaction.h"
#include "support/test_db.h"
#include "support/test_main.h"

#include <QElapsedTimer>
#include <poll.h>

namespace {

// Waits on the socket like the program without windows, and asks for a
// cancel once the statement has run for cancelAfterMs.
class CancellingWaiter : public db::StatementWaiter {
public:
    explicit CancellingWaiter(int cancelAfterMs) : m_cancelAfterMs(cancelAfterMs) {}
    void statementSent() override
    {
        m_clock.start();
        m_asked = false;
        ++statements;
    }
    Outcome waitReadable(int socket, int timeoutMs) override
    {
        const int left = m_cancelAfterMs - int(m_clock.elapsed());
        if (!m_asked && left <= 0) {
            m_asked = true;
            return Outcome::Cancel;
        }
        pollfd pfd{socket, POLLIN, 0};
        poll(&pfd, 1, m_asked ? timeoutMs : (timeoutMs < 0 ? left : qMin(timeoutMs, left)));
        return Outcome::Ready;
    }
    int statements = 0;

private:
    int m_cancelAfterMs;
    QElapsedTimer m_clock;
    bool m_asked = false;
};

} // namespace

// A cancel stops the running statement on the server: the action ends with
// db::Cancelled, what it wrote is rolled back and the connection goes on.
class StatementCancelTest : public QObject {
    Q_OBJECT
private slots:
    void cancelStopsSlowStatementOnServer()
    {
        testing::TestDb db;
        db::Connection& conn = db.conn();
        CancellingWaiter waiter(300);
        conn.setWaiter(&waiter);
        QElapsedTimer t;
        t.start();
        {
            db::Transaction tx(conn);
            conn.exec("insert into accounts_dep.vid_oper (vid) values ('до отмены')");
            QVERIFY_THROWS_EXCEPTION(db::Cancelled, conn.exec("select pg_sleep(30)"));
        }
        QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
        conn.setWaiter(nullptr);
        // the transaction was rolled back and the connection takes statements
        QCOMPARE(PQtransactionStatus(conn.raw()), PQTRANS_IDLE);
        QCOMPARE(db.count("select count(*) from accounts_dep.vid_oper where vid = 'до отмены'"), 0);
        // and nothing of the slow statement runs on: the server has no busy backend of ours
        QCOMPARE(db.count("select count(*) from pg_stat_activity where query like 'select pg_sleep%' "
                          "and state = 'active'"),
                 0);
    }

    // A query that is reloaded and cancelled keeps its rows and values.
    void cancelledReloadKeepsRows()
    {
        testing::TestDb db;
        db::Query q(&db.conn());
        q.setSql("select :n::int as n, pg_sleep(:s) as z");
        q.setParam("n", 1);
        q.setParam("s", 0);
        q.open();
        const db::Params before = q.params();
        q.setParam("n", 2);
        q.setParam("s", 30);
        CancellingWaiter waiter(200);
        db.conn().setWaiter(&waiter);
        QVERIFY_THROWS_EXCEPTION(db::Cancelled, q.reload());
        db.conn().setWaiter(nullptr);
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.field("n").toInt(), 1);
        q.setParams(before);
        q.reload();
        QCOMPARE(q.field("n").toInt(), 1);
    }

    // A statement that ends before the cancel is asked for returns its rows;
    // the server's own timeout is still a timeout, not a cancel.
    void onlyTheUsersCancelIsCancelled()
    {
        testing::TestDb db;
        CancellingWaiter waiter(60000);
        db.conn().setWaiter(&waiter);
        QCOMPARE(db.conn().exec("select 7 as n").value(0, "n").toInt(), 7);
        db.conn().setWaiter(nullptr);
        db.conn().setTimeouts(db::Connection::kLockTimeoutMs, 200);
        try {
            db.conn().exec("select pg_sleep(5)");
            QFAIL("the statement timeout did not end the statement");
        } catch (const db::Cancelled&) {
            QFAIL("a statement timeout was taken for the user's cancel");
        } catch (const db::DbError& e) {
            QVERIFY(e.isTimeout());
        }
        QVERIFY(db.conn().isOpen());
    }
};

PW_TEST_MAIN(StatementCancelTest)
#include "statement_cancel_test.moc"
