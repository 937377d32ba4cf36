/*
 * Prepares each statement list of the program on one test database shared by all rows, one data
 * row per list, so a failing row's name shows which area the refused statement belongs to. The
 * lists enter the data table as pointers, not copies, and each row also rejects an empty list.
 */
#include "domain/statements/entry_sql.h"
#include "domain/statements/grouped_timesheet_sql.h"
#include "domain/statements/groups_sql.h"
#include "domain/statements/helpers_sql.h"
#include "domain/statements/hourly_sql.h"
#include "domain/statements/kinds_sql.h"
#include "domain/statements/painting_sql.h"
#include "domain/statements/prices_sql.h"
#include "domain/statements/products_sql.h"
#include "domain/statements/journal_sql.h"
#include "domain/statements/reconciliation_sql.h"
#include "domain/statements/report_sql.h"
#include "domain/statements/startup_sql.h"
#include "domain/statements/timesheet_rebuild_sql.h"
#include "domain/statements/timesheet_sql.h"
#include "domain/statements/timesheet_totals_sql.h"
#include "domain/statements/workers_sql.h"
#include "support/prepare_statements.h"
#include "support/test_db.h"
#include "support/test_main.h"

#include <memory>

// Registers the pointer type with Qt's meta-type system, which QTest::addColumn and QFETCH need to
// store and read it in the data table.
Q_DECLARE_METATYPE(const sql::NamedList*)

// Every statement the program sends must fit the schema: each list is
// prepared on the server, and a failure names the statement and the server's
// complaint.
class StatementsTest : public QObject {
    Q_OBJECT
private slots:
    // One database serves every data row: it is created before the first test function runs and
    // destroyed after the last.
    void initTestCase() { m_db = std::make_unique<testing::TestDb>(); }
    void cleanupTestCase() { m_db.reset(); }

    void allPrepare_data()
    {
        QTest::addColumn<const sql::NamedList*>("statements");
        QTest::newRow("start-up and the daily log") << &sql::startup::all();
        QTest::newRow("position entry") << &sql::entry::all();
        QTest::newRow("helper workers") << &sql::helpers::all();
        QTest::newRow("painting operator") << &sql::painting::all();
        QTest::newRow("hour-paid work") << &sql::hourly::all();
        QTest::newRow("workers directory") << &sql::workers::all();
        QTest::newRow("products directory") << &sql::products::all();
        QTest::newRow("price list, its dialogs and export") << &sql::prices::all();
        QTest::newRow("operation kinds directory") << &sql::kinds::all();
        QTest::newRow("nomenclature groups directory") << &sql::groups::all();
        QTest::newRow("timesheets") << &sql::timesheets::all();
        QTest::newRow("timesheet rebuild") << &sql::timesheet_rebuild::all();
        QTest::newRow("timesheet totals") << &sql::timesheet_totals::all();
        QTest::newRow("grouped timesheets") << &sql::grouped::all();
        QTest::newRow("reports") << &sql::reports::all();
        QTest::newRow("timesheet check") << &sql::reconciliation::all();
        QTest::newRow("change journal and closed months") << &sql::journal::all();
    }
    void allPrepare()
    {
        QFETCH(const sql::NamedList*, statements);
        // An empty list would prepare nothing and report no failures, so it is refused before
        // preparing.
        QVERIFY(!statements->empty());
        const QStringList failures = testing::prepareAll(m_db->conn(), *statements);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }

private:
    // Owned here so cleanupTestCase can drop the database at a known point; null before
    // initTestCase runs.
    std::unique_ptr<testing::TestDb> m_db;
};

PW_TEST_MAIN(StatementsTest)
#include "statements_test.moc"
