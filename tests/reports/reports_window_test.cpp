/*
 * Drives the summary reports window end to end against a fresh schema filled with the shop
 * fixture, with today pinned to 15 February 2024. Two modal scripts stand in for the dialogs. One
 * runs a test's clicks inside the reports window. The other records each preview's document and
 * checks it, then accepts it at once. Each test then inspects the recorded documents, the recorded
 * messages, the wait cursor and whether each report window's query was closed. The export test
 * replaces the spreadsheet program with a recording script and reads back the workbook it was
 * given.
 */
#include "support/env_override.h"
#include "report_fixture.h"
#include "report_pages.h"
#include "core/clock.h"
#include "platform/report_preview.h"
#include "spreadsheet/spreadsheet_session.h"
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "support/xlsx_reader.h"
#include "windows/shell/all_windows.h"

#include <QApplication>
#include <QDir>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QToolBar>

using testing::AppFixture;
using testing::TestDb;

namespace {

using EnvOverride = testing::EnvOverride;

// What the previews showed, in order; each preview's first page is saved as
// a screenshot under the name given.
struct Previews {
    // Filled in the order the previews open, so docs[i] pairs with names[i] when a name is given.
    QList<reports::Document> docs;
    QStringList names;
    // These three flags start true and are ANDed once per preview, so one preview failing a check
    // leaves the flag false for the whole test.
    bool maximized = true;
    bool zoomRight = true;
    bool hasSaveButton = true;
    explicit Previews(QStringList screenshotNames = {}) : names(std::move(screenshotNames))
    {
        // Every preview opened while this object is registered lands here and is accepted at once,
        // so the report call returns without a reader. The lambda captures this, so the Previews
        // must live until the last preview has closed.
        platform::setModalScript("platform::ReportPreview", [this](QDialog* d) {
            auto* p = qobject_cast<platform::ReportPreview*>(d);
            docs << p->document();
            maximized = maximized && (p->windowState() & Qt::WindowMaximized);
            // A WholePage layout must open as FitInView, and any other zoom as FitToWidth.
            const auto want = p->document().previewZoom == reports::Layout::Zoom::WholePage
                                  ? QPrintPreviewWidget::FitInView
                                  : QPrintPreviewWidget::FitToWidth;
            zoomRight = zoomRight && p->previewWidget()->zoomMode() == want;
            // Takes the first toolbar the dialog holds and checks that its actions include the
            // save-to-PDF action.
            hasSaveButton = hasSaveButton && p->findChild<QToolBar*>()->actions().contains(p->savePdfAction());
            // Only the first names.size() previews are photographed, and with the default empty
            // list none are. processEvents lets the window paint before it is grabbed.
            if (docs.size() <= names.size()) {
                QCoreApplication::processEvents();
                testing::saveScreenshot(p, names[docs.size() - 1]);
            }
            return int(QDialog::Accepted);
        });
    }
};

// Opens the reports window from the menu and runs the script in it.
void openReports(const std::function<void(SummaryReportsWindow*)>& script)
{
    // The reports window is scripted under this class name. The script runs while the window is
    // modal, and then the window is closed as Rejected.
    platform::setModalScript("TForm18", [script](QDialog* d) {
        script(static_cast<SummaryReportsWindow*>(d));
        return int(QDialog::Rejected);
    });
    // Opens the window the same way the menu action does, so the script above runs before this
    // call returns.
    app().mainWindow->onSummaryReportsTriggered();
}

// Indents each line under a leading newline so that failing page lines read as a list in the
// message.
QString show(const QStringList& l)
{
    return QStringLiteral("\n  ") + l.join(QStringLiteral("\n  "));
}

} // namespace

