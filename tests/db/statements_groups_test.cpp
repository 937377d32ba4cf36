#include "domain/statements/groups_sql.h"
#include "support/prepare_statements.h"
#include "support/test_db.h"
#include "support/test_main.h"

// Every statement of the nomenclature groups directory must fit the schema.
class StatementsGroupsTest : public QObject {
    Q_OBJECT
private slots:
    void allPrepare()
    {
        testing::TestDb db;
        const QStringList failures = testing::prepareAll(db.conn(), sql::groups::all());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

PW_TEST_MAIN(StatementsGroupsTest)
#include "statements_groups_test.moc"
