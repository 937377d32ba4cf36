/*
 * Prepares every timesheets statement on a fresh test database and fails listing each one the
 * server refused, one per line.
 */
#include "domain/statements/timesheet_sql.h"
#include "support/prepare_statements.h"
#include "support/test_db.h"
#include "support/test_main.h"

// Every timesheets statement must fit the schema.
class StatementsTimesheetsTest : public QObject {
    Q_OBJECT
private slots:
    void allPrepare()
    {
        testing::TestDb db;
        const QStringList failures = testing::prepareAll(db.conn(), sql::timesheets::all());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        // An empty list prepares nothing and yields no failures, so it would pass the check above;
        // this catches it.
        QVERIFY(!sql::timesheets::all().empty());
    }
};

PW_TEST_MAIN(StatementsTimesheetsTest)
#include "statements_timesheets_test.moc"
