/*
 * Tabled cases fix the hourly rates of pay_rates to the kopeck. helperRate is taken as 70 % of
 * (quantity − scrap) × price per hour, and operatorRate as 120 % of the group pay per hour, each
 * rounded to kopecks with halves going away from zero. Each data slot feeds the slot of the same
 * name, which compares within 1e-9 through same() and prints the result to 17 digits when it
 * differs. Hours of zero or less must give no value, and roundToKopecks is checked on its own with
 * decimal halves that a double holds slightly below the half.
 */
#include "domain/entry/pay_rates.h"
#include "support/test_main.h"

#include <cmath>

// The hourly pay of helpers and of the painting operator, to the kopeck.
class PayRatesTest : public QObject {
    Q_OBJECT

    static bool same(double a, double b) { return std::fabs(a - b) < 1e-9; }

private slots:
    void helperRate_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("scrap");
        QTest::addColumn<double>("hours");
        QTest::addColumn<double>("expected");
        // 2.5 × 40 / 8 = 12.5 an hour, and 70 % of that is 8.75.
        QTest::newRow("70 % of 12.5 an hour") << 2.5 << 40.0 << 0.0 << 8.0 << 8.75;
        // Scrap comes off the quantity first: 2.5 × 32 / 8 = 10, and 70 % of that is 7.0.
        QTest::newRow("scrap is not paid") << 2.5 << 40.0 << 8.0 << 8.0 << 7.0;
        QTest::newRow("all scrap") << 2.5 << 40.0 << 40.0 << 8.0 << 0.0;
        QTest::newRow("rounded down") << 1.0 << 1.0 << 0.0 << 3.0 << 0.23;   // 0.2333…
        QTest::newRow("rounded up") << 1.0 << 2.0 << 0.0 << 3.0 << 0.47;     // 0.4666…
        // 0.7 × 3.75 = 2.625: held a hair below the half in binary
        QTest::newRow("half a kopeck") << 3.75 << 1.0 << 0.0 << 1.0 << 2.63;
        // 0.1613 × 1000 / 7 × 0.7 is 161.3 × 0.1, which is exactly 16.13 in decimal, so a
        // four-decimal price still lands on whole kopecks.
        QTest::newRow("four-decimal price") << 0.1613 << 1000.0 << 0.0 << 7.0 << 16.13;
    }
    void helperRate()
    {
        QFETCH(double, price);
        QFETCH(double, quantity);
        QFETCH(double, scrap);
        QFETCH(double, hours);
        QFETCH(double, expected);
        // An empty optional means no rate; every row here has positive hours, so a value must come
        // back.
        const std::optional<double> r = pay_rates::helperRate(price, quantity, scrap, hours);
        QVERIFY(r.has_value());
        QVERIFY2(same(*r, expected), qPrintable(QString::number(*r, 'g', 17)));
    }

    void operatorRate_data()
    {
        QTest::addColumn<double>("pay");
        QTest::addColumn<double>("hours");
        QTest::addColumn<double>("expected");
        QTest::newRow("120 % of 20 an hour") << 160.0 << 8.0 << 24.0;
        QTest::newRow("rounded") << 100.0 << 7.0 << 17.14; // 17.1428…
        // 0.05 / 12 × 1.2 = 0.005, exactly half a kopeck, which must go up to 0.01.
        QTest::newRow("half a kopeck up") << 0.05 << 12.0 << 0.01; // 0.005
        QTest::newRow("group pay of 0") << 0.0 << 5.0 << 0.0;
    }
    void operatorRate()
    {
        QFETCH(double, pay);
        QFETCH(double, hours);
        QFETCH(double, expected);
        const std::optional<double> r = pay_rates::operatorRate(pay, hours);
        QVERIFY(r.has_value());
        QVERIFY2(same(*r, expected), qPrintable(QString::number(*r, 'g', 17)));
    }

    // No hours, no rate: a division by zero must not reach the database.
    void noHoursNoRate()
    {
        QVERIFY(!pay_rates::helperRate(2.5, 40, 0, 0).has_value());
        // Negative hours are refused like zero hours, not turned into a negative rate.
        QVERIFY(!pay_rates::helperRate(2.5, 40, 0, -1).has_value());
        QVERIFY(!pay_rates::operatorRate(160, 0).has_value());
    }

    void roundToKopecks_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("2.675 held below the half") << 2.675 << 2.68;
        QTest::newRow("1.005 held below the half") << 1.005 << 1.01;
        QTest::newRow("just under a half") << 2.67499 << 2.67;
        QTest::newRow("negative half away from zero") << -2.675 << -2.68;
        // Seven whole digits with a half kopeck still round up, to 123456.79.
        QTest::newRow("large") << 123456.785 << 123456.79;
    }
    void roundToKopecks()
    {
        QFETCH(double, value);
        QFETCH(double, expected);
        const double r = pay_rates::roundToKopecks(value);
        QVERIFY2(same(r, expected), qPrintable(QString::number(r, 'g', 17)));
    }
};

PW_TEST_MAIN(PayRatesTest)
#include "pay_rates_test.moc"
