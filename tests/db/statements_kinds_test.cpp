#include "domain/statements/kinds_sql.h"
#include "support/prepare_statements.h"
#include "support/test_db.h"
#include "support/test_main.h"

// Every statement of the operation kinds directory must fit the schema.
class StatementsKindsTest : public QObject {
    Q_OBJECT
private slots:
    void allPrepare()
    {
        testing::TestDb db;
        const QStringList failures = testing::prepareAll(db.conn(), sql::kinds::all());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

PW_TEST_MAIN(StatementsKindsTest)
#include "statements_kinds_test.moc"
