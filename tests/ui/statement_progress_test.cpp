// Long actions on the database: the wait cursor at once, the progress dialog
// whose "Отмена" stops the statement on the server, a month window that
// keeps what it showed when cancelled, and a server that stops answering.
#include "timesheets_fixture.h"

#include "core/clock.h"
#include "data/error_text.h"
#include "platform/data_grid.h"
#include "platform/statement_progress.h"
#include "support/app_fixture.h"
#include "support/own_cluster.h"
#include "support/test_main.h"
#include "windows/shell/app_context.h"
#include "windows/shell/main_window.h"
#include "windows/shell/shared_queries.h"
#include "windows/reports/summary_reports_window.h"
#include "windows/reports/workers_report_layout.h"
#include "windows/timesheets/piecework_timesheet_window.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <sys/types.h>

using testing::AppFixture;
using testing::TestDb;
using platform::StatementProgress;

namespace {

void openPiecework(const std::function<void(PieceworkTimesheetWindow*)>& body)
{
    platform::setModalScript(QStringLiteral("TForm27"), [body](QDialog* d) {
        body(static_cast<PieceworkTimesheetWindow*>(d));
        return int(QDialog::Rejected);
    });
    app().mainWindow->onPieceworkTimesheetTriggered();
}

QStringList names(const PieceworkTimesheetWindow* f)
{
    QStringList l;
    for (int r = 0; r < f->DBGrid->query()->recordCount(); ++r)
        l << f->DBGrid->cellText(r, QStringLiteral("fio"));
    return l;
}

// Another client takes the month's tables, so a load waits for them until
// release() (or the lock timeout).
class TablesHeld {
public:
    explicit TablesHeld(TestDb& db) : m_db(db)
    {
        m_db.exec(QStringLiteral("begin"));
        m_db.exec(QStringLiteral("lock table accounts_dep.h_tabel, accounts_dep.smena, accounts_dep.fatigue "
                                 "in access exclusive mode"));
    }
    ~TablesHeld() { release(); }
    void release()
    {
        if (m_held)
            m_db.exec(QStringLiteral("commit"));
        m_held = false;
    }

private:
    TestDb& m_db;
    bool m_held = true;
};

// Stops a server process until the end of the scope.
class Paused {
public:
    explicit Paused(pid_t pid) : m_pid(pid) { ::kill(m_pid, SIGSTOP); }
    ~Paused() { ::kill(m_pid, SIGCONT); }

private:
    pid_t m_pid;
};

} // namespace

class StatementProgressTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        StatementProgress::setShowDelayMs(StatementProgress::kShowDelayMs);
        StatementProgress::setShownHook({});
        appclock::setToday(QDate());
    }

    // The dialog appears after its delay, and its "Отмена" stops a slow
    // statement on the server; the cursor and the connection come back.
    void cancelButtonStopsSlowStatement()
    {
        TestDb db;
        QWidget window;
        // another window's button: while the statement runs a click on it starts nothing
        QPushButton other(QStringLiteral("Другое действие"));
        other.show();
        int otherClicks = 0;
        QObject::connect(&other, &QPushButton::clicked, [&] { ++otherClicks; });
        StatementProgress::setShowDelayMs(300);
        QString caption;
        bool visible = false;
        bool clickedBeforeDialog = false;
        // before the dialog shows (nothing modal yet) and while it shows
        QTimer::singleShot(50, [&] {
            const auto* p = window.findChild<StatementProgress*>();
            clickedBeforeDialog = p && !p->isVisible();
            QTest::mouseClick(&other, Qt::LeftButton);
            QTest::keyClick(&other, Qt::Key_Space);
        });
        StatementProgress::setShownHook([&](StatementProgress* p) {
            visible = p->isVisible() && p->isModal();
            caption = p->cancelButton()->text();
            QTest::mouseClick(&other, Qt::LeftButton);
            QTest::mouseClick(p->cancelButton(), Qt::LeftButton);
        });
        QElapsedTimer t;
        t.start();
        const bool finished =
            platform::runCancellable(db.conn(), QStringLiteral("Проверка"), &window, [&] { db.conn().exec("select pg_sleep(30)"); });
        QVERIFY(!finished);
        QVERIFY(visible);
        QCOMPARE(caption, QStringLiteral("Отмена"));
        QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(db.conn().waiter(), nullptr);
        QCOMPARE(db.scalar("select 1"), QStringLiteral("1"));
        QVERIFY(clickedBeforeDialog);
        QCOMPARE(otherClicks, 0);
        QTest::mouseClick(&other, Qt::LeftButton); // and afterwards it works again
        QCOMPARE(otherClicks, 1);
    }

    // "Отмена" while a report is prepared: no preview, no message, and the
    // same report runs as usual the next time.
    void cancelledReportShowsNothing()
    {
        AppFixture fx(TestDb::Kind::Demo);
        appclock::setToday(QDate(2024, 4, 15));
        int previews = 0;
        platform::setModalScript("platform::ReportPreview", [&](QDialog*) {
            ++previews;
            return int(QDialog::Rejected);
        });
        QString text;
        int previewsAfterCancel = -1;
        platform::setModalScript("TForm18", [&](QDialog* d) {
            auto* f = static_cast<SummaryReportsWindow*>(d);
            StatementProgress::setShowDelayMs(200);
            StatementProgress::setShownHook([&](StatementProgress* p) {
                text = p->textLabel()->text();
                QTest::mouseClick(p->cancelButton(), Qt::LeftButton);
            });
            {
                TablesHeld held(fx.db());
                f->Button4->click();
            }
            previewsAfterCancel = previews;
            StatementProgress::setShownHook({});
            f->Button4->click();
            return int(QDialog::Rejected);
        });
        app().mainWindow->onSummaryReportsTriggered();
        QVERIFY2(text.startsWith(QStringLiteral("Подготовка отчёта: ")), qPrintable(text));
        QCOMPARE(previewsAfterCancel, 0);
        QCOMPARE(previews, 1);
        QVERIFY2(fx.messages().boxes().isEmpty(), qPrintable(fx.messages().texts().join('\n')));
        QVERIFY(!app().workersReportLayout->query().isOpen());
    }

    // While a month loads the wait cursor shows at once, the dialog not yet;
    // when the rows come the window shows the new month and the cursor goes.
    void monthWindowShowsWaitCursorWhileLoading()
    {
        AppFixture fx(TestDb::Kind::Schema);
        timesheets_fixture::seed(fx.db());
        appclock::setToday(QDate(2024, 3, 20));
        QList<Qt::CursorShape> seen;
        bool dialogEarly = true;
        QStringList march, april;
        openPiecework([&](PieceworkTimesheetWindow* f) {
            march = names(f);
            TablesHeld held(fx.db());
            QTimer::singleShot(300, [&] {
                if (const QCursor* c = QApplication::overrideCursor())
                    seen << c->shape();
                const auto* p = f->findChild<StatementProgress*>();
                dialogEarly = p && p->isVisible();
                held.release();
            });
            timesheets_fixture::choose(f->ComboBox1, QStringLiteral("Апрель"));
            april = names(f);
            QCOMPARE(f->ComboBox1->currentText(), QStringLiteral("Апрель"));
        });
        QCOMPARE(seen, QList<Qt::CursorShape>{Qt::WaitCursor});
        QVERIFY(!dialogEarly);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(march.size(), 4);
        QVERIFY(april.isEmpty()); // April was never rebuilt
        QVERIFY(fx.messages().boxes().isEmpty());
    }

    // "Отмена" while a month loads: the statement ends on the server, the
    // window goes on showing the month it showed and its lists say so, and
    // the next choice loads as usual.
    void cancelledMonthKeepsWhatWasShown()
    {
        AppFixture fx(TestDb::Kind::Schema);
        timesheets_fixture::seed(fx.db());
        appclock::setToday(QDate(2024, 4, 20));
        QString text;
        QStringList before, after, again;
        QString month, total;
        QString totalBefore;
        openPiecework([&](PieceworkTimesheetWindow* f) {
            timesheets_fixture::choose(f->ComboBox1, QStringLiteral("Март"));
            before = names(f);
            totalBefore = f->DBTextAll->text();
            StatementProgress::setShowDelayMs(200);
            StatementProgress::setShownHook([&](StatementProgress* p) {
                text = p->textLabel()->text();
                QTest::mouseClick(p->cancelButton(), Qt::LeftButton);
            });
            {
                TablesHeld held(fx.db());
                timesheets_fixture::choose(f->ComboBox1, QStringLiteral("Май"));
            }
            after = names(f);
            month = f->ComboBox1->currentText();
            total = f->DBTextAll->text();
            StatementProgress::setShownHook({});
            timesheets_fixture::choose(f->ComboBox1, QStringLiteral("Май"));
            again = names(f);
        });
        QCOMPARE(text, QStringLiteral("Табель сделка (27): Май 2024"));
        QCOMPARE(before.size(), 4);
        QCOMPARE(after, before);
        QCOMPARE(month, QStringLiteral("Март"));
        QCOMPARE(total, totalBefore);
        QVERIFY(again.isEmpty());
        QVERIFY2(fx.messages().boxes().isEmpty(), "a cancel by the user needs no message");
        QVERIFY(!QApplication::overrideCursor());
    }

    // A server process that stops answering: the action gives up after the
    // statement timeout and the margin, with the window's event loop running
    // all the while, and says "Сервер не отвечает"; the program without
    // windows gives up in the same bound.
    void stoppedServerIsGivenUp()
    {
        // a short folder: the socket's path has a length limit
        const QTemporaryDir dir(QStringLiteral("/tmp/pwhang-XXXXXX"));
        testing::OwnCluster cluster(dir.path());
        QVERIFY2(cluster.start(), "the test's own cluster did not start");
        constexpr int kStatementMs = 500;
        constexpr int kMarginMs = 700;
        const auto connect = [&](db::Connection& c) {
            c.openConninfo(cluster.conninfo());
            c.setTimeouts(1000, kStatementMs);
            c.setResponseMarginMs(kMarginMs);
            return pid_t(c.exec(QStringLiteral("select pg_backend_pid() as p")).value(0, "p").toInt());
        };

        db::Connection windowConn;
        const pid_t windowBackend = connect(windowConn);
        QWidget window;
        int ticks = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(50);
        QString shown;
        qint64 waited = 0;
        {
            Paused paused(windowBackend);
            QElapsedTimer t;
            t.start();
            try {
                platform::runCancellable(windowConn, QStringLiteral("Проверка"), &window,
                                         [&] { windowConn.exec(QStringLiteral("select 1")); });
            } catch (const db::NoResponse& e) {
                shown = db::describeError(e).text;
            }
            waited = t.elapsed();
        }
        tick.stop();
        QVERIFY2(shown.startsWith(QStringLiteral("Сервер не отвечает")), qPrintable(shown));
        QVERIFY2(waited >= kStatementMs + kMarginMs && waited < kStatementMs + kMarginMs + 2500,
                 qPrintable(QString::number(waited)));
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks))); // the window was never frozen
        QVERIFY(!windowConn.isOpen());
        // the next action opens the connection again (a new session, the
        // stopped one left behind) and carries on
        QCOMPARE(windowConn.exec(QStringLiteral("select 1 as one")).value(0, 0).toInt(), 1);
        QVERIFY(!QApplication::overrideCursor());

        db::Connection batchConn;
        const pid_t batchBackend = connect(batchConn);
        {
            Paused paused(batchBackend);
            QElapsedTimer t;
            t.start();
            QVERIFY_THROWS_EXCEPTION(db::NoResponse, batchConn.exec(QStringLiteral("select 1")));
            waited = t.elapsed();
        }
        QVERIFY2(waited >= kStatementMs + kMarginMs && waited < kStatementMs + kMarginMs + 2500,
                 qPrintable(QString::number(waited)));

        // the server itself is well: a new connection works
        db::Connection fresh;
        fresh.openConninfo(cluster.conninfo());
        QCOMPARE(fresh.exec(QStringLiteral("select 2 as n")).value(0, "n").toInt(), 2);
    }
};

PW_TEST_MAIN(StatementProgressTest)
#include "statement_progress_test.moc"
