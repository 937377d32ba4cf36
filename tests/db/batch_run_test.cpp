#include "domain/timesheets/month_rebuild.h"
#include "spreadsheet/exports/price_list_export.h"
#include "spreadsheet/spreadsheet_program.h"
#include "spreadsheet/spreadsheet_session.h"
#include "support/batch_runner.h"
#include "support/test_db.h"
#include "support/test_main.h"
#include "support/xlsx_reader.h"

#include <QTemporaryDir>

namespace {

using Run = testing::BatchRun;
using testing::runBatch;

// Every cell of the first sheet as text, row by row.
QStringList cells(const QString& path, int rows, int columns)
{
    testing::XlsxReader book(path);
    QStringList all;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            all << book.cell(1, r, c).text;
    return all;
}

} // namespace

// The month-end program as an office script runs it: the real executable on a
// real database, its exit statuses and its files.
class BatchRunTest : public QObject {
    Q_OBJECT
private slots:
    void helpAndUsageErrors()
    {
        Run r = runBatch({"--help"});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains("export prices"));

        r = runBatch({"db", "srv", "frobnicate"});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains("Неизвестная команда"), qPrintable(r.err));

        r = runBatch({});
        QCOMPARE(r.code, 2);
    }

    // A month or a date outside 2000–2100 is a typing error on the command
    // line (exit 2), told before the database is asked anything.
    void yearsOutOfRange_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("month 9999-12") << QStringList{"rebuild-shifts", "9999-12"};
        QTest::newRow("month 1999-12") << QStringList{"rebuild-hourly", "1999-12"};
        QTest::newRow("month 2101-01") << QStringList{"check", "2101-01"};
        QTest::newRow("date 01.01.9999") << QStringList{"report", "workers", "--from", "01.01.9999", "--to",
                                                          "31.01.9999", "--pdf", "/tmp/r.pdf"};
        QTest::newRow("date 31.12.1999") << QStringList{"report", "products", "--from", "31.12.1999", "--to",
                                                          "31.01.2000", "--pdf", "/tmp/r.pdf"};
    }
    void yearsOutOfRange()
    {
        QFETCH(QStringList, args);
        testing::TestDb db;
        const QString before = db.scalar("select count(*) from accounts_dep.h_tabel");
        const Run r = runBatch(QStringList{db.name(), testing::TestDb::server()} + args);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains("год должен быть от 2000 до 2100"), qPrintable(r.err));
        QCOMPARE(db.scalar("select count(*) from accounts_dep.h_tabel"), before);
    }

    void unreachableServer()
    {
        const Run r = runBatch({"kovra_erp", "/nonexistent-socket-dir", "export", "prices", "--xlsx", "/tmp/x.xlsx"});
        QCOMPARE(r.code, 3);
        QVERIFY2(r.err.contains("нет связи с базой данных"), qPrintable(r.err));
    }

    // A refusal of the server is worded as the windows word it, with the
    // server's own text on the next line, and ends with status 3.
    void databaseErrorsAreDescribed()
    {
        testing::TestDb db;
        db::Connection holder;
        holder.openConninfo(testing::TestDb::adminConninfo(db.name()));
        holder.exec("begin");
        // the month's timesheet lines held by another client past the lock timeout
        holder.exec("lock table accounts_dep.h_tabel in access exclusive mode");
        const Run r = runBatch({db.name(), testing::TestDb::server(), "rebuild-shifts", "2024-03"});
        holder.exec("rollback");
        QCOMPARE(r.code, 3);
        // after the progress line: the sentence, then the server's words
        const QStringList lines = r.err.split('\n', Qt::SkipEmptyParts).mid(1);
        QVERIFY2(lines.size() >= 2, qPrintable(r.err));
        QVERIFY2(lines[0].startsWith(QString::fromUtf8("piecework-batch: ошибка базы данных: Запись сейчас изменяет "
                                                        "другой пользователь")),
                 qPrintable(r.err));
        QVERIFY2(lines.mid(1).join('\n').contains("lock timeout"), qPrintable(r.err));
    }

    void priceListSheetEqualsTheWindows()
    {
        testing::TestDb db(testing::TestDb::Kind::Demo);
        QTemporaryDir dir;
        const QString file = dir.filePath("prices.xlsx");
        const Run r = runBatch({db.name(), testing::TestDb::server(), "export", "prices", "--xlsx", file});
        QVERIFY2(r.code == 0, qPrintable(r.err));

        const int rows = db.count("select count(*) from accounts_dep.oper o join accounts_dep.izdel i on o.i_id=i.id "
                                  "join accounts_dep.vid_oper v on o.vid=v.id") + 1;
        QVERIFY(rows > 10);
        testing::XlsxReader book(file);
        QVERIFY2(book.ok(), qPrintable(book.error()));
        QCOMPARE(book.cell(1, 1, 1).text, QString("Марка"));
        QCOMPARE(book.cell(1, 1, 3).text, QString("Цена"));
        QVERIFY(book.cell(1, rows, 1).kind != testing::XlsxReader::Cell::Kind::Missing);
        QCOMPARE(book.cell(1, rows + 1, 1).kind, testing::XlsxReader::Cell::Kind::Missing);

        // The window fills its sheet through the same function; saved here
        // instead of shown, it must hold the very same cells.
        const QString window = dir.filePath("window.xlsx");
        spreadsheet::saveWorkbooksTo(window);
        {
            spreadsheet::SpreadsheetSession session;
            QVERIFY(spreadsheet::exportPriceList(db.conn(), session, QLocale().decimalPoint().at(0)));
        }
        spreadsheet::saveWorkbooksTo(QString());
        QCOMPARE(cells(file, rows, 4), cells(window, rows, 4));
    }

    void unwritableFile()
    {
        testing::TestDb db(testing::TestDb::Kind::Demo);
        const Run r = runBatch({db.name(), testing::TestDb::server(), "export", "prices", "--xlsx",
                                "/nonexistent-dir/prices.xlsx"});
        QCOMPARE(r.code, 4);
        QVERIFY2(r.err.contains("prices.xlsx"), qPrintable(r.err));
    }
};

PW_TEST_MAIN(BatchRunTest)
#include "batch_run_test.moc"