// The reports window: the default period, the product kind, the four
// reports through their windows and the preview, the spreadsheet export.
class ReportsWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Unpins the date and drops all modal scripts so that the next test starts with the real
    // clock.
    void cleanup()
    {
        appclock::setToday(QDate());
        platform::clearModalScripts();
    }

    // Opened in February the period is January: a row of 1 February is out.
    // Every report previews maximised at the right zoom, with its title; the
    // wait cursor is gone and the queries are closed afterwards.
    void defaultPeriodAndFourReports()
    {
        AppFixture fx(TestDb::Kind::Schema);
        reporttest::insertShop(fx.db());
        appclock::setToday(QDate(2024, 2, 15));
        // The names follow the click order below. Button4 gives workers, Button2 products, Button1
        // worker detail and Button3 product detail, matching the titles checked further down.
        Previews previews({"preview_workers", "preview_products", "preview_worker_detail", "preview_product_detail"});
        openReports([](SummaryReportsWindow* f) {
            QCOMPARE(f->windowTitle(), QString("Отчеты (8)"));
            // With today at 15 February the period is the previous month: 1 January up to 1
            // February, the end excluded.
            QCOMPARE(f->DTPicker1->date(), QDate(2024, 1, 1));
            QCOMPARE(f->DTPicker2->date(), QDate(2024, 2, 1));
            f->Button4->click();
            f->Button2->click();
            f->Button1->click();
            f->Button3->click();
        });
        QVERIFY2(fx.messages().boxes().isEmpty(), qPrintable(fx.messages().texts().join('\n')));
        QCOMPARE(previews.docs.size(), 4);
        QVERIFY(previews.maximized);
        QVERIFY(previews.zoomRight);
        QVERIFY(previews.hasSaveButton);
        const QStringList titles = {"   Отчет по рабочим за период с 01.01.2024 по 01.02.2024",
                                    "   Отчет по продукции за период с 01.01.2024 по 01.02.2024",
                                    "   Детальный отчет по рабочим за период с 01.01.2024 по 01.02.2024",
                                    "   Детальный отчет по продукции за период с 01.01.2024 по 01.02.2024"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(reporttest::record(previews.docs[i]).textsOn(1).front().text, titles[i]);
        // The workers layout keeps the title it printed in its label after the preview closes.
        QCOMPARE(app().workersReportLayout->QRLabel1, titles[0]);
        // 14 + 20 + 8 good pieces: the 100 pieces of 1 February are not counted.
        QVERIFY2(reporttest::record(previews.docs[1]).pageLines(1).contains("Итого: 88 42"),
                 qPrintable(show(reporttest::record(previews.docs[1]).pageLines(1))));
        QVERIFY(QApplication::overrideCursor() == nullptr);
        // Each of the four report windows must have closed its query once its preview is done.
        for (PeriodReportWindow* w : std::initializer_list<PeriodReportWindow*>{app().workersReportLayout, app().productsReportLayout, app().workerDetailReportLayout, app().productDetailReportLayout})
            QVERIFY(!w->query().isOpen());
    }

    // "Заготовки" keeps only the blanks (stage 1); "Готовая продукция" only
    // the finished products; "Все" everything again.
    void productKind()
    {
        AppFixture fx(TestDb::Kind::Schema);
        reporttest::insertShop(fx.db());
        appclock::setToday(QDate(2024, 2, 15));
        Previews previews;
        openReports([](SummaryReportsWindow* f) {
            // Index 2 picks the blanks and index 1 the finished products. Button2 is the products
            // report and Button1 the worker detail, so the documents come as products, detail,
            // products, products.
            f->SetItemIndex(2);
            f->Button2->click();
            f->Button1->click();
            f->SetItemIndex(1);
            f->Button2->click();
            f->SetItemIndex(0);
            f->Button2->click();
        });
        QCOMPARE(previews.docs.size(), 4);
        const QStringList blanks = reporttest::record(previews.docs[0]).pageLines(1);
        // The only stage-1 row is the painting of Изделие 1: 20 pieces × 2.5 = 50 boxes. The first
        // page line, the title, is skipped.
        QCOMPARE(blanks.mid(1), (QStringList{"Группа А", "Заготовки Покраска (грунт) 50 20", "50 20", "Итого: 50 20", "1"}));
        const QString detail = reporttest::record(previews.docs[1]).pageLines(1).join('\n');
        // The painting row in detail: 4 hours, no scrap, 20 pieces at 5.00 = 100,00.
        QVERIFY(detail.contains("Изделие 1 Покраска 1 Заготовки 4 0 20 100,00"));
        QVERIFY(!detail.contains("Готовая продукция"));
        QVERIFY(!reporttest::record(previews.docs[2]).pageLines(1).join('\n').contains("Заготовки"));
        // Index 0 puts back both kinds, and the totals match the unfiltered products report.
        QVERIFY(reporttest::record(previews.docs[3]).pageLines(1).contains("Итого: 88 42"));
    }

    // A period whose end (excluded) is not after its first day holds nothing:
    // each report button says so and prints nothing; one day is a period and
    // prints, also when it has no rows.
    void periodThatCannotHoldAnything_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("prints");
        // The end date is excluded, so equal dates or an end before the start give no days at all.
        QTest::newRow("the same day") << QDate(2024, 1, 10) << QDate(2024, 1, 10) << false;
        QTest::newRow("end before start") << QDate(2024, 2, 1) << QDate(2024, 1, 1) << false;
        QTest::newRow("one day with rows") << QDate(2024, 1, 10) << QDate(2024, 1, 11) << true;
        // 9 January has no log rows and no hourly rows, yet the reports still print with an empty
        // body.
        QTest::newRow("one day without rows") << QDate(2024, 1, 9) << QDate(2024, 1, 10) << true;
    }
    void periodThatCannotHoldAnything()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, prints);
        AppFixture fx(TestDb::Kind::Schema);
        reporttest::insertShop(fx.db());
        appclock::setToday(QDate(2024, 2, 15));
        Previews previews;
        openReports([&](SummaryReportsWindow* f) {
            f->DTPicker1->setDate(from);
            f->DTPicker2->setDate(to);
            for (QPushButton* b : {f->Button4, f->Button2, f->Button1, f->Button3})
                b->click();
        });
        if (prints) {
            QVERIFY2(fx.messages().boxes().isEmpty(), qPrintable(fx.messages().texts().join('\n')));
            QCOMPARE(previews.docs.size(), 4);
            // The title ends with both picked dates in the locale's short format, joined by " по
            // ".
            QVERIFY(reporttest::record(previews.docs[0]).textsOn(1).front().text.endsWith(
                QLocale().toString(from, QLocale::ShortFormat) + " по " + QLocale().toString(to, QLocale::ShortFormat)));
        } else {
            QCOMPARE(previews.docs.size(), 0);
            // Each of the four clicks is refused separately with the same warning, giving four
            // texts.
            QCOMPARE(fx.messages().texts(), QStringList(4, "Дата «по» должна быть позже даты «с»."));
            QCOMPARE(fx.messages().boxes().first().icon, msg::Icon::Warning);
        }
        QVERIFY(QApplication::overrideCursor() == nullptr);
        // The queries are closed whether the period was refused or printed.
        for (PeriodReportWindow* w : std::initializer_list<PeriodReportWindow*>{
                 app().workersReportLayout, app().productsReportLayout, app().workerDetailReportLayout,
                 app().productDetailReportLayout})
            QVERIFY(!w->query().isOpen());
    }

    // The product totals of the period go to a new workbook: the header and
    // one row per query row; the caption counts the rows written.
    void spreadsheetExport()
    {
        AppFixture fx(TestDb::Kind::Schema);
        reporttest::insertShop(fx.db());
        appclock::setToday(QDate(2024, 2, 15));
        QTemporaryDir files;
        QTemporaryDir recorded;
        // Temporary files go into a directory of the test's own, and the spreadsheet program is a
        // shell script. Judging by the checks below, the script writes its arguments to
        // start-*.args files under RECORDER_DIR.
        EnvOverride tmp("TMPDIR", QFile::encodeName(files.path()));
        EnvOverride rec("RECORDER_DIR", QFile::encodeName(recorded.path()));
        EnvOverride prog("SPREADSHEET_APP",
                         "sh \"" + QFile::encodeName(QStringLiteral(PW_SOURCE_DIR "/tests/support/recorder_app.sh")) + "\"");
        QString caption;
        openReports([&](SummaryReportsWindow* f) {
            // Before any export the caption counts zero rows.
            QCOMPARE(f->Button6->text().remove('&'), QString("Excel (0 из 0)"));
            f->Button6->click();
            caption = f->Button6->text().remove('&');
        });
        QVERIFY2(fx.messages().boxes().isEmpty(), qPrintable(fx.messages().texts().join('\n')));
        // Three rows are written: welding and painting of Группа А, and welding of Группа Б.
        QCOMPARE(caption, QString("Excel (3 из 3)"));
        QVERIFY(!app().summaryReportsWindow->XLS_Rep.isOpen());
        QVERIFY(QApplication::overrideCursor() == nullptr);

        // The application is started with the filled workbook.
        QString path;
        // Polls for up to 5000 ms until the recorder's argument file appears and can be read.
        QVERIFY(QTest::qWaitFor([&] {
            const auto names = QDir(recorded.path()).entryList({QStringLiteral("start-*.args")}, QDir::Files);
            if (names.isEmpty())
                return false;
            QFile f(recorded.filePath(names.first()));
            if (!f.open(QIODevice::ReadOnly))
                return false;
            // The first non-empty line of the argument file is taken as the path of the workbook.
            path = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0);
            return true;
        }, 5000));
        QCOMPARE(path, spreadsheet::SpreadsheetSession::shared().lastWrittenPath());
        const testing::XlsxReader book(path);
        QVERIFY2(book.ok(), qPrintable(book.error()));
        QStringList header;
        for (int c = 1; c <= 5; ++c)
            header << book.cell(1, 1, c).text;
        QCOMPARE(header, (QStringList{"Наименование", "Операция", "Вид продукции", "Коробки", "Кол-во"}));
        QStringList rows;
        for (int r = 2; r <= 4; ++r) {
            QStringList cells;
            for (int c = 1; c <= 3; ++c)
                cells << book.cell(1, r, c).text;
            // Boxes and quantities must be stored as number cells, not text. QString::number then
            // prints them as 3.2, 35 and 50.
            for (int c = 4; c <= 5; ++c) {
                QCOMPARE(book.cell(1, r, c).kind, testing::XlsxReader::Cell::Kind::Number);
                cells << QString::number(book.cell(1, r, c).number);
            }
            rows << cells.join(" | ");
        }
        // An empty fifth row shows that exactly three data rows were written.
        QCOMPARE(book.cell(1, 5, 1).kind, testing::XlsxReader::Cell::Kind::Missing);
        // Ordered by group; the two rows of Группа А in either order.
        QCOMPARE(rows.last(), QString("Группа Б | Сварка (цвет: 5005) | Готовая продукция | 3.2 | 8"));
        // The two Группа А rows are sorted here because the export gives them in no fixed order.
        QStringList first = rows.mid(0, 2);
        first.sort();
        QCOMPARE(first, (QStringList{"Группа А | Покраска (грунт) | Заготовки | 50 | 20",
                                     "Группа А | Сварка | Готовая продукция | 35 | 14"}));
    }

    // A statement the server refuses: the driver's message, the window stays,
    // the cursor is back and the query closed; nothing is previewed.
    void databaseError()
    {
        AppFixture fx(TestDb::Kind::Schema);
        reporttest::insertShop(fx.db());
        // Renaming fatigue.cnt makes the workers report's statement fail on the server. The
        // details check below expects the column name in the driver's text.
        fx.db().exec("alter table accounts_dep.fatigue rename column cnt to cnt_gone");
        appclock::setToday(QDate(2024, 2, 15));
        Previews previews;
        openReports([](SummaryReportsWindow* f) { QTest::mouseClick(f->Button4, Qt::LeftButton); });
        QCOMPARE(previews.docs.size(), 0);
        QCOMPARE(fx.messages().count(), 1);
        QCOMPARE(fx.messages().lastText(), QString("Сервер базы данных отказался выполнить действие. Действие отменено, ничего не записано."));
        QVERIFY(fx.messages().boxes().last().details.contains("cnt"));
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(!app().workersReportLayout->query().isOpen());
    }

    // The timesheet window's print: the month's caption and the preview of
    // the whole landscape page; "Сохранить в PDF" writes the same pages, and
    // a file that cannot be written is said so.
    void timesheetPrintAndSaving()
    {
        AppFixture fx(TestDb::Kind::Schema);
        reporttest::insertShop(fx.db());
        // One March 2021 timesheet row for Иванов, with 8 hours on each of days 1 and 2. The
        // printed line therefore shows 8 8 and a total of 16.
        fx.db().exec("insert into accounts_dep.h_tabel (w_id, month, year, smena, d1, d2) values (901, 3, 2021, 1, 8, 8)");
        QTemporaryDir dir;
        bool saved = false;
        bool refused = false;
        bool looks = false;
        platform::setModalScript("platform::ReportPreview", [&](QDialog* d) {
            auto* p = qobject_cast<platform::ReportPreview*>(d);
            QCoreApplication::processEvents();
            testing::saveScreenshot(p, "preview_timesheet_print");
            looks = (p->windowState() & Qt::WindowMaximized) &&
                    p->previewWidget()->zoomMode() == QPrintPreviewWidget::FitInView &&
                    p->previewWidget()->orientation() == QPageLayout::Landscape;
            // The first save goes to a writable temporary path. The second goes to a directory
            // that does not exist and must return false, which produces the second message.
            saved = p->saveTo(dir.filePath("t.pdf"));
            refused = !p->saveTo("/nonexistent-dir/t.pdf");
            return int(QDialog::Accepted);
        });
        app().timesheetPrintLayout->Print(3, 2021);
        QVERIFY(saved && refused && looks);
        // The timesheet layout closes its query once printing is done.
        QVERIFY(!app().timesheetPrintLayout->H_Tabel.isOpen());
        QCOMPARE(fx.messages().texts(), (QStringList{"Отчёт сохранён в файл " + dir.filePath("t.pdf"),
                                                     "Не удалось записать файл /nonexistent-dir/t.pdf"}));
        QCOMPARE(fx.messages().boxes().first().title, QString("Сохранить в PDF"));
        const auto pages = reporttest::pdfPages(dir.filePath("t.pdf"));
        QCOMPARE(pages.size(), 1);
        // The first line is the month caption followed by the day numbers, all on a single
        // landscape page.
        QVERIFY2(pages[0].first().startsWith("Март 2021 г. 1 2 3"), qPrintable(pages[0].first()));
        QVERIFY(pages[0].contains("Иванов И.И. 8 8 16"));
    }
};

PW_TEST_MAIN(ReportsWindowTest)
#include "reports_window_test.moc"
