#include "domain/statements/helpers_sql.h"
#include "domain/statements/painting_sql.h"
#include "support/prepare_statements.h"
#include "support/test_db.h"
#include "support/test_main.h"

// Every statement of the helper workers and of the painting operator must fit the schema.
class StatementsEntryPayTest : public QObject {
    Q_OBJECT
private slots:
    void allPrepare()
    {
        testing::TestDb db;
        QStringList failures = testing::prepareAll(db.conn(), sql::helpers::all());
        failures << testing::prepareAll(db.conn(), sql::painting::all());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

PW_TEST_MAIN(StatementsEntryPayTest)
#include "statements_entry_pay_test.moc"
