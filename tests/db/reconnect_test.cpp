// The server goes away and comes back: the next action opens the connection
// again with its session settings and carries on, an action while the server
// is down fails in Russian with nothing written, and an open dialog keeps its
// input. Runs against a cluster of its own that it stops and starts, never the
// one the other tests share.
#include "core/clock.h"
#include "support/db_failure.h"
#include "data/error_text.h"
#include "data/transaction.h"
#include "support/app_fixture.h"
#include "support/env_override.h"
#include "support/own_cluster.h"
#include "support/test_main.h"
#include "windows/shell/all_windows.h"

using testing::failure;

namespace {

const QString kLost = QStringLiteral("Связь с сервером базы данных потеряна.");

} // namespace

class ReconnectTest : public QObject {
    Q_OBJECT
    testing::OwnCluster m_cluster{QStringLiteral(PW_BINARY_DIR "/pg_reconnect")};

private slots:
    void initTestCase()
    {
        QVERIFY(m_cluster.start());
    }
    void cleanupTestCase() { m_cluster.stop(); }

    void nextActionReconnectsWithItsSettings()
    {
        QVERIFY(m_cluster.start());
        db::Connection c;
        c.openConninfo(m_cluster.conninfo(QStringLiteral("postgres")));
        c.setTimeouts(300, 0);
        const QString firstSession = c.exec("select pg_backend_pid()").value(0, 0).toString();

        // between two actions the server restarts: the next one just works
        QVERIFY(m_cluster.restart());
        const db::Result r = c.exec("select pg_backend_pid() as pid, current_setting('lock_timeout') as lt, "
                                    "current_setting('statement_timeout') as st, current_setting('DateStyle') as ds, "
                                    "current_setting('client_encoding') as ce, '05.03.2024'::date as d");
        QVERIFY(r.value(0, "pid").toString() != firstSession);
        QCOMPARE(r.value(0, "lt").toString(), QString("300ms"));
        QCOMPARE(r.value(0, "st").toString(), QString("0"));
        QCOMPARE(r.value(0, "ds").toString(), QString("ISO, DMY"));
        QCOMPARE(r.value(0, "ce").toString(), QString("UTF8"));
        QCOMPARE(r.value(0, "d").toString(), QString("2024-03-05"));

        // the server is down: every action fails in Russian, none is half-done
        m_cluster.stop();
        for (int attempt = 0; attempt < 2; ++attempt) {
            const db::DbError e = failure([&] { c.exec("select 1"); });
            QVERIFY2(e.sqlState().startsWith("08"), qPrintable(e.sqlState() + " " + e.message()));
            QVERIFY(db::describeError(e).text.startsWith(kLost));
            QCOMPARE(c.transactionDepth(), 0);
        }
        // and once it is back, the next action carries on
        QVERIFY(m_cluster.start());
        QCOMPARE(c.exec("select current_setting('lock_timeout')").value(0, 0).toString(), QString("300ms"));

        // lost inside a transaction: that action fails as a whole, the next reconnects
        {
            db::Transaction tx(c);
            c.exec("select 1");
            QVERIFY(m_cluster.restart());
            const db::DbError e = failure([&] { c.exec("select 2"); });
            QVERIFY(db::describeError(e).text.startsWith(kLost));
        }
        QCOMPARE(c.transactionDepth(), 0);
        QCOMPARE(c.exec("select 3").value(0, 0).toString(), QString("3"));
    }

    // The position dialog is filled in; the server goes down before
    // "Запись": the save is refused in Russian and the dialog keeps what was
    // typed; the server is back, the same click saves it. A restart between
    // two saves is not noticed at all.
    void openDialogKeepsItsInput()
    {
        QVERIFY(m_cluster.start());
        QVERIFY(m_cluster.ensureDemoTemplate());
        testing::EnvOverride host("PW_TEST_PGHOST", m_cluster.socket().toLocal8Bit());
        testing::AppFixture fx;
        QVERIFY(fx.started());
        const QDate day(2020, 1, 15);
        appclock::setToday(day);
        const int worker = fx.db().scalar("select id from accounts_dep.person where fio='Иванов А.П.'").toInt();
        const int op = fx.db().scalar("select o.id from accounts_dep.oper o join accounts_dep.vid_oper v on v.id=o.vid "
                                      "join accounts_dep.izdel i on i.id=o.i_id where i.marka='Балка БМ-200' "
                                      "and v.vid='Сварка'").toInt();
        bool ran = false;
        // The position dialog: filled in, then "Запись" with the server down and back.
        const auto inDialog = [&](PositionDialog* f) {
            ran = true;
            platform::setModalScript("TForm5", [&](QDialog* w) {
                app().sharedQueries->Workers.locate("id", QString::number(worker), db::FilterTerm::Match::Equals);
                static_cast<WorkersListWindow*>(w)->Button2->click();
                return w->result();
            });
            f->Button3->click();
            platform::setModalScript("TForm4", [&](QDialog* p) {
                app().sharedQueries->Oper.locate("id", QString::number(op), db::FilterTerm::Match::Equals);
                static_cast<PriceListWindow*>(p)->Button2->click();
                return p->result();
            });
            f->Button4->click();
            f->quantityBox->setText("40");
            f->hoursBox->setText("8");
            f->DTimeP->setDate(day);

            m_cluster.stop();
            fx.messages().clear();
            f->Button1->click();
            QVERIFY2(fx.messages().lastText().startsWith(kLost), qPrintable(fx.messages().lastText()));
            QCOMPARE(f->PositionId, 0);
            QVERIFY(f->isVisible() && f->Button1->isEnabled());
            QCOMPARE(f->workerBox->text(), QString("Иванов А.П."));
            QCOMPARE(f->quantityBox->text(), QString("40"));
            QCOMPARE(f->hoursBox->text(), QString("8"));

            QVERIFY(m_cluster.start());
            fx.messages().clear();
            f->Button1->click();
            QCOMPARE(fx.messages().count(), 0);
            QVERIFY(f->PositionId > 0);
        };
        // The main window: a new position, then a restart between two actions.
        const auto inLog = [&](MainWindow* mainWindow) {
            platform::setModalScript("TForm11", [&](QDialog* d) {
                auto* f = static_cast<PositionDialog*>(d);
                inDialog(f);
                if (f->isVisible())
                    f->Button2->click();
                return f->result();
            });
            mainWindow->Button1->click();
            QVERIFY(m_cluster.restart());
            fx.messages().clear();
            mainWindow->RequeryCurrentKeepingPlace();
            QCOMPARE(fx.messages().count(), 0);
            QVERIFY(mainWindow->CurrentQuery().locate("w_id", QString::number(worker), db::FilterTerm::Match::Equals));
        };
        platform::setModalScript("TForm1", [&](QDialog* d) {
            inLog(static_cast<MainWindow*>(d));
            return int(QDialog::Rejected);
        });
        app().loginWindow->Edit1->setText("0294");
        app().loginWindow->Button1->click();
        QVERIFY(ran);
        QCOMPARE(fx.db().count("select count(*) from accounts_dep.smena where w_id=:w and data=:d and time=8",
                               {{"w", worker}, {"d", day}}),
                 1);
        appclock::setToday(QDate());
    }
};

PW_TEST_MAIN(ReconnectTest)
#include "reconnect_test.moc"
