/*
 * Exercises the program's start-up against a real test database: creating the application on an
 * unreachable server, which windows are created and in what order, the build-stamp comparison kept
 * in accounts_dep.ver, the schema-version check and the catch for a database error that escapes an
 * event handler. Each test builds its own application, through AppFixture or directly with
 * createApplication and destroyApplication, and captures message boxes with a recording presenter.
 * The terminate flag outlives a test, so tests that raise it clear it with resetTerminateRequested
 * before a later check could see it.
 */
#include "core/build_stamp.h"
#include "data/db_error.h"
#include "domain/schema/migrations.h"
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "windows/shell/all_windows.h"

#include <QElapsedTimer>

// Start-up: connection, creation of every window, the build-stamp gate, the
// shared existence check and the default error display.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void failedConnectionEndsWithoutLogin()
    {
        // No AppFixture here, since starting the application is what is tested; the recorder is
        // created first so the connection-failure box is captured.
        testing::RecordingMessages messages;
        // Cleared first because the test asserts below that the failure raises it.
        platform::resetTerminateRequested();
        // A socket directory that does not exist means no server can be reached, so
        // createApplication reports failure.
        QVERIFY(!createApplication("no_such_db", "/nonexistent/socket/dir"));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.lastText(), QString::fromUtf8("Подключение к БД отсутсвует!!!"));
        QCOMPARE(messages.lastTitle(), QString::fromUtf8("Ошибка!"));
        QCOMPARE(messages.boxes().last().icon, msg::Icon::Error);
        QVERIFY(platform::terminateRequested());
        // Start-up stops before any window is created, so both pointers stay null.
        QVERIFY(app().loginWindow == nullptr);
        QVERIFY(app().mainWindow == nullptr);
        destroyApplication();
    }

    void everyWindowCreatedAndLoginCaptioned()
    {
        testing::AppFixture fx;
        QVERIFY(fx.started());
        // The shared queries module plus a sample of the windows; the full list is checked by
        // order below.
        QVERIFY(app().sharedQueries && app().mainWindow && app().loginWindow && app().workerEditDialog && app().paintingOperationDialog && app().payrollTimesheetWindow);
        QVERIFY(app().sharedQueries->ADO_DB.isOpen());
        QVERIFY(app().loginWindow->isVisible());
        QVERIFY(!app().mainWindow->isVisible());
        const BuildStamp s = currentBuildStamp();
        QCOMPARE(app().loginWindow->windowTitle(),
                 QString::fromUtf8("Авторизация (build: %1.%2)").arg(s.date).arg(s.time));
        QCOMPARE(app().mainWindow->BuildDate, s.date);
        QCOMPARE(app().mainWindow->BuildTime, s.time);
        // The main window's 30 s timer runs from start, while the login window's 5 s timer stays
        // idle until a version mismatch arms it.
        QCOMPARE(app().mainWindow->Timer1.interval(), 30000);
        QVERIFY(app().mainWindow->Timer1.isActive());
        QCOMPARE(app().loginWindow->Timer1.interval(), 5000);
        QVERIFY(!app().loginWindow->Timer1.isActive());
        QCOMPARE(fx.messages().count(), 0);
        // Expected creation order by form class name; the data module comes second, right after
        // the main form.
        const QStringList order = {"TForm1", "TDataModule6", "TForm23", "TForm2", "TForm3", "TForm4", "TForm5",
                                   "TForm7", "TForm8", "TForm9", "TForm10", "TForm11", "TForm18", "TForm19",
                                   "TForm21", "TForm15", "TForm16", "TForm17", "TForm20", "TForm22", "TForm24",
                                   "TForm25", "TForm26", "TForm27", "TForm29", "TForm31", "TForm30", "TForm132",
                                   "TForm33", "TForm134"};
        QCOMPARE(app().created, order);
        // the check of the login window's activation stored this build
        QCOMPARE(fx.db().scalar("select d from accounts_dep.ver").toInt(), s.date);
        QCOMPARE(fx.db().scalar("select t from accounts_dep.ver").toInt(), s.time);
        testing::saveScreenshot(app().loginWindow, "login_window");
    }

    void buildStampGate()
    {
        testing::AppFixture fx(testing::TestDb::Kind::Schema);
        const BuildStamp s = currentBuildStamp();
        SharedQueries* sharedQueries = app().sharedQueries;

        // an older stamp in the database is replaced by ours
        fx.db().exec("update accounts_dep.ver set d = :d, t = :t, delim = ','", {{"d", s.date - 1}, {"t", 86000}});
        sharedQueries->CheckBuildStamp();
        QCOMPARE(fx.db().scalar("select d from accounts_dep.ver").toInt(), s.date);
        QCOMPARE(fx.db().scalar("select t from accounts_dep.ver").toInt(), s.time);
        // The delimiter read back from ver is applied to numbers, so "12.5" becomes "12,5".
        QCOMPARE(sharedQueries->storedDelim(), QString(","));
        QCOMPARE(sharedQueries->ApplyDelim("12.5"), QString("12,5"));

        // an equal stamp writes nothing
        const QString xmin = fx.db().scalar("select xmin::text from accounts_dep.ver");
        sharedQueries->CheckBuildStamp();
        QCOMPARE(fx.db().scalar("select xmin::text from accounts_dep.ver"), xmin);
        QCOMPARE(fx.messages().count(), 0);
        QVERIFY(!platform::terminateRequested());

        // a newer stamp: message, the login window's timer armed, the program ends
        fx.db().exec("update accounts_dep.ver set d = :d, t = 0", {{"d", s.date + 1}});
        sharedQueries->CheckBuildStamp();
        QCOMPARE(fx.messages().count(), 1);
        QCOMPARE(fx.messages().lastText(),
                 QString::fromUtf8("Версия программы не соответсвует БД! Запустите программу через 5 мин."));
        QCOMPARE(fx.messages().lastTitle(), QString::fromUtf8("Ошибка"));
        QVERIFY(app().loginWindow->Timer1.isActive());
        QVERIFY(platform::terminateRequested());
        QCOMPARE(fx.db().scalar("select d from accounts_dep.ver").toInt(), s.date + 1);
        platform::resetTerminateRequested();

        // a newer time on the same day counts as newer too
        fx.messages().clear();
        // Same date, time one second later: the comparison takes the time into account when dates
        // are equal.
        fx.db().exec("update accounts_dep.ver set d = :d, t = :t", {{"d", s.date}, {"t", s.time + 1}});
        sharedQueries->CheckBuildStamp();
        QCOMPARE(fx.messages().count(), 1);
        platform::resetTerminateRequested();
    }

    // Nobody presses OK: the login window's timer, armed before the message
    // appears, ends the older client while the message is still open.
    void olderClientEndsWhileTheMessageIsOpen()
    {
        testing::AppFixture fx(testing::TestDb::Kind::Schema);
        fx.db().exec("update accounts_dep.ver set d = :d, t = 0", {{"d", currentBuildStamp().date + 1}});
        // A presenter that keeps the box open by pumping events for up to 3 s and records whether
        // termination was requested before it returned.
        struct Unattended : msg::Presenter {
            bool endedWhileOpen = false;
            int show(const msg::Box&) override
            {
                QElapsedTimer open;
                open.start();
                // processEvents lets the login window's timer fire while show() has not yet
                // returned.
                while (!platform::terminateRequested() && open.elapsed() < 3000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                endedWhileOpen = platform::terminateRequested();
                return msg::Ok;
            }
        } unattended;
        // install returns the previous presenter, put back after the check so the fixture's
        // recorder resumes.
        msg::Presenter* recording = msg::install(&unattended);
        app().loginWindow->Timer1.setInterval(50); // the 5 s of the real window, shortened
        app().sharedQueries->CheckBuildStamp();
        msg::install(recording);
        QVERIFY(unattended.endedWhileOpen);
        platform::resetTerminateRequested();
    }

    // A database older than this build: the upgrade command is named, the
    // program ends before anyone logs in, and no build stamp is written.
    void olderDatabaseRefused()
    {
        testing::TestDb db;
        // Removing the required version's row leaves the database one version behind, as the
        // expected message says.
        db.exec("delete from accounts_dep.schema_version where version = :v", {{"v", schema::requiredVersion()}});
        testing::RecordingMessages messages;
        platform::resetTerminateRequested();
        // The connection itself succeeds, so createApplication returns true; the refusal is
        // checked only after settle.
        QVERIFY(createApplication(db.name(), testing::TestDb::server()));
        testing::AppFixture::settle();
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.lastText(),
                 QString::fromUtf8("База данных требует обновления до версии %1 (сейчас %2). "
                                   "Обновите её: piecework-batch %3 %4 upgrade-db")
                     .arg(schema::requiredVersion())
                     .arg(schema::requiredVersion() - 1)
                     .arg(db.name(), testing::TestDb::server()));
        QCOMPARE(messages.lastTitle(), QString::fromUtf8("Ошибка"));
        QCOMPARE(messages.boxes().last().icon, msg::Icon::Error);
        QVERIFY(platform::terminateRequested());
        // The stamp is never written because the program ends before login activation.
        QCOMPARE(db.scalar("select d from accounts_dep.ver"), QString("0"));
        destroyApplication();

        // never upgraded at all: no version table
        db.exec("drop table accounts_dep.schema_version");
        platform::resetTerminateRequested();
        QVERIFY(createApplication(db.name(), testing::TestDb::server()));
        testing::AppFixture::settle();
        QVERIFY(messages.lastText().contains(QString::fromUtf8("(сейчас без версии)")));
        QVERIFY(platform::terminateRequested());
        destroyApplication();
        platform::resetTerminateRequested();
    }

    // A database newer than this build is refused like a newer build stamp.
    // The version is read once per connection: the running program keeps the
    // answer it got, a new connection reads the table again.
    void newerDatabaseRefusedAndVersionReadOnce()
    {
        testing::AppFixture fx(testing::TestDb::Kind::Schema);
        QCOMPARE(fx.messages().count(), 0);
        // The version is read when the connection opens and kept by the SharedQueries object.
        QCOMPARE(app().sharedQueries->schemaVersion(), schema::requiredVersion());
        fx.db().exec("insert into accounts_dep.schema_version (version, name) values (:v, 'from_a_newer_build')",
                     {{"v", schema::requiredVersion() + 1}});
        // The newer row is ignored by this object because it keeps its earlier answer; no message
        // appears.
        QVERIFY(app().sharedQueries->CheckSchemaVersion());
        QCOMPARE(fx.messages().count(), 0);

        // A fresh SharedQueries with its own connection reads the table anew, sees the newer
        // version and refuses like a newer build stamp.
        SharedQueries second;
        second.ADO_DB.open(db::Connection::composeConnectionString(fx.db().name(), testing::TestDb::server()));
        QVERIFY(!second.CheckSchemaVersion());
        QCOMPARE(second.schemaVersion(), schema::requiredVersion() + 1);
        QCOMPARE(fx.messages().count(), 1);
        QCOMPARE(fx.messages().lastText(),
                 QString::fromUtf8("Версия программы не соответсвует БД! Запустите программу через 5 мин."));
        QVERIFY(app().loginWindow->Timer1.isActive());
        QVERIFY(platform::terminateRequested());
        platform::resetTerminateRequested();
    }

    void emptyVerTableGetsOurRow()
    {
        testing::AppFixture fx(testing::TestDb::Kind::Schema);
        fx.db().exec("delete from accounts_dep.ver");
        app().sharedQueries->CheckBuildStamp();
        QCOMPARE(fx.db().count("select count(*) from accounts_dep.ver"), 1);
        QCOMPARE(fx.db().scalar("select d from accounts_dep.ver").toInt(), currentBuildStamp().date);
    }

    void checkExists()
    {
        testing::AppFixture fx(testing::TestDb::Kind::Schema);
        // A zero cnt gives false and no message; a nonzero cnt gives true and shows the given text
        // as an error.
        QVERIFY(!app().sharedQueries->CheckExists("select 0 as cnt", QString::fromUtf8("Есть!")));
        QCOMPARE(fx.messages().count(), 0);
        // The named parameter n is bound to 3, so the series yields cnt = 3.
        QVERIFY(app().sharedQueries->CheckExists("select count(*) as cnt from generate_series(1, :n)",
                                      QString::fromUtf8("Такая запись уже есть!"), {{"n", 3}}));
        QCOMPARE(fx.messages().count(), 1);
        QCOMPARE(fx.messages().lastText(), QString::fromUtf8("Такая запись уже есть!"));
        QCOMPARE(fx.messages().lastTitle(), QString::fromUtf8("Ошибка"));
        QCOMPARE(fx.messages().boxes().last().icon, msg::Icon::Error);
        // The Control query used by the check is closed again afterwards.
        QVERIFY(!app().sharedQueries->Control.isOpen());
    }

    void escapedDatabaseErrorIsShownAndProgramGoesOn()
    {
        testing::AppFixture fx(testing::TestDb::Kind::Schema);
        // An event handler that lets a database error escape, run through the
        // event loop.  (Every slot of the program catches its own errors; this
        // is the last net.  A plain object's event keeps the unwinding out of
        // the widgets' own event code, which does not expect it.)
        struct Throwing : QObject {
            // Only the User event throws; every other event goes to the base class so the object
            // behaves normally.
            bool event(QEvent* e) override
            {
                if (e->type() != QEvent::User)
                    return QObject::event(e);
                // Executing against a missing table raises a database error out of event().
                app().sharedQueries->ADO_DB.exec("delete from accounts_dep.no_such_table");
                return true;
            }
        } receiver;
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        // Delivery goes through the application's event dispatch, where the escaped error is
        // caught and shown.
        QCoreApplication::sendPostedEvents(&receiver);
        QCOMPARE(fx.messages().count(), 1);
        // The box shows a fixed text; the server's own wording, naming the table, goes into the
        // details.
        QCOMPARE(fx.messages().lastText(), QString("Сервер базы данных отказался выполнить действие. Действие отменено, ничего не записано."));
        QVERIFY(fx.messages().boxes().last().details.contains("no_such_table"));
        QCOMPARE(fx.messages().boxes().last().icon, msg::Icon::Error);
        // After the error the connection stays open and still answers queries.
        QVERIFY(app().sharedQueries->ADO_DB.isOpen());
        QCOMPARE(fx.db().scalar("select 1").toInt(), 1);
    }
};

PW_TEST_MAIN(StartupTest)
#include "startup_test.moc"
