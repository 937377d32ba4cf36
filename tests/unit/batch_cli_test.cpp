/*
 * Exercises the month-end program's command-line helpers with Qt's data-driven tests: each *_data
 * slot fills a table of rows, and the slot of the same name reads one row at a time with QFETCH
 * and checks the parser against it. Months and days parse to optionals. A zero year or an invalid
 * QDate in a row marks input that must be refused. Command lines split into database, server,
 * command, positional arguments and options. Bad command lines must throw batch::UsageError whose
 * text holds a given phrase.
 */
#include "batch/cli.h"

#include <QTest>

// The command line of the month-end program: months, days and the split into
// connection, command and options.
class BatchCliTest : public QObject {
    Q_OBJECT
private slots:
    void months_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::newRow("plain") << "2026-12" << 2026 << 12;
        QTest::newRow("january") << "2027-01" << 2027 << 1;
        QTest::newRow("blanks around") << " 2026-03 " << 2026 << 3;
        // Rows with year 0 and month 0 are the refused inputs, because the months slot turns year
        // != 0 into the expected has_value.
        QTest::newRow("month 13") << "2026-13" << 0 << 0;
        QTest::newRow("month 0") << "2026-00" << 0 << 0;
        QTest::newRow("one digit") << "2026-3" << 0 << 0;
        QTest::newRow("day first") << "12.2026" << 0 << 0;
        QTest::newRow("letters") << "abcd-ef" << 0 << 0;
        QTest::newRow("empty") << "" << 0 << 0;
        // Accepted years run from 2000 to 2100 inclusive: both ends pass while 1999, 2101 and 9999
        // are refused.
        QTest::newRow("first year") << "2000-01" << 2000 << 1;
        QTest::newRow("last year") << "2100-12" << 2100 << 12;
        QTest::newRow("before 2000") << "1999-12" << 0 << 0;
        QTest::newRow("after 2100") << "2101-01" << 0 << 0;
        QTest::newRow("year 9999") << "9999-12" << 0 << 0;
    }
    void months()
    {
        QFETCH(QString, text);
        QFETCH(int, year);
        QFETCH(int, month);
        const auto m = batch::parseMonth(text);
        // Comparing has_value with year != 0 checks acceptance and refusal in one line. The fields
        // are compared only when a value came back, since dereferencing an empty optional is
        // undefined.
        QCOMPARE(m.has_value(), year != 0);
        if (m) {
            QCOMPARE(m->year, year);
            QCOMPARE(m->month, month);
        }
    }

    void days_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("day");
        QTest::newRow("plain") << "01.12.2026" << QDate(2026, 12, 1);
        QTest::newRow("short parts") << "1.2.2026" << QDate(2026, 2, 1);
        QTest::newRow("leap day") << "29.02.2028" << QDate(2028, 2, 29);
        // 2027 is not a leap year, so 29.02.2027 must be refused even though each field is in
        // range: the parser has to check the real calendar.
        QTest::newRow("no such day") << "29.02.2027" << QDate();
        QTest::newRow("31 of april") << "31.04.2026" << QDate();
        QTest::newRow("iso") << "2026-12-01" << QDate();
        QTest::newRow("two-digit year") << "01.12.26" << QDate();
        QTest::newRow("first day of 2000") << "01.01.2000" << QDate(2000, 1, 1);
        QTest::newRow("last day of 2100") << "31.12.2100" << QDate(2100, 12, 31);
        QTest::newRow("before 2000") << "31.12.1999" << QDate();
        QTest::newRow("year 9999") << "01.01.9999" << QDate();
    }
    void days()
    {
        QFETCH(QString, text);
        QFETCH(QDate, day);
        const auto d = batch::parseDay(text);
        // A default-constructed QDate is invalid, so the rows holding QDate() double as the ones
        // that must be refused.
        QCOMPARE(d.has_value(), day.isValid());
        if (d)
            QCOMPARE(*d, day);
    }

    void commandLines()
    {
        const QStringList cmds {"check", "export"};
        // With only two words the first is a known command, so no connection words are taken:
        // database and server stay empty and the rest become arguments.
        auto inv = batch::parseCommandLine({"check", "2026-12"}, cmds);
        QVERIFY(inv.database.isEmpty() && inv.server.isEmpty());
        QCOMPARE(inv.command, QString("check"));
        QCOMPARE(inv.arguments, QStringList {"2026-12"});

        // Six words: the first two are database and server, then the command, one positional
        // argument, and an option whose value is the word after it.
        inv = batch::parseCommandLine({"kovra_erp", "/tmp/sock", "export", "prices", "--xlsx", "a.xlsx"}, cmds);
        QCOMPARE(inv.database, QString("kovra_erp"));
        QCOMPARE(inv.server, QString("/tmp/sock"));
        QCOMPARE(inv.command, QString("export"));
        QCOMPARE(inv.arguments, QStringList {"prices"});
        QCOMPARE(inv.option("--xlsx"), QString("a.xlsx"));

        // --check is a switch: the word after it is not its value
        inv = batch::parseCommandLine({"db", "srv", "upgrade-db", "--check", "extra"}, {"upgrade-db"});
        QVERIFY(inv.hasOption("--check"));
        QCOMPARE(inv.arguments, QStringList {"extra"});

        // Help is recognised both as the only word and after the two connection words.
        QVERIFY(batch::parseCommandLine({"--help"}, cmds).help);
        QVERIFY(batch::parseCommandLine({"db", "srv", "--help"}, cmds).help);
    }

    void badCommandLines_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        QTest::newRow("nothing") << QStringList {} << "Не указана команда";
        QTest::newRow("unknown command") << QStringList {"db", "srv", "rebild"} << "Неизвестная команда «rebild»";
        // A database word followed directly by a known command, with no server between, is refused
        // rather than read as a command line without a server.
        QTest::newRow("database without server") << QStringList {"db", "check"} << "нужен сервер";
        QTest::newRow("option without value") << QStringList {"export", "prices", "--xlsx"} << "нет значения";
    }
    void badCommandLines()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        try {
            batch::parseCommandLine(args, {"check", "export"});
            // Reached only when parseCommandLine returned without throwing UsageError.
            QFAIL("accepted");
        } catch (const batch::UsageError& e) {
            // QVERIFY2 prints the whole message on failure, so a changed wording shows what the
            // parser actually said.
            QVERIFY2(e.text().contains(says), qPrintable(e.text()));
        }
    }
};

QTEST_GUILESS_MAIN(BatchCliTest)
#include "batch_cli_test.moc"
