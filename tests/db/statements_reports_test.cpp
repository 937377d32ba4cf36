/*
 * Prepares every reports statement on a fresh test database and fails listing each one the server
 * refused, one per line.
 */
#include "domain/statements/report_sql.h"
#include "support/prepare_statements.h"
#include "support/test_db.h"
#include "support/test_main.h"

// Every reports statement must fit the schema.
class StatementsReportsTest : public QObject {
    Q_OBJECT
private slots:
    void allPrepare()
    {
        testing::TestDb db;
        const QStringList failures = testing::prepareAll(db.conn(), sql::reports::all());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        // An empty list prepares nothing and reports no failures, so it would pass the check
        // above.
        QVERIFY(!sql::reports::all().empty());
    }
};

PW_TEST_MAIN(StatementsReportsTest)
#include "statements_reports_test.moc"
