/*
 * Each timesheet kind is exported twice from the same seeded database and the two workbooks must
 * match. The first export goes through the main window: a modal script clicks the window's
 * Button2, and a SaveShownTo guard sends the shown workbook to a temporary file. The second goes
 * through the batch runner's "export" command for 2024-03 with --xlsx. Both files are read back as
 * lists of "row:column=text" strings and compared as whole lists. init and cleanup pin and then
 * release the clock and the modal scripts around each data row.
 */
#include "core/clock.h"
#include "spreadsheet/spreadsheet_program.h"
#include "support/app_fixture.h"
#include "support/batch_runner.h"
#include "support/test_main.h"
#include "support/xlsx_reader.h"
#include "ui/timesheets_fixture.h"
#include "windows/shell/all_windows.h"

#include <QTemporaryDir>

using testing::AppFixture;
using testing::TestDb;

namespace {

// Every cell of the first sheet as "row:column=text", the workbook read back.
QStringList allCells(const QString& path)
{
    const testing::XlsxReader book(path);
    QStringList cells;
    // Only the first 60 rows and 40 columns of sheet 1 are scanned, row by row, so text outside
    // that block never takes part in a comparison.
    for (int r = 1; r <= 60; ++r)
        for (int c = 1; c <= 40; ++c) {
            const auto cell = book.cell(1, r, c);
            // A cell of kind Missing adds no entry. A present cell at row 3, column 2 with text
            // 150 adds "3:2=150".
            if (cell.kind != testing::XlsxReader::Cell::Kind::Missing)
                cells << QStringLiteral("%1:%2=%3").arg(r).arg(c).arg(cell.text);
        }
    return cells;
}

// While alive, every workbook a window shows is saved to path instead.
struct SaveShownTo {
    // The guard hands its path to saveWorkbooksTo for as long as it lives.
    explicit SaveShownTo(const QString& path) { spreadsheet::saveWorkbooksTo(path); }
    // The destructor passes saveWorkbooksTo an empty path when the guard leaves scope. In
    // sameAsTheWindows this happens before the saved file is read back.
    ~SaveShownTo() { spreadsheet::saveWorkbooksTo(QString()); }
};

} // namespace

// Each timesheet sheet that piecework-batch exports holds the very cells the
// window's "Excel" writes for the same month.
class BatchExportsTest : public QObject {
    Q_OBJECT
private slots:
    // A fixed day keeps the windows' date defaults from depending on the real calendar.
    void init() { appclock::setToday(QDate(2024, 3, 20)); }
    void cleanup()
    {
        // The clock and the modal scripts are reset after every data row, so a script registered
        // for one kind is never run while the next kind is tested.
        appclock::setToday(QDate());
        platform::clearModalScripts();
    }

    // The kind string picks the window and menu handler used below. It is also passed unchanged to
    // the batch command.
    void sameAsTheWindows_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("shifts") << "shifts";
        QTest::newRow("piecework") << "piecework";
        QTest::newRow("maintenance") << "maintenance";
        QTest::newRow("average") << "average";
        QTest::newRow("general") << "general";
        QTest::newRow("payroll") << "payroll";
        QTest::newRow("groups-maintenance") << "groups-maintenance";
        QTest::newRow("groups-average") << "groups-average";
    }
    void sameAsTheWindows()
    {
        QFETCH(QString, kind);
        AppFixture fx(TestDb::Kind::Schema);
        // The database holds only the schema plus the timesheets fixture, so both exports read
        // exactly the same rows.
        timesheets_fixture::seed(fx.db());
        QTemporaryDir dir;
        const QString windowFile = dir.filePath("window.xlsx");
        {
            // The sink's scope closes before the file is read, so only workbooks shown inside this
            // block go to window.xlsx.
            SaveShownTo sink(windowFile);
            if (kind == "shifts") {
                // Each script clicks Button2, which writes the workbook, then returns Rejected so
                // the modal call ends and control returns to the test.
                platform::setModalScript(QStringLiteral("TForm19"), [](QDialog* d) {
                    static_cast<ShiftsTimesheetWindow*>(d)->Button2->click();
                    return int(QDialog::Rejected);
                });
                // The shifts window is given a day in March 2024, the same month the batch command
                // is asked for.
                app().mainWindow->DateT->setDate(QDate(2024, 3, 10));
                app().mainWindow->onShiftsTimesheetTriggered();
            } else if (kind == "payroll") {
                platform::setModalScript(QStringLiteral("TForm30"), [](QDialog* d) {
                    static_cast<PayrollTimesheetWindow*>(d)->Button2->click();
                    return int(QDialog::Rejected);
                });
                app().mainWindow->onPayrollTimesheetTriggered();
            } else if (kind.startsWith("groups-")) {
                // Both group kinds open TForm31. The menu handler called below decides which one
                // is shown.
                platform::setModalScript(QStringLiteral("TForm31"), [](QDialog* d) {
                    static_cast<GroupTimesheetWindow*>(d)->Button2->click();
                    return int(QDialog::Rejected);
                });
                if (kind == "groups-maintenance")
                    app().mainWindow->onMaintenanceByGroupTriggered();
                else
                    app().mainWindow->onAverageByGroupTriggered();
            } else {
                // The remaining four kinds all open TForm27 and differ only in the handler that is
                // triggered.
                platform::setModalScript(QStringLiteral("TForm27"), [](QDialog* d) {
                    static_cast<PieceworkTimesheetWindow*>(d)->Button2->click();
                    return int(QDialog::Rejected);
                });
                MainWindow* mainWindow = app().mainWindow;
                if (kind == "piecework")
                    mainWindow->onPieceworkTimesheetTriggered();
                else if (kind == "maintenance")
                    mainWindow->onMaintenanceByPeopleTriggered();
                else if (kind == "average")
                    mainWindow->onAverageByPeopleTriggered();
                else
                    mainWindow->onGeneralTimesheetTriggered();
            }
        }
        // Any message box raised during the window export fails the test, and its texts are
        // printed.
        QVERIFY2(fx.messages().boxes().isEmpty(), qPrintable(fx.messages().texts().join('\n')));
        const QStringList window = allCells(windowFile);
        // More than ten cells rules out two empty or near-empty sheets comparing equal.
        QVERIFY(window.size() > 10);

        const QString batchFile = dir.filePath("batch.xlsx");
        const testing::BatchRun r = testing::runBatch(
            {fx.db().name(), TestDb::server(), "export", kind, "2024-03", "--xlsx", batchFile});
        // On a non-zero exit code, the runner's stderr is printed.
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // The two lists must be equal entry by entry: the same cells, the same texts, in the same
        // row-major order.
        QCOMPARE(allCells(batchFile), window);
    }
};

PW_TEST_MAIN(BatchExportsTest)
#include "batch_exports_test.moc"
