#include "core/money.h"
#include "domain/entry/pay_rates.h"
#include "domain/entry/pricing.h"
#include "reports/masks.h"
#include "support/test_main.h"

// Prices, rates and printed amounts are rounded on the decimal value, the way
// the payroll's float8 → numeric cast reads it, not on the binary double.
class MoneyTest : public QObject {
    Q_OBJECT

private slots:
    void rounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        // half a ten-thousandth: 0.4567 in overtime is 0.68505, held as 0.685049999…
        QTest::newRow("overtime price 0.4567 × 1.5") << 0.4567 * 1.5 << 4 << "0.6851";
        QTest::newRow("list price half up") << 0.16125 << 4 << "0.1613";
        QTest::newRow("list price below the half") << 0.161249 << 4 << "0.1612";
        QTest::newRow("third shift 1.2345 × 1.2") << 1.2345 * 1.2 << 4 << "1.4814";
        QTest::newRow("carry through nines") << 99.99995 << 4 << "100.0000";
        // half a kopeck
        QTest::newRow("2.675") << 2.675 << 2 << "2.68";
        QTest::newRow("1.005") << 1.005 << 2 << "1.01";
        QTest::newRow("0.09 / 1.2") << 0.09 / 1.2 << 2 << "0.08";
        QTest::newRow("negative half") << -2.675 << 2 << "-2.68";
        QTest::newRow("9.995 carries into the rubles") << 9.995 << 2 << "10.00";
        QTest::newRow("large amount") << 12345678.125 << 2 << "12345678.13";
        QTest::newRow("just below the half") << 0.004999 << 2 << "0.00";
        QTest::newRow("negative zero has no sign") << -0.004 << 2 << "0.00";
        QTest::newRow("zero") << 0.0 << 2 << "0.00";
        QTest::newRow("tiny") << 1e-20 << 2 << "0.00";
        QTest::newRow("whole, half up") << 2.5 << 0 << "3";
        QTest::newRow("whole, negative half") << -0.5 << 0 << "-1";
        QTest::newRow("three decimals") << 1.0005 << 3 << "1.001";
    }
    void rounding()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(money::fixedText(value, decimals), expected);
        QCOMPARE(money::roundTo(value, decimals), expected.toDouble());
    }

    // Every place that rounds a price, a rate or a mask goes the same way.
    void everyRoundingAgrees()
    {
        QCOMPARE(pricing::round4(pricing::positionPrice(0.4567, false, 4)), 0.6851);
        QCOMPARE(pricing::listPrice(0.16125), 0.1613);
        QCOMPARE(pay_rates::roundToKopecks(2.675), 2.68);
        QCOMPARE(reports::formatMask(0.09 / 1.2, QStringLiteral("#0.00")), QStringLiteral("0,08"));
        QCOMPARE(reports::formatMask(0.09 / 1.2, QString()), QStringLiteral("0,08"));
        QCOMPARE(reports::formatMask(-0.001, QStringLiteral("#0.00")), QStringLiteral("0,00"));
        QCOMPARE(reports::formatMask(2.5, QStringLiteral("#0")), QStringLiteral("3"));
        QCOMPARE(money::kopecks(2.675), qint64(268));
        QCOMPARE(money::kopecks(-0.075), qint64(-8));
    }

    // The one text of a kopeck amount: plain (reports, exports) and with the
    // locale's digit groups (the sums of a grid's money columns).
    void kopecksTexts_data()
    {
        QTest::addColumn<qint64>("kopecks");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("grouped");
        const QString nbsp(QChar(0x00A0));
        QTest::newRow("zero") << qint64(0) << "0,00" << "0,00";
        QTest::newRow("under a ruble, negative") << qint64(-5) << "-0,05" << "-0,05";
        QTest::newRow("whole rubles") << qint64(12300) << "123,00" << "123,00";
        QTest::newRow("thousands") << qint64(123450) << "1234,50" << "1" + nbsp + "234,50";
        QTest::newRow("millions, negative") << qint64(-123456789) << "-1234567,89"
                                            << "-1" + nbsp + "234" + nbsp + "567,89";
        QTest::newRow("beyond 32 bits") << qint64(500000000001) << "5000000000,01"
                                        << "5" + nbsp + "000" + nbsp + "000" + nbsp + "000,01";
    }
    void kopecksTexts()
    {
        QFETCH(qint64, kopecks);
        QFETCH(QString, plain);
        QFETCH(QString, grouped);
        QCOMPARE(money::kopecksText(kopecks, QLatin1Char(',')), plain);
        QCOMPARE(money::kopecksText(kopecks, QLocale(QLocale::Russian, QLocale::Russia)), grouped);
    }

    // Over whole ranges, against exact integer arithmetic: every list price
    // 0.0001–20.0000 in overtime (n/10000 × 1.5 = 3n/20000), and every amount
    // 0.01–20 000.00 divided by 1.2 (k/100 / 1.2 = 5k/6 kopecks).
    void wholeRangesMatchExactArithmetic()
    {
        for (qint64 n = 1; n <= 200000; ++n) {
            const qint64 exact = (3 * n + 1) / 2; // ten-thousandths, halves up
            const double got = pricing::round4(double(n) / 10000.0 * 1.5);
            if (got != double(exact) / 10000.0)
                QFAIL(qPrintable(QStringLiteral("price %1: %2").arg(n).arg(got, 0, 'g', 17)));
        }
        for (qint64 k = 1; k <= 2000000; k += 37) {
            const qint64 exact = (10 * k + 6) / 12; // kopecks, halves up
            if (money::kopecks(double(k) / 100.0 / 1.2) != exact)
                QFAIL(qPrintable(QStringLiteral("amount %1").arg(k)));
        }
    }
};

PW_TEST_MAIN(MoneyTest)
#include "money_test.moc"
