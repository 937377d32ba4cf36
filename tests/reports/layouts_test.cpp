#include "report_fixture.h"
#include "report_pages.h"
#include "core/clock.h"
#include "core/dates.h"
#include "reports/layouts/period_reports.h"
#include "reports/layouts/timesheet_print.h"
#include "support/test_main.h"

#include <QDir>
#include <QRegularExpression>

using reports::PeriodReport;
using reporttest::record;
using testing::TestDb;

namespace {

const QDate kFrom(2024, 1, 1);
const QDate kTo(2024, 2, 1);

reports::Document build(TestDb& db, PeriodReport r, QDate from = kFrom, QDate to = kTo, int kind = 0)
{
    return reports::buildPeriodReport(db.conn(), r, {from, to, kind});
}

// Compares page lines, allowing the rows at the given positions (rows the
// statement orders only by group) to come in either order.
bool sameLines(QStringList got, QStringList want, const QList<int>& swappable = {})
{
    if (got == want)
        return true;
    for (int i : swappable)
        if (i + 1 < want.size())
            want.swapItemsAt(i, i + 1);
    return got == want;
}

QString show(const QStringList& l)
{
    return QStringLiteral("\n  ") + l.join(QStringLiteral("\n  "));
}

} // namespace

// The five printed reports on a small shop whose figures are worked out by
// hand, read from the recording canvas and back from real PDF files.
class LayoutsTest : public QObject {
    Q_OBJECT
private slots:
    // The four period reports on the hand-worked shop: every line of the
    // page as recorded, the title as drawn, and texts read back from a real
    // PDF file (one page).
    void periodReport_data()
    {
        QTest::addColumn<int>("report");
        QTest::addColumn<QStringList>("want");
        QTest::addColumn<int>("swappable"); // a row the statement orders only by group, or -1
        QTest::addColumn<QString>("title"); // as drawn, when it matters
        QTest::addColumn<QStringList>("inPdf");    // texts of the PDF page
        QTest::addColumn<QStringList>("pdfLines"); // whole lines of it
        QTest::addColumn<QStringList>("notInPdf");
        // Per worker and group: the lines, the group's maintenance and average
        // piecework, the worker's totals; the shop's totals at the end include
        // a worker who did only maintenance and is not in the body. The title
        // keeps its three leading blanks.
        const QStringList workers{
            "Отчет по рабочим за период с 01.01.2024 по 01.02.2024",
            "Иванов И.И. Сумма без Р/К",
            "Группа А",
            "Готовая продукция Сварка 10 100,000",
            "Заготовки Покраска (грунт) 20 100,000",
            "Хоз.р.: 150,000 Ср. сд.: 0,000 30 200,000 166,667",
            "Итого: 350,000 291,667",
            "Группа Б",
            "Готовая продукция Сварка (RAL: 5005) 8 20,000",
            "Хоз.р.: 0,000 Ср. сд.: 120,000 8 20,000 16,667",
            "Итого: 140,000 116,667",
            "220,00 183,33",
            "490,000 408,333",
            "Петров П.П. Сумма без Р/К",
            "Группа А",
            "Готовая продукция Сварка 4 40,000",
            "Хоз.р.: 0,000 Ср. сд.: 0,000 4 40,000 33,333",
            "Итого: 40,000 33,333",
            "40,00 33,33",
            "40,000 33,333",
            "260,00 216,67",
            "Хоз.р.: 450,00 375,00",
            "Ср.сд.: 120,00 100,00",
            "Итого: 830,00 691,67",
            "1",
        };
        QTest::newRow("workers") << int(PeriodReport::Workers) << workers << 3
                                 << QString("   Отчет по рабочим за период с 01.01.2024 по 01.02.2024")
                                 << QStringList{"Отчет по рабочим за период с 01.01.2024 по 01.02.2024",
                                                "Хоз.р.: 450,00 375,00", "Итого: 830,00 691,67", "490,000 408,333",
                                                "(RAL: 5005)", "(грунт)"}
                                 << QStringList{} << QStringList{"Сидоров"};
        // Boxes per group in the default format, the grand total without decimals.
        const QStringList products{
            "Отчет по продукции за период с 01.01.2024 по 01.02.2024 Коробки Количество",
            "Группа А",
            "Готовая продукция Сварка 35 14",
            "Заготовки Покраска (грунт) 50 20",
            "85 34",
            "Группа Б",
            "Готовая продукция Сварка (RAL: 5005) 3,2 8",
            "3,2 8",
            "Итого: 88 42",
            "1",
        };
        QTest::newRow("products") << int(PeriodReport::Products) << products << 2 << QString() << QStringList{}
                                  << QStringList{"Итого: 88 42"} << QStringList{};
        // Quantities count scrap, money only good pieces; each worker's footer
        // breaks his pay down; no hours leave the rate per hour blank.
        const QStringList workerDetail{
            "Детальный отчет по рабочим за период с 01.01.2024 по 01.02.2024",
            "Иванов И.И. Часы Брак Количество Сумма",
            "Изделие 1 Покраска 1 Заготовки 4 0 20 100,00",
            "Изделие 1 Сварка 0 Готовая продукция 8 2 12 100,00",
            "Изделие 2 Сварка 5005 Готовая продукция 2 0 8 20,00",
            "2 40 220,00",
            "Часы Сумма с р/к (р.) Сумма без р/к (р.)",
            "Хоз. раб. (дн.) 3 150,00 125,00",
            "Хоз. раб. (нч.) 0 0,00 0,00",
            "Ср. сд. (дн.) 0 0,00 0,00",
            "Ср. сд. (нч.) 2 120,00 100,00",
            "Сдел. 14,00 220,00 183,33",
            "Итого: 19,00 490,00 408,33",
            "Цена ср. сд. за 1 ч.: 15,71 13,10",
            "Петров П.П. Часы Брак Количество Сумма",
            "Изделие 1 Сварка 0 Готовая продукция 0 1 5 40,00",
            "1 5 40,00",
            "Часы Сумма с р/к (р.) Сумма без р/к (р.)",
            "Хоз. раб. (дн.) 0 0,00 0,00",
            "Хоз. раб. (нч.) 0 0,00 0,00",
            "Ср. сд. (дн.) 0 0,00 0,00",
            "Ср. сд. (нч.) 0 0,00 0,00",
            "Сдел. 0,00 40,00 33,33",
            "Итого: 0,00 40,00 33,33",
            "Цена ср. сд. за 1 ч.:",
            "45 260,00",
            "Хоз.р.: 450,00 375,00",
            "Ср.сд.: 120,00 100,00",
            "Итого: 830,00 691,67",
            "1",
        };
        QTest::newRow("worker detail") << int(PeriodReport::WorkerDetail) << workerDetail << -1 << QString()
                                       << QStringList{"Изделие 1 Сварка 0 Готовая продукция 8 2 12 100,00",
                                                      "Цена ср. сд. за 1 ч.: 15,71 13,10", "Итого: 830,00 691,67"}
                                       << QStringList{} << QStringList{};
        const QStringList productDetail{
            "Детальный отчет по продукции за период с 01.01.2024 по 01.02.2024 Брак Коробки Кол-во Сумма",
            "Группа А",
            "Изделие 1 Покраска 1 Заготовки 0 50 20 100,000",
            "Изделие 1 Сварка 0 Готовая продукция 3 42,5 17 140,000",
            "3 92,50 37 240,00",
            "Группа Б",
            "Изделие 2 Сварка 5005 Готовая продукция 0 3,2 8 20,000",
            "0 3,20 8 20,00",
            "Итого: 3 95,7 45 260,00",
            "1",
        };
        QTest::newRow("product detail") << int(PeriodReport::ProductDetail) << productDetail << -1 << QString()
                                        << QStringList{"Итого: 3 95,7 45 260,00"} << QStringList{} << QStringList{};
    }
    void periodReport()
    {
        QFETCH(int, report);
        QFETCH(QStringList, want);
        QFETCH(int, swappable);
        QFETCH(QString, title);
        QFETCH(QStringList, inPdf);
        QFETCH(QStringList, pdfLines);
        QFETCH(QStringList, notInPdf);
        TestDb db;
        reporttest::insertShop(db);
        const reports::Document d = build(db, PeriodReport(report));
        QCOMPARE(d.pageCount(), 1);
        const reports::RecordingCanvas c = record(d);
        QVERIFY2(sameLines(c.pageLines(1), want, swappable < 0 ? QList<int>{} : QList<int>{swappable}),
                 qPrintable(show(c.pageLines(1))));
        if (!title.isEmpty())
            QCOMPARE(c.textsOn(1).front().text, title);

        QTemporaryDir dir;
        const auto pdf = reporttest::throughPdf(d, dir, QString(QTest::currentDataTag()).replace(' ', '-'));
        QCOMPARE(pdf.size(), 1);
        const QString text = pdf[0].join('\n');
        for (const QString& s : inPdf)
            QVERIFY2(text.contains(s), qPrintable(s + show(pdf[0])));
        for (const QString& s : pdfLines)
            QVERIFY2(pdf[0].contains(s), qPrintable(s + show(pdf[0])));
        for (const QString& s : notInPdf)
            QVERIFY2(!text.contains(s), qPrintable(s + show(pdf[0])));
    }

