// The demo shop shows what an office would see.
#include "data/query.h"
#include "domain/statements/prices_sql.h"
#include "support/test_db.h"
#include "support/test_main.h"

class DemoShopTest : public QObject {
    Q_OBJECT
private slots:
    // The price list's export reads the price the enterprise keeps with each
    // operation; in the demo it is the operation's base price, never 0.
    void priceListExportShowsPrices()
    {
        testing::TestDb db(testing::TestDb::Kind::Demo);
        db::Query q(&db.conn());
        q.setSql(sql::prices::kXLS_Rep);
        q.open();
        int ordinary = 0;
        for (int r = 0; r < q.recordCount(); ++r) {
            const int id = q.value(r, "id").toInt();
            if (id >= 7777 && id <= 7780)
                continue;
            ++ordinary;
            const double base = db.scalar("select min(price) from accounts_dep.norm where o_id = :id", {{"id", id}}).toDouble();
            QVERIFY2(base > 0, qPrintable(QString::number(id)));
            QCOMPARE(q.value(r, "cena").toDouble(), base);
        }
        QVERIFY(ordinary > 100);
    }
};

PW_TEST_MAIN(DemoShopTest)
#include "demo_shop_test.moc"
