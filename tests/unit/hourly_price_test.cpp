/*
 * Checks the arithmetic of an hour-paid work record: the price from a norm price with day-off and
 * night factors, the written form of that price, the amount from hours and price, and reading the
 * hours field. The amount test feeds recordPrice's result into recordSum, so sums are built on the
 * price as written.
 */
#include "domain/hourly/work_price.h"
#include "support/test_main.h"

// Price, amount and hours of an hour-paid work record.
class HourlyPriceTest : public QObject {
    Q_OBJECT
private slots:
    void priceAsWritten_data()
    {
        QTest::addColumn<double>("norm");
        QTest::addColumn<bool>("dayOff");
        QTest::addColumn<bool>("night");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << 150.0 << false << false << "150";
        // A day off doubles the norm and night adds a fifth: 150 gives 300, 180, and 150*2*1.2 =
        // 360 when both apply.
        QTest::newRow("day off") << 150.0 << true << false << "300";
        QTest::newRow("night") << 150.0 << false << true << "180";
        QTest::newRow("night on a day off") << 150.0 << true << true << "360";
        QTest::newRow("average piecework at night") << 180.0 << false << true << "216";
        // 12.35*2*1.2 = 29.64, written with two decimals.
        QTest::newRow("fractional norm") << 12.35 << true << true << "29.64";
        QTest::newRow("no norm price") << 0.0 << true << true << "0";
    }
    void priceAsWritten()
    {
        QFETCH(double, norm);
        QFETCH(bool, dayOff);
        QFETCH(bool, night);
        QFETCH(QString, written);
        QCOMPARE(hourly::priceText(hourly::recordPrice(norm, dayOff, night)), written);
    }

    void sumFollowsTheWrittenPrice()
    {
        QCOMPARE(hourly::recordSum(4, hourly::recordPrice(150, true, true)), 1440.0);
        // 3 * 29.64 = 88.92. QCOMPARE on doubles compares fuzzily, so the floating product
        // matches.
        QCOMPARE(hourly::recordSum(3, hourly::recordPrice(12.35, true, true)), 88.92);
        QCOMPARE(hourly::recordSum(0, 150), 0.0);
    }

    void hoursFromText_data()
    {
        QTest::addColumn<QString>("text");
        // value_or(0) turns a refused text into 0, which is also how a zero entry is expected to
        // come out.
        QTest::addColumn<int>("hours"); // 0: refused
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("blank") << "  " << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-3" << 0;
        QTest::newRow("fraction") << "2,5" << 0;
        QTest::newRow("letters") << "abc" << 0;
        // A number beyond int range is refused, not wrapped.
        QTest::newRow("beyond an integer") << "99999999999" << 0;
        QTest::newRow("one") << "1" << 1;
        // Surrounding blanks are trimmed and a leading zero is accepted.
        QTest::newRow("leading zero and blanks") << " 08 " << 8;
    }
    void hoursFromText()
    {
        QFETCH(QString, text);
        QFETCH(int, hours);
        QCOMPARE(hourly::hoursFromText(text).value_or(0), hours);
    }
};

PW_TEST_MAIN(HourlyPriceTest)
#include "hourly_price_test.moc"