    // No log rows: the title, the report footer with zero sums and the page
    // number. The shop's hour-paid work of the period still shows in the
    // reports by workers.
    void emptyPeriod_data()
    {
        QTest::addColumn<int>("report");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QStringList>("want");
        const QDate june(2023, 6, 1), july(2023, 7, 1);
        QTest::newRow("workers") << int(PeriodReport::Workers) << june
                                 << QStringList{"Отчет по рабочим за период с 01.06.2023 по 01.07.2023", "0,00 0,00",
                                                "Хоз.р.: 0,00 0,00", "Ср.сд.: 0,00 0,00", "Итого: 0,00 0,00", "1"};
        QTest::newRow("products") << int(PeriodReport::Products) << june
                                  << QStringList{"Отчет по продукции за период с 01.06.2023 по 01.07.2023 Коробки Количество",
                                                 "Итого: 0 0", "1"};
        QTest::newRow("worker detail") << int(PeriodReport::WorkerDetail) << june
                                       << QStringList{"Детальный отчет по рабочим за период с 01.06.2023 по 01.07.2023",
                                                      "0 0,00", "Хоз.р.: 0,00 0,00", "Ср.сд.: 0,00 0,00",
                                                      "Итого: 0,00 0,00", "1"};
        QTest::newRow("product detail")
            << int(PeriodReport::ProductDetail) << june
            << QStringList{"Детальный отчет по продукции за период с 01.06.2023 по 01.07.2023 Брак Коробки Кол-во Сумма",
                           "Итого: 0 0 0 0,00", "1"};
        Q_UNUSED(july);
    }
    void emptyPeriod()
    {
        QFETCH(int, report);
        QFETCH(QDate, from);
        QFETCH(QStringList, want);
        TestDb db;
        reporttest::insertShop(db);
        const reports::Document d = build(db, PeriodReport(report), from, from.addMonths(1));
        QCOMPARE(d.pageCount(), 1);
        QVERIFY2(record(d).pageLines(1) == want, qPrintable(show(record(d).pageLines(1))));
        QTemporaryDir dir;
        const auto pdf = reporttest::throughPdf(d, dir, "empty");
        QCOMPARE(pdf.size(), 1);
        QVERIFY2(pdf[0].contains("1") && pdf[0].first().contains("за период с 01.06.2023"), qPrintable(show(pdf[0])));
        // The same day in both pickers: nothing, the same page.
        QCOMPARE(record(build(db, PeriodReport(report), kFrom, kFrom)).pageLines(1).size(), want.size());
    }

