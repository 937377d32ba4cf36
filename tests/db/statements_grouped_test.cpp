/*
 * Prepares every grouped timesheet statement on a fresh test database and fails listing each one
 * the server refused, one per line.
 */
#include "domain/statements/grouped_timesheet_sql.h"
#include "support/prepare_statements.h"
#include "support/test_db.h"
#include "support/test_main.h"

// Every statement of the grouped timesheets must fit the schema.
class StatementsGroupedTest : public QObject {
    Q_OBJECT
private slots:
    void allPrepare()
    {
        testing::TestDb db;
        const QStringList failures = testing::prepareAll(db.conn(), sql::grouped::all());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        // An empty list prepares nothing and yields no failures, so it would pass the check above;
        // this catches it.
        QVERIFY(!sql::grouped::all().empty());
    }
};

PW_TEST_MAIN(StatementsGroupedTest)
#include "statements_grouped_test.moc"
