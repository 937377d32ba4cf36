/*
 * Checks pure helpers of the directories rules: the product deletion check date, the reserved row
 * ids, and the conversions between stored decimal text and the value box's form. Data-driven slots
 * pair rows of input with the expected output.
 */
#include "domain/directories/directory_rules.h"
#include "support/test_main.h"

// The reserved rows, the product deletion check date and the number forms of
// the value box.
class DirectoryRulesTest : public QObject {
    Q_OBJECT
private slots:
    void productionCheckDate_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("expected");
        // The result is the first day of the month before today's month, always set in the year
        // 2000, with January wrapping to December.
        QTest::newRow("January gives December") << QDate(2024, 1, 15) << QDate(2000, 12, 1);
        QTest::newRow("February gives January") << QDate(2024, 2, 29) << QDate(2000, 1, 1);
        QTest::newRow("mid-year") << QDate(2025, 7, 1) << QDate(2000, 6, 1);
        QTest::newRow("December gives November") << QDate(2023, 12, 31) << QDate(2000, 11, 1);
    }
    void productionCheckDate()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, expected);
        QCOMPARE(directory::productionCheckDate(today), expected);
    }

    void reserved()
    {
        // 7777 and 7778 are reserved; the next id and 0 are not.
        QVERIFY(directory::isReserved(7777));
        QVERIFY(directory::isReserved(7778));
        QVERIFY(!directory::isReserved(7779));
        QVERIFY(!directory::isReserved(0));
    }

    void numberForms_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Trailing zeros after the point are dropped, and then the point too if nothing is left
        // after it.
        QTest::newRow("trailing zeros") << "12.500000" << "12.5";
        QTest::newRow("whole") << "3.000000" << "3";
        QTest::newRow("zero") << "0.000000" << "0";
        QTest::newRow("no point") << "40" << "40";
        // Only zeros after a point are trimmed, so "10" and "40" keep theirs.
        QTest::newRow("tens kept") << "10" << "10";
    }
    void numberForms()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(directory::shortDecimal(stored), shown);
    }

    void plainNumber()
    {
        // Blanks are trimmed and a comma becomes a point.
        QCOMPARE(directory::plainNumber(" 1,25 "), QString("1.25"));
        QCOMPARE(directory::plainNumber("7.5"), QString("7.5"));
    }
};

PW_TEST_MAIN(DirectoryRulesTest)
#include "directory_rules_test.moc"