    // Only Сидоров's hour-paid work in 22-23 January: no log rows, yet the
    // shop's maintenance prints.
    void hourPaidWithoutLog()
    {
        TestDb db;
        reporttest::insertShop(db);
        for (PeriodReport r : {PeriodReport::Workers, PeriodReport::WorkerDetail}) {
            const QStringList lines = record(build(db, r, QDate(2024, 1, 22), QDate(2024, 1, 24))).pageLines(1);
            QVERIFY2(lines.contains("Хоз.р.: 300,00 250,00"), qPrintable(show(lines)));
            QVERIFY2(lines.contains("Итого: 300,00 250,00"), qPrintable(show(lines)));
        }
    }

    // One line per worker with all his timesheet lines summed; the day
    // heading on every page of a long list; a month without lines prints the
    // heading and the page number.
    void timesheetPrint()
    {
        TestDb db;
        reporttest::insertShop(db);
        db.exec("insert into accounts_dep.h_tabel (w_id, month, year, smena, d1, d2) values (901, 1, 2024, 1, 8, 8)");
        db.exec("insert into accounts_dep.h_tabel (w_id, month, year, smena, d2, d3, d31) values (901, 1, 2024, 2, 4, 8, 11)");
        db.exec("insert into accounts_dep.h_tabel (w_id, month, year, smena, d1) values (902, 2, 2024, 1, 8)");
        db.exec("insert into accounts_dep.person (id, fio) select 2000 + g, 'Работник ' || lpad(g::text, 3, '0') "
                "from generate_series(1, 70) g");
        db.exec("insert into accounts_dep.h_tabel (w_id, month, year, smena, d5) select 2000 + g, 1, 2024, 1, g % 9 "
                "from generate_series(1, 70) g");
        const reports::Document d = reports::timesheetPrint(db.conn(), 1, 2024);
        QVERIFY(d.landscape);
        QVERIFY2(d.pageCount() >= 3, qPrintable(QString::number(d.pageCount())));
        const reports::RecordingCanvas c = record(d);
        QStringList heading{"Январь 2024 г."};
        for (int day = 1; day <= 31; ++day)
            heading << QString::number(day);
        heading << "Итого";
        int workers = 0;
        for (int p = 1; p <= d.pageCount(); ++p) {
            const QStringList lines = c.pageLines(p);
            QCOMPARE(lines.first(), heading.join(' '));
            QCOMPARE(lines.last(), QString::number(p));
            workers += lines.size() - 2;
        }
        QCOMPARE(workers, 71);
        QVERIFY(c.pageLines(1).contains("Иванов И.И. 8 12 8 11 39"));
        QVERIFY(c.pageLines(1).contains("Работник 001 1 1"));
        // An empty day prints nothing and a line whose days are all 0 totals 0.
        QVERIFY(c.pageLines(1).contains("Работник 009 0 0"));

        QTemporaryDir dir;
        const auto pdf = reporttest::throughPdf(d, dir, "timesheet");
        QCOMPARE(pdf.size(), d.pageCount());
        for (const QStringList& page : pdf)
            QVERIFY2(page.first().startsWith("Январь 2024 г. 1 2 3 4 5") && page.first().endsWith("30 31 Итого"),
                     qPrintable(page.first()));
        QVERIFY(pdf[0].join('\n').contains("Иванов И.И. 8 12 8 11 39"));

        const reports::Document empty = reports::timesheetPrint(db.conn(), 3, 2024);
        QCOMPARE(empty.pageCount(), 1);
        QCOMPARE(record(empty).pageLines(1), (QStringList{heading.join(' ').replace("Январь", "Март"), "1"}));
    }

