/*
 * Prepares every hour-paid work statement on a fresh test database; the test fails with all
 * refused statements joined one per line, so one run shows every mismatch.
 */
#include "domain/statements/hourly_sql.h"
#include "support/prepare_statements.h"
#include "support/test_db.h"
#include "support/test_main.h"

// Every statement of the hour-paid work must fit the schema.
class StatementsHourlyTest : public QObject {
    Q_OBJECT
private slots:
    void allPrepare()
    {
        testing::TestDb db;
        const QStringList failures = testing::prepareAll(db.conn(), sql::hourly::all());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

PW_TEST_MAIN(StatementsHourlyTest)
#include "statements_hourly_test.moc"
