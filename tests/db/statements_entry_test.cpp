/*
 * Prepares each position entry statement on a fresh test database; the test fails listing every
 * refused statement, one per line, so one run shows all mismatches.
 */
#include "domain/statements/entry_sql.h"
#include "support/prepare_statements.h"
#include "support/test_db.h"
#include "support/test_main.h"

// Every statement of the position entry must fit the schema.
class StatementsEntryTest : public QObject {
    Q_OBJECT
private slots:
    void allPrepare()
    {
        testing::TestDb db;
        const QStringList failures = testing::prepareAll(db.conn(), sql::entry::all());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

PW_TEST_MAIN(StatementsEntryTest)
#include "statements_entry_test.moc"