    // Every report of the demo shop as a PDF and its first page as a picture
    // under build/report_pdfs (for looking at them).
    void demoPdfs()
    {
        TestDb db(TestDb::Kind::Demo);
        const QString out = QStringLiteral(PW_BINARY_DIR "/report_pdfs");
        QDir().mkpath(out);
        const QDate today = QDate::currentDate();
        const QDate from = dates::previousMonthStart(today);
        const QDate to = dates::monthStart(today);
        const struct {
            PeriodReport r;
            const char* name;
        } all[] = {{PeriodReport::Workers, "workers"},
                   {PeriodReport::Products, "products"},
                   {PeriodReport::WorkerDetail, "worker_detail"},
                   {PeriodReport::ProductDetail, "product_detail"}};
        QStringList files;
        for (const auto& a : all) {
            const QString path = out + "/" + a.name + ".pdf";
            QVERIFY(reports::writePeriodReportPdf(db.conn(), a.r, {from, to, 0}, path));
            files << path;
        }
        const QString ts = out + "/timesheet_print.pdf";
        QVERIFY(reports::writeTimesheetPrintPdf(db.conn(), from.month(), from.year(), ts));
        files << ts;
        // Long operation names and product kinds: smaller, or cut at their
        // end, never at their start.
        static const QRegularExpression cutAtStart(QStringLiteral("(?<!П)ОКРАСКА|(?<!П)окраска|(?<!Г)отовая"));
        static const QRegularExpression cutBadly(QStringLiteral("продукци(?![яи…])|обработ(?![ка…])"));
        for (const QString& f : files) {
            const auto pages = reporttest::pdfPages(f);
            QVERIFY2(!pages.isEmpty() && pages[0].size() > 3, qPrintable(f));
            for (const QStringList& page : pages)
                for (const QString& line : page)
                    QVERIFY2(!line.contains(cutAtStart) && !line.contains(cutBadly), qPrintable(f + ": " + line));
            QProcess::execute("pdftoppm", {"-png", "-r", "70", "-f", "1", "-l", "1", f, f.chopped(4)});
        }
        // No page of the report by workers ends with a worker's or a group's
        // header (the line before the page number); a worker going on over a
        // page is named again at the top of the next one.
        const auto workers = reporttest::pdfPages(files[0]);
        QVERIFY(workers.size() > 1);
        int continued = 0;
        for (int p = 0; p < workers.size(); ++p) {
            const QStringList& page = workers[p];
            QVERIFY(page.size() >= 2);
            const QString last = page[page.size() - 2];
            QVERIFY2(!last.endsWith("Сумма без Р/К") && !last.contains(QRegularExpression("^[А-ЯЁа-яё ]+$")),
                     qPrintable(QString("page %1 ends with %2").arg(p + 1).arg(last)));
            if (page.first().contains("(продолжение)"))
                ++continued;
        }
        QVERIFY(continued > 0);
        QVERIFY(!reports::writePeriodReportPdf(db.conn(), PeriodReport::Workers, {from, to, 0},
                                               "/nonexistent-dir/x.pdf"));
    }
};

PW_TEST_MAIN(LayoutsTest)
#include "layouts_test.moc"
