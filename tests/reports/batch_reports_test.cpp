/*
 * Checks that the batch program produces the same reports as the reports window when given the
 * same shop data, period and kind. Each window test scripts the modal dialogs the window opens.
 * The preview's document is written to a PDF, or the workbook is saved to a file. The batch output
 * is then compared page by page or cell by cell. The global clock and the modal scripts are shared
 * state, so cleanup resets them after every test.
 */
#include "report_fixture.h"
#include "report_pages.h"
#include "core/clock.h"
#include "platform/report_preview.h"
#include "support/app_fixture.h"
#include "support/batch_runner.h"
#include "support/test_main.h"
#include "support/xlsx_reader.h"
#include "spreadsheet/spreadsheet_program.h"
#include "windows/shell/all_windows.h"

#include <QTemporaryDir>

using testing::AppFixture;
using testing::TestDb;

// The reports of piecework-batch hold what the reports window previews: the
// same pages, read back from the PDF files.
class BatchReportsTest : public QObject {
    Q_OBJECT
private slots:
    // Without this reset, a later test would open its windows on this test's date and run this
    // test's dialog scripts.
    void cleanup()
    {
        appclock::setToday(QDate());
        platform::clearModalScripts();
    }

    void sameAsTheWindow_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("itemIndex");
        // The itemIndex column pairs with the kind: 0 for "all", 1 for "finished" and 2 for
        // "blanks". The same index 2 is used for blanks in summarySheet.
        QTest::newRow("workers") << "workers" << 4 << "all" << 0;
        QTest::newRow("products, finished") << "products" << 2 << "finished" << 1;
        QTest::newRow("workers detail, blanks") << "workers-detail" << 1 << "blanks" << 2;
        QTest::newRow("products detail") << "products-detail" << 3 << "all" << 0;
    }
    void sameAsTheWindow()
    {
        QFETCH(QString, report);
        QFETCH(int, button);
        QFETCH(QString, kind);
        QFETCH(int, itemIndex);
        AppFixture fx(TestDb::Kind::Schema);
        reporttest::insertShop(fx.db());
        appclock::setToday(QDate(2024, 2, 15)); // the window opens on January 2024

        QTemporaryDir dir;
        const QString windowPdf = dir.filePath("window.pdf");
        // The preview is never shown. Its document goes straight to windowPdf, and accepting it
        // lets the window's code carry on.
        platform::setModalScript("platform::ReportPreview", [&](QDialog* d) {
            reports::writePdf(qobject_cast<platform::ReportPreview*>(d)->document(), windowPdf);
            return int(QDialog::Accepted);
        });
        // This script selects the kind and clicks the report's button, which opens the preview
        // scripted above. Rejecting then closes the reports window and returns control to this
        // test.
        platform::setModalScript("TForm18", [&](QDialog* d) {
            auto* f = static_cast<SummaryReportsWindow*>(d);
            f->SetItemIndex(itemIndex);
            // Slot 0 is left empty so that the button number from the data row indexes its button
            // directly.
            QPushButton* buttons[] = {nullptr, f->Button1, f->Button2, f->Button3, f->Button4};
            buttons[button]->click();
            return int(QDialog::Rejected);
        });
        app().mainWindow->onSummaryReportsTriggered();
        QVERIFY(QFile::exists(windowPdf));

        const QString batchPdf = dir.filePath("batch.pdf");
        // The batch gets the same period and kind that the scripted window used, so both PDFs
        // should hold identical pages.
        const testing::BatchRun r = testing::runBatch({fx.db().name(), TestDb::server(), "report", report, "--from",
                                                       "01.01.2024", "--to", "01.02.2024", "--kind", kind, "--pdf",
                                                       batchPdf});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const auto windowPages = reporttest::pdfPages(windowPdf);
        // This check stops the comparison from passing when both sides come out empty or nearly
        // empty.
        QVERIFY(!windowPages.isEmpty() && windowPages.first().size() > 3);
        QCOMPARE(reporttest::pdfPages(batchPdf), windowPages);
    }

    // The product totals sheet of the reports window, for blanks only.
    void summarySheet()
    {
        AppFixture fx(TestDb::Kind::Schema);
        reporttest::insertShop(fx.db());
        appclock::setToday(QDate(2024, 2, 15));
        QTemporaryDir dir;
        const QString windowFile = dir.filePath("window.xlsx");
        // The window's workbook is written to this file. The empty path afterwards stops later
        // exports from landing there.
        spreadsheet::saveWorkbooksTo(windowFile);
        platform::setModalScript("TForm18", [&](QDialog* d) {
            auto* f = static_cast<SummaryReportsWindow*>(d);
            f->SetItemIndex(2);
            f->Button6->click();
            return int(QDialog::Rejected);
        });
        app().mainWindow->onSummaryReportsTriggered();
        spreadsheet::saveWorkbooksTo(QString());
        const QString batchFile = dir.filePath("batch.xlsx");
        const testing::BatchRun r = testing::runBatch({fx.db().name(), TestDb::server(), "export", "summary", "--from",
                                                       "01.01.2024", "--to", "01.02.2024", "--kind", "blanks",
                                                       "--xlsx", batchFile});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const testing::XlsxReader window(windowFile), batch(batchFile);
        QVERIFY(window.ok() && batch.ok());
        QCOMPARE(window.cell(1, 2, 3).text, QString("Заготовки"));
        QCOMPARE(window.cell(1, 3, 1).kind, testing::XlsxReader::Cell::Kind::Missing); // one blank row only
        // Only the first three rows and five columns are compared: the header, the caption row and
        // the single blank row.
        for (int row = 1; row <= 3; ++row)
            for (int col = 1; col <= 5; ++col)
                QCOMPARE(batch.cell(1, row, col).text, window.cell(1, row, col).text);
    }

    // The printed timesheet of a month, with the month caption and a worker's hours.
    void timesheetPrint()
    {
        TestDb db;
        reporttest::insertShop(db);
        // Worker 901 gets 8 hours on day 10 and 4 on day 11. Their 12 hours are what the printed
        // sheet is searched for.
        db.exec("insert into accounts_dep.h_tabel(w_id, month, year, smena, d10, d11) values (901, 1, 2024, 1, 8, 4)");
        QTemporaryDir dir;
        const QString pdf = dir.filePath("timesheet.pdf");
        const testing::BatchRun r =
            testing::runBatch({db.name(), TestDb::server(), "timesheet-print", "2024-01", "--pdf", pdf});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // value(0) yields an empty list when the PDF has no pages, so the checks below fail
        // instead of crashing.
        const QString text = reporttest::pdfPages(pdf).value(0).join('\n');
        QVERIFY2(text.contains("Январь 2024"), qPrintable(text));
        QVERIFY2(text.contains("Иванов И.И."), qPrintable(text));
        QVERIFY2(text.contains("12"), qPrintable(text));
    }

    // A PDF path in a directory that does not exist must end the run with status 4, and the error
    // must name the path.
    void unwritablePdf()
    {
        TestDb db;
        const testing::BatchRun r = testing::runBatch({db.name(), TestDb::server(), "timesheet-print", "2024-01",
                                                       "--pdf", "/nonexistent-dir/t.pdf"});
        QCOMPARE(r.code, 4);
        QVERIFY(r.err.contains("/nonexistent-dir/t.pdf"));
    }
};

PW_TEST_MAIN(BatchReportsTest)
#include "batch_reports_test.moc"
