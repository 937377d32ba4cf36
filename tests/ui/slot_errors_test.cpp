// A database error in a slot is caught in the slot and shown there: it never
// unwinds through Qt's signal code (a menu, an item view), which does not
// support exceptions. The signals are emitted directly, with no event and so
// no application-wide catch around them.
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "windows/shell/all_windows.h"

#include <QAction>

using testing::AppFixture;
using testing::TestDb;

namespace {

// Runs fn and tells whether an exception came out of it.
template <typename F>
bool escapes(F&& fn)
{
    try {
        fn();
    } catch (...) {
        return true;
    }
    return false;
}

// The program's own connection is cut by the server, and the database
// takes no new one, so the program's reconnection fails too.
void setConnectionsAllowed(TestDb& db, bool allowed)
{
    db::Connection admin;
    admin.openConninfo(TestDb::adminConninfo(QStringLiteral("postgres")));
    admin.exec(QStringLiteral("alter database \"%1\" allow_connections %2").arg(db.name(), allowed ? "true" : "false"));
}

void cutTheConnection(TestDb& db)
{
    setConnectionsAllowed(db, false);
    db.exec("select pg_terminate_backend(pid) from pg_stat_activity "
            "where datname = current_database() and pid <> pg_backend_pid()");
}

void allowConnections(TestDb& db)
{
    setConnectionsAllowed(db, true);
}

} // namespace

class SlotErrorsTest : public QObject {
    Q_OBJECT
private slots:
    void menuActionThrows()
    {
        AppFixture fx(TestDb::Kind::Demo);
        cutTheConnection(fx.db());
        QVERIFY(!escapes([] { app().mainWindow->N_Rabochie->trigger(); }));
        QCOMPARE(fx.messages().count(), 1);
        QCOMPARE(fx.messages().lastTitle(), QStringLiteral("Ошибка"));
        allowConnections(fx.db());
    }

    void gridDoubleClickThrows()
    {
        AppFixture fx(TestDb::Kind::Demo);
        bool escaped = true;
        bool hadRows = false;
        int boxes = -1;
        platform::setModalScript(QStringLiteral("TForm5"), [&](QDialog* d) {
            auto* f = static_cast<WorkersListWindow*>(d);
            hadRows = f->DBGrid1->model()->rowCount() > 0;
            cutTheConnection(fx.db());
            const QModelIndex first = f->DBGrid1->model()->index(0, 0);
            escaped = escapes([&] { emit f->DBGrid1->doubleClicked(first); });
            boxes = fx.messages().count();
            allowConnections(fx.db());
            return int(QDialog::Rejected);
        });
        app().workersListWindow->OpenBrowse();
        QVERIFY(hadRows);
        QVERIFY(!escaped);
        QCOMPARE(boxes, 1);
    }
};

PW_TEST_MAIN(SlotErrorsTest)
#include "slot_errors_test.moc"
