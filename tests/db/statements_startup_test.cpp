#include "domain/statements/startup_sql.h"
#include "support/prepare_statements.h"
#include "support/test_db.h"
#include "support/test_main.h"

// Every statement of start-up and the daily log must fit the schema.
class StatementsStartupTest : public QObject {
    Q_OBJECT
private slots:
    void allPrepare()
    {
        testing::TestDb db;
        const QStringList failures = testing::prepareAll(db.conn(), sql::startup::all());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

PW_TEST_MAIN(StatementsStartupTest)
#include "statements_startup_test.moc"
