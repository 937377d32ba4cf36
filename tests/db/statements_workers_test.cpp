/*
 * Prepares every workers directory statement on a fresh test database; the test fails listing
 * every refused statement, one per line, so one run shows all mismatches.
 */
#include "domain/statements/workers_sql.h"
#include "support/prepare_statements.h"
#include "support/test_db.h"
#include "support/test_main.h"

// Every statement of the workers directory must fit the schema.
class StatementsWorkersTest : public QObject {
    Q_OBJECT
private slots:
    void allPrepare()
    {
        testing::TestDb db;
        const QStringList failures = testing::prepareAll(db.conn(), sql::workers::all());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

PW_TEST_MAIN(StatementsWorkersTest)
#include "statements_workers_test.moc"
