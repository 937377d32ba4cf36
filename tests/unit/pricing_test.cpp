/*
 * Pins the pricing helpers. positionPrice multiplies the list price by 2 on a day off, and by 1.2
 * for shift 3 or 1.5 for shift 4; listPrice and round4 keep four decimals. The text functions
 * build the operation name, numbers with a chosen decimal mark, and the shown derivation of a
 * price. Data slots feed the slots of the same name; numeric results compare within 1e-12 and
 * texts compare exactly. storedPriceText works back from a stored price to the factors that give
 * it, or says the list price has moved.
 */
#include "domain/entry/pricing.h"
#include "support/test_main.h"

// The price a picked operation gives a position, and the texts the price
// list shows and exports.
class PricingTest : public QObject {
    Q_OBJECT
private slots:
    void positionPrice_data()
    {
        QTest::addColumn<double>("base");
        QTest::addColumn<bool>("dayOff");
        QTest::addColumn<int>("shift");
        QTest::addColumn<double>("expected");
        // Shifts 1 and 2 add no factor on a working day.
        QTest::newRow("shift 1") << 4.5 << false << 1 << 4.5;
        QTest::newRow("shift 2") << 4.5 << false << 2 << 4.5;
        QTest::newRow("shift 1, day off") << 4.5 << true << 1 << 9.0;
        QTest::newRow("shift 3") << 10.0 << false << 3 << 12.0;
        // The factors multiply: 2 × 1.2 = 2.4, so 10 becomes 24.
        QTest::newRow("shift 3, day off: 2.4 times") << 10.0 << true << 3 << 24.0;
        QTest::newRow("overtime: 1.5 times") << 10.0 << false << 4 << 15.0;
        QTest::newRow("overtime, day off") << 10.0 << true << 4 << 30.0;
        // Zero stays zero whatever the factors.
        QTest::newRow("zero price") << 0.0 << true << 3 << 0.0;
    }
    void positionPrice()
    {
        QFETCH(double, base);
        QFETCH(bool, dayOff);
        QFETCH(int, shift);
        QFETCH(double, expected);
        QVERIFY(qAbs(pricing::positionPrice(base, dayOff, shift) - expected) < 1e-12);
    }

    void listPriceKeepsFourDecimals_data()
    {
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("expected");
        QTest::newRow("short price unchanged") << 9.02 << 9.02;
        // 1.23456 becomes 1.2346, and 1.23454 becomes 1.2345 in the next row.
        QTest::newRow("fifth decimal rounds up") << 1.23456 << 1.2346;
        QTest::newRow("fifth decimal rounds down") << 1.23454 << 1.2345;
        QTest::newRow("zero") << 0.0 << 0.0;
    }
    void listPriceKeepsFourDecimals()
    {
        QFETCH(double, lowest);
        QFETCH(double, expected);
        QVERIFY(qAbs(pricing::listPrice(lowest) - expected) < 1e-12);
    }

    void reservedOperations()
    {
        // Just 7777 and 7778 pass here; their neighbour 7779 and 0 do not.
        QVERIFY(pricing::isReservedOperation(7777));
        QVERIFY(pricing::isReservedOperation(7778));
        QVERIFY(!pricing::isReservedOperation(7779));
        QVERIFY(!pricing::isReservedOperation(0));
    }

    void operationText_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("kind");
        // naimen is used as it stands: 0 gives the finished-goods stage text, and 1 and 2 give the
        // blanks text.
        QTest::addColumn<int>("naimen");
        QTest::addColumn<QString>("expected");
        // Mark and kind are trimmed before they are joined with "; ".
        QTest::newRow("finished, trimmed") << " КР-100  " << "Гибка " << 0 << "КР-100; Гибка; Готовая продукция";
        QTest::newRow("blanks") << "КР-100" << "Гибка" << 1 << "КР-100; Гибка; Заготовки";
        QTest::newRow("any other stage is blanks") << "КР-100" << "Гибка" << 2 << "КР-100; Гибка; Заготовки";
    }
    void operationText()
    {
        QFETCH(QString, mark);
        QFETCH(QString, kind);
        QFETCH(int, naimen);
        QFETCH(QString, expected);
        QCOMPARE(pricing::operationText(mark, kind, naimen), expected);
    }

    void generalText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("whole") << 12.0 << "12";
        QTest::newRow("fraction") << 12.5 << "12,5";
        QTest::newRow("no trailing zeros") << 4.25 << "4,25";
        // 0.1 + 0.2 is 0.30000000000000004 as a double; fifteen significant digits print it as
        // 0,3.
        QTest::newRow("15 significant digits") << 0.1 + 0.2 << "0,3";
        QTest::newRow("negative") << -3.75 << "-3,75";
    }
    void generalText()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(pricing::generalText(value, QLatin1Char(',')), expected);
    }

    void derivation_data()
    {
        QTest::addColumn<double>("base");
        QTest::addColumn<bool>("dayOff");
        QTest::addColumn<int>("shift");
        QTest::addColumn<QString>("expected");
        // Each factor appears with its reason in parentheses: 4.5 × 2 × 1.2 = 10.8.
        QTest::newRow("day off, third shift") << 4.5 << true << 3 << "4,5 × 2 (выходной) × 1,2 (смена 3) = 10,8";
        QTest::newRow("overtime") << 4.5 << false << 4 << "4,5 × 1,5 (переработка) = 6,75";
        // The base is shown rounded as 0,1613, but the product comes from 0.16127: 0.32254 rounds
        // to 0,3225, not to the 0,3226 that 0.1613 × 2 would give.
        QTest::newRow("day off only") << 0.16127 << true << 1 << "0,1613 × 2 (выходной) = 0,3225";
        // No factor applies, so the text says the list price is used as it is.
        QTest::newRow("plain list price") << 4.5 << false << 2 << "4,5 — по прейскуранту, без надбавок";
    }
    void derivation()
    {
        QFETCH(double, base);
        QFETCH(bool, dayOff);
        QFETCH(int, shift);
        QFETCH(QString, expected);
        QCOMPARE(pricing::derivationText(base, dayOff, shift, QLatin1Char(',')), expected);
    }

    // 10.8 / 4.5 = 2.4 means both the day off and shift 3. Stored 5 against a list price of 4.5 on
    // shift 1 fits neither 4.5 nor 9, so both prices are shown instead.
    void storedPriceExplained()
    {
        // the day-off factor is found from the stored price
        QCOMPARE(pricing::storedPriceText(10.8, 4.5, 3, QLatin1Char(',')),
                 QString("4,5 × 2 (выходной) × 1,2 (смена 3) = 10,8"));
        // 5.4 / 4.5 = 1.2, the shift-3 factor alone, so no day off is shown.
        QCOMPARE(pricing::storedPriceText(5.4, 4.5, 3, QLatin1Char(',')), QString("4,5 × 1,2 (смена 3) = 5,4"));
        // the list price changed since the position was written
        QCOMPARE(pricing::storedPriceText(5.0, 4.5, 1, QLatin1Char(',')),
                 QString("записано 5; по прейскуранту сейчас 4,5"));
    }

    void roundsToFourDecimals()
    {
        QCOMPARE(pricing::round4(0.16127), 0.1613);
        // A decimal half in the fifth place goes up: 0.16125 becomes 0.1613.
        QCOMPARE(pricing::round4(0.16125), 0.1613);
        // A value a hair under 10.8 must come out as exactly the double 10.8, so stored prices
        // compare equal.
        QCOMPARE(pricing::round4(10.799999999999999), 10.8);
    }
};

PW_TEST_MAIN(PricingTest)
#include "pricing_test.moc"
