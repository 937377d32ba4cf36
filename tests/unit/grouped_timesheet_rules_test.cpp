// Rules of the monthly timesheets that need no database: how a day column
// looks in a month, the month's bounds, the year list, month names and
// amounts as text.
#include "core/dates.h"
#include "core/month_days.h"
#include "domain/timesheets/grouped_timesheet.h"
#include "support/test_main.h"

using monthdays::DayKind;

// Checks monthdays::dayKind on every day number 1 to 31 of sample months, month bounds, the year
// list, sheet titles and kopeck conversions, all without a database.
class GroupedTimesheetRulesTest : public QObject {
    Q_OBJECT
private slots:
    void dayKind_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QList<int>>("weekend"); // the red days
        QTest::addColumn<int>("days");           // later days are beyond the month
        // February 2025 starts on Saturday, so its red days are 1, 2, 8, 9 and so on. Days 29 to
        // 31 must be OutsideMonth.
        QTest::newRow("starts on Saturday") << 2 << 2025 << QList<int>{1, 2, 8, 9, 15, 16, 22, 23} << 28;
        QTest::newRow("starts on Sunday") << 6 << 2025 << QList<int>{1, 7, 8, 14, 15, 21, 22, 28, 29} << 30;
        QTest::newRow("starts on Monday") << 1 << 2024 << QList<int>{6, 7, 13, 14, 20, 21, 27, 28} << 31;
        QTest::newRow("leap February") << 2 << 2024 << QList<int>{3, 4, 10, 11, 17, 18, 24, 25} << 29;
        QTest::newRow("December") << 12 << 2026 << QList<int>{5, 6, 12, 13, 19, 20, 26, 27} << 31;
    }
    void dayKind()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QList<int>, weekend);
        QFETCH(int, days);
        // Runs to 31 for every month, so the days past the month's length are also checked to be
        // OutsideMonth.
        for (int k = 1; k <= 31; ++k) {
            const DayKind expected = k > days ? DayKind::OutsideMonth
                                              : weekend.contains(k) ? DayKind::Weekend : DayKind::Workday;
            QVERIFY2(monthdays::dayKind(k, month, year) == expected, qPrintable(QString::number(k)));
        }
        QCOMPARE(monthdays::daysInMonth(month, year), days);
        // Day 0 also counts as outside the month.
        QVERIFY(monthdays::dayKind(0, month, year) == DayKind::OutsideMonth);
    }

    void yearChoices()
    {
        // The current year is added and sorted in when missing and not duplicated when present. An
        // empty list gives just the current year.
        QCOMPARE(grouped::yearChoices({2023, 2024}, 2026), (QList<int>{2023, 2024, 2026}));
        QCOMPARE(grouped::yearChoices({2024, 2026, 2027}, 2026), (QList<int>{2024, 2026, 2027}));
        QCOMPARE(grouped::yearChoices({}, 2026), (QList<int>{2026}));
    }

    void monthsAndPeriods()
    {
        QCOMPARE(grouped::sheetTitle(1, 2025), QStringLiteral("Январь 2025"));
        QCOMPARE(grouped::sheetTitle(12, 2024), QStringLiteral("Декабрь 2024"));
        // Bounds give the first day and the first day of the next month as an exclusive end, which
        // crosses into January for December.
        QCOMPARE(monthdays::monthBounds(12, 2024).first, QDate(2024, 12, 1));
        QCOMPARE(monthdays::monthBounds(12, 2024).next, QDate(2025, 1, 1));
        QCOMPARE(monthdays::monthBounds(2, 2024).next, QDate(2024, 3, 1));
        QCOMPARE(dates::monthStart(QDate(2024, 2, 29)), QDate(2024, 2, 1));
        QCOMPARE(dates::nextMonthStart(QDate(2024, 12, 31)), QDate(2025, 1, 1));
    }

    void amountTexts()
    {
        // Kopecks are the numeric text times 100 as an integer: "-1234.05" gives -123405. A null
        // value gives 0.
        QCOMPARE(grouped::kopecks(db::Value("0.88", db::Value::Kind::Numeric)), 88);
        QCOMPARE(grouped::kopecks(db::Value("-1234.05", db::Value::Kind::Numeric)), -123405);
        QCOMPARE(grouped::kopecks(db::Value()), 0);
        // 123450 kopecks read as "1234,5": a comma for the point and trailing zeros dropped. 30
        // gives "0,3".
        QCOMPARE(grouped::kopecksGeneralText(123450), QStringLiteral("1234,5"));
        QCOMPARE(grouped::kopecksGeneralText(0), QStringLiteral("0"));
        QCOMPARE(grouped::kopecksGeneralText(30), QStringLiteral("0,3"));
        // fieldText keeps a numeric's digits as written, so "12.50" keeps its zero and only the
        // point turns into a comma.
        QCOMPARE(grouped::fieldText(db::Value("12.50", db::Value::Kind::Numeric)), QStringLiteral("12,50"));
        QCOMPARE(grouped::fieldText(db::Value("8", db::Value::Kind::Integer)), QStringLiteral("8"));
    }
};

PW_TEST_MAIN(GroupedTimesheetRulesTest)
#include "grouped_timesheet_rules_test.moc"
