// The general payroll timesheet and the timesheet by nomenclature groups as
// the main menu opens them: the grouped grid, the month and year lists, the
// day columns, "Обновить", the exports with their progress caption, and a
// failed load.
#include "core/clock.h"
#include "platform/grouping_grid.h"
#include "platform/modal.h"
#include "support/app_fixture.h"
#include "support/grouped_fixture.h"
#include "support/test_main.h"
#include "windows/shell/all_windows.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>

using namespace grouped_fixture;
using testing::AppFixture;
using testing::TestDb;
using RowKind = platform::GroupingGrid::RowKind;

namespace {

// Registers a script for modal runs of the window class named cls. Unlike dirtest::onShow, it
// reports Rejected whatever the window's buttons did. Callers therefore check effects inside body
// or after the run, never through the modal result.
template <class W>
void whileShown(const char* cls, const std::function<void(W*)>& body)
{
    platform::setModalScript(QString::fromLatin1(cls), [body](QDialog* d) {
        body(static_cast<W*>(d));
        return int(QDialog::Rejected);
    });
}

// The grid row by row: kind, then the texts of the given columns.
QStringList gridRows(const platform::GroupingGrid* g, const QList<int>& columns)
{
    // Each shown row becomes its kind letter (G group, F footer, L line) followed by the chosen
    // cells, joined by '|'. A Профили footer reads "F|ИТОГО:|202,10|168,43", and empty cells leave
    // adjacent bars, as in "G|Профили||".
    QStringList rows;
    for (int r = 0; r < g->shownRowCount(); ++r) {
        const RowKind k = g->rowKind(r);
        QStringList cells{k == RowKind::Group ? "G" : k == RowKind::Footer ? "F" : "L"};
        for (int c : columns)
            cells << g->cellText(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Pay in February 2025 of three workers, two of one name, in two groups;
// the piecework and the hour-paid pay of one day are equal.
void payrollMonth(TestDb& db)
{
    // Two workers share one name but get separate ids. The grid then lists Петров П.П. twice, one
    // line per worker rather than per name.
    const Group profiles = group(db, QStringLiteral("Профили"));
    const Group racks = group(db, QStringLiteral("Стеллажи"));
    const qint64 ivanov = worker(db, QStringLiteral("Иванов И.И."));
    const qint64 petrov1 = worker(db, QStringLiteral("Петров П.П."));
    const qint64 petrov2 = worker(db, QStringLiteral("Петров П.П."));
    // Иванов's 3 February line in Профили sums a piecework and an hour-paid entry, 5×20 and 4×25,
    // each 100. That gives the 200,00 expected in payrollWindow.
    piecework(db, ivanov, profiles, QDate(2025, 2, 3), 5, 20);
    hourly(db, ivanov, profiles.id, 7777, QDate(2025, 2, 3), 4, 25);
    line(db, ivanov, profiles.id, 7777, QDate(2025, 2, 3), 4);
    // The repeated 1,05 amounts make rounding visible: each such line reads 0,88 in the Сумма без
    // РК column.
    piecework(db, ivanov, racks, QDate(2025, 2, 28), 1, 1.05);
    hourly(db, petrov1, profiles.id, 7778, QDate(2025, 2, 1), 1, 1.05);
    piecework(db, petrov2, profiles, QDate(2025, 2, 2), 1, 1.05);
}

// Maintenance work in February 2025 (which starts on a Saturday): day and
// night lines in one group, a day line in another.
qint64 maintenanceMonth(TestDb& db)
{
    // The Бета group id is returned so groupWindow can add another worker's lines to it later.
    const qint64 alpha = group(db, QStringLiteral("Альфа")).id;
    const qint64 beta = group(db, QStringLiteral("Бета")).id;
    const qint64 w = worker(db, QStringLiteral("Иванов И.И."));
    // Day 3 in Альфа is 8 hours at 100, giving 800,00. Day 5 is 2 hours at 120 with the extra
    // argument 1, which the grid shows as the ноч. line worth 240,00. Day 4 in Бета is 4 hours at
    // 130, giving 520,00.
    hourly(db, w, alpha, 7777, QDate(2025, 2, 3), 8, 100);
    line(db, w, alpha, 7777, QDate(2025, 2, 3), 8);
    hourly(db, w, alpha, 7777, QDate(2025, 2, 5), 2, 120, 1);
    line(db, w, alpha, 7777, QDate(2025, 2, 5), 2, 1);
    hourly(db, w, beta, 7777, QDate(2025, 2, 4), 4, 130);
    line(db, w, beta, 7777, QDate(2025, 2, 4), 4);
    return beta;
}

// True when the title of a column is drawn in red: some of its pixels are
// clearly red (the text is smoothed, so not all exactly 255, 0, 0).
bool titleDrawnRed(QTableView* grid, int column)
{
    // Scans every pixel of the section's horizontal span over the whole header height and returns
    // on the first match. The thresholds accept the smoothed edges of the text as red.
    QHeaderView* h = grid->horizontalHeader();
    const QImage img = h->grab().toImage();
    const int x0 = h->sectionViewportPosition(column);
    for (int x = x0; x < x0 + h->sectionSize(column); ++x)
        for (int y = 0; y < img.height(); ++y) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 100 && c.blue() < 100)
                return true;
        }
    return false;
}

} // namespace

// Each slot builds its own AppFixture and database. The windows are the application's shared
// instances reached through app(), so the slots check closed queries and kept captions on those
// instances after the modal run has returned.
class GroupedTimesheetWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function and hands setToday a null QDate. Each test sets its own today
    // before opening a window.
    void cleanup() { appclock::setToday({}); }

    void payrollWindow()
    {
        AppFixture fx(TestDb::Kind::Schema);
        payrollMonth(fx.db());
        // Today is fixed in February 2025, so the window opens on that month and year, as
        // ComboBox1 and cb_year confirm.
        appclock::setToday(QDate(2025, 2, 10));
        bool shown = false;
        whileShown<PayrollTimesheetWindow>("TForm30", [&](PayrollTimesheetWindow* f) {
            shown = true;
            QCOMPARE(f->windowTitle(), QStringLiteral("Общий табель ЗП (30)"));
            QCOMPARE(f->size(), QSize(770, 520)); // the first size; it may grow from there
            QCOMPARE(f->minimumSize(), QSize(770, 520));
            QCOMPARE(f->ComboBox1->currentText(), QStringLiteral("Февраль"));
            QCOMPARE(f->ComboBox1->count(), 12);
            QCOMPARE(f->ComboBox1->itemText(0), QStringLiteral("Январь"));
            QCOMPARE(f->cb_year->currentText(), QStringLiteral("2025"));
            QCOMPARE(f->Button2->text().remove('&'), QStringLiteral("Excel"));
            QCOMPARE(f->Button1->text().remove('&'), QStringLiteral("Выход"));

            platform::GroupingGrid* g = f->DBGridEh1;
            const QStringList titles = {"Фамилия И.О.", "Сумма", "Номенкл. гр.", "Сумма без РК"};
            const QList<int> widths = {438, 150, 50, 150};
            for (int c = 0; c < 4; ++c) {
                QCOMPARE(g->model()->headerData(c, Qt::Horizontal).toString(), titles[c]);
                if (c != 2) // a hidden column has no width on screen
                    QCOMPARE(g->columnWidth(c), widths[c]);
                QVERIFY(g->model()->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
            }
            QVERIFY(g->isColumnHidden(2));
            QVERIFY(!g->verticalHeader()->isVisible());
            // Each footer adds the rounded line values: 166,67 + 0,88 + 0,88 = 168,43, and 200,00
            // + 1,05 + 1,05 = 202,10.
            QCOMPARE(gridRows(g, {0, 1, 3}), (QStringList{
                                                 "G|Профили||",
                                                 "L|Иванов И.И.|200,00|166,67",
                                                 "L|Петров П.П.|1,05|0,88",
                                                 "L|Петров П.П.|1,05|0,88",
                                                 "F|ИТОГО:|202,10|168,43",
                                                 "G|Стеллажи||",
                                                 "L|Иванов И.И.|1,05|0,88",
                                                 "F|ИТОГО:|1,05|0,88",
                                             }));
            // Row 4 is the first footer. Its cells are bold, while line cells such as row 1 are
            // not.
            QVERIFY(g->isBold(4, 0) && g->isBold(4, 1) && g->isBold(4, 3));
            QVERIFY(!g->isBold(1, 1));
            // The first line is current, and the query is on it.
            QCOMPARE(g->currentIndex().row(), 1);
            // Grid row 1 is the first line because row 0 is the Профили group row. recNo counts
            // only records and starts at 1.
            QCOMPARE(f->H_Tabel.recNo(), 1);

            // Another month reloads at once; so does another year.
            f->ComboBox1->setCurrentIndex(2);
            // March (index 2) has no lines, so the grid empties. Going back to February (index 1)
            // restores the 8 rows.
            QCOMPARE(g->shownRowCount(), 0);
            f->ComboBox1->setCurrentIndex(1);
            QCOMPARE(g->shownRowCount(), 8);

            // The export writes the lines as loaded, counts sheet rows in the
            // button and leaves the current record where it was.
            SpreadsheetStandIn app;
            // The current record is moved to 3 before exporting, to show that the export puts it
            // back afterwards.
            f->H_Tabel.setRecNo(3);
            f->Button2->click();
            QCOMPARE(f->Button2->text().remove('&'), QStringLiteral("Excel (7 из ...)"));
            QVERIFY(QApplication::overrideCursor() == nullptr);
            QCOMPARE(f->H_Tabel.recNo(), 3);
            QCOMPARE(app.files().size(), 1);
            const auto book = app.lastBook();
            // On the sheet, row 1 holds the period and row 3 the first group. Rows 4..6 hold its
            // lines, and row 7 its footer, with 168,43 in column 4. Rows 8..10 are Стеллажи ending
            // in its footer. Row 11 is the grand total, 202,10 + 1,05 = 203,15.
            QCOMPARE(book->cell(1, 1, 1).text, QStringLiteral("Февраль 2025"));
            QCOMPARE(book->cell(1, 3, 1).text, QStringLiteral("Профили"));
            QCOMPARE(book->cell(1, 4, 3).number, 200.0);
            QCOMPARE(book->cell(1, 7, 4).number, 168.43);
            QCOMPARE(book->cell(1, 10, 2).text, QStringLiteral("ИТОГО:"));
            QCOMPARE(book->cell(1, 11, 1).text, QStringLiteral("ИТОГО:"));
            QCOMPARE(book->cell(1, 11, 3).number, 203.15);

            // Escape closes the window, which ends the scripted modal run.
            QTest::keyClick(f, Qt::Key_Escape);
            QVERIFY(!f->isVisible());
        });
        app().mainWindow->onPayrollTimesheetTriggered();
        QVERIFY(shown);
        // Closing the window releases both the timesheet query and the year query. Both are
        // checked on the shared instance.
        QVERIFY(!app().payrollTimesheetWindow->H_Tabel.isOpen());
        QVERIFY(!app().payrollTimesheetWindow->q_year.isOpen());
        // The caption keeps its last value.
        QCOMPARE(app().payrollTimesheetWindow->Button2->text().remove('&'), QStringLiteral("Excel (7 из ...)"));
        QCOMPARE(fx.messages().count(), 0);
    }

    // Group names are not unique: two groups called alike stay apart in the
    // grid as in the statement and the export, each with its own total.
    void payrollGroupsOfOneName()
    {
        AppFixture fx(TestDb::Kind::Schema);
        const Group first = group(fx.db(), QStringLiteral("Профили"));
        Group second; // the same name, another product
        // The second group is inserted directly with the same caption 'Профили'. It gets its own
        // product linked by id_class_item, because piecework is given a Group carrying a product.
        second.id = fx.db().scalar("insert into cmn_classifier.item (s_caption, b_excluded) values ('Профили', 0) "
                                   "returning id").toLongLong();
        second.product = fx.db().scalar("insert into cmn_gds_and_srv.gds_and_srv (s_caption, id_class_item) "
                                        "values ('Изделие Профили-2', :g) returning id", {{"g", second.id}})
                             .toLongLong();
        QVERIFY(first.id != second.id);
        const qint64 ivanov = worker(fx.db(), QStringLiteral("Иванов И.И."));
        const qint64 petrov = worker(fx.db(), QStringLiteral("Петров П.П."));
        piecework(fx.db(), ivanov, first, QDate(2025, 2, 3), 5, 20);
        piecework(fx.db(), petrov, second, QDate(2025, 2, 4), 1, 1.05);
        piecework(fx.db(), ivanov, second, QDate(2025, 2, 5), 2, 0.5);
        appclock::setToday(QDate(2025, 2, 10));
        QStringList rows;
        whileShown<PayrollTimesheetWindow>("TForm30", [&](PayrollTimesheetWindow* f) {
            rows = gridRows(f->DBGridEh1, {0, 1, 3});
        });
        app().mainWindow->onPayrollTimesheetTriggered();
        // Seven rows: two group rows, three lines (Иванов in each group, Петров in the second) and
        // two footers. The first group totals 100,00, the second 1,05 + 2×0,5 = 2,05.
        QCOMPARE(rows.count(QStringLiteral("G|Профили||")), 2);
        QCOMPARE(rows.size(), 2 + 3 + 2);
        // On failure, QVERIFY2 prints every row, one per line.
        QVERIFY2(rows.contains(QStringLiteral("F|ИТОГО:|100,00|83,33")), qPrintable(rows.join('\n')));
        QVERIFY2(rows.contains(QStringLiteral("F|ИТОГО:|2,05|1,71")), qPrintable(rows.join('\n')));
        QCOMPARE(fx.messages().count(), 0);
    }

    // The year list offers the current year even when the timesheet table
    // has no line of it; the window opens on it.
    void yearListHasTheCurrentYear()
    {
        AppFixture fx(TestDb::Kind::Schema);
        maintenanceMonth(fx.db());
        // Today is in May 2031, which has no lines. cb_year must offer 2025 from the data plus
        // 2031, and the window opens on May 2031.
        appclock::setToday(QDate(2031, 5, 20));
        QStringList years;
        whileShown<PayrollTimesheetWindow>("TForm30", [&](PayrollTimesheetWindow* f) {
            for (int i = 0; i < f->cb_year->count(); ++i)
                years << f->cb_year->itemText(i);
            QCOMPARE(f->cb_year->currentText(), QStringLiteral("2031"));
            QCOMPARE(f->ComboBox1->currentText(), QStringLiteral("Май"));
            // Choosing a year reloads the month.
            f->ComboBox1->setCurrentIndex(1);
            f->cb_year->setCurrentIndex(0);
            // QComboBox emits activated only on user interaction, not on setCurrentIndex. The test
            // emits it by hand to trigger the year reload.
            emit f->cb_year->activated(0);
            // The load covers the month as a half-open span: data1 is the first day of February
            // and data4 the first day of March.
            QCOMPARE(f->H_Tabel.param(QStringLiteral("data1")).toDate(), QDate(2025, 2, 1));
            QCOMPARE(f->H_Tabel.param(QStringLiteral("data4")).toDate(), QDate(2025, 3, 1));
        });
        app().mainWindow->onPayrollTimesheetTriggered();
        QCOMPARE(years, (QStringList{"2025", "2031"}));
    }

    // A failed load is shown as the program shows database errors; the
    // window still opens, with an empty grid, and the next choice loads.
    void failedLoad()
    {
        AppFixture fx(TestDb::Kind::Schema);
        payrollMonth(fx.db());
        appclock::setToday(QDate(2025, 2, 10));
        // A view the load reads is renamed, so the query fails while the window opens.
        fx.db().exec(QStringLiteral("alter view accounts_dep.v_nom_s rename to v_nom_s_away"));
        bool shown = false;
        whileShown<PayrollTimesheetWindow>("TForm30", [&](PayrollTimesheetWindow* f) {
            shown = true;
            // The error box is already counted when the script starts, so it appeared during
            // opening, before the window was shown.
            QCOMPARE(fx.messages().count(), 1);
            QCOMPARE(fx.messages().lastText(), QString("Сервер базы данных отказался выполнить действие. Действие отменено, ничего не записано."));
            QVERIFY(fx.messages().boxes().last().details.contains(QStringLiteral("v_nom_s")));
            QCOMPARE(fx.messages().lastTitle(), QStringLiteral("Ошибка"));
            QCOMPARE(f->DBGridEh1->shownRowCount(), 0);
            fx.db().exec(QStringLiteral("alter view accounts_dep.v_nom_s_away rename to v_nom_s"));
            // Passing through index 0 first makes index 1 a real change. Setting the current index
            // to its own value emits no change signal, so it would not reload.
            f->ComboBox1->setCurrentIndex(0);
            f->ComboBox1->setCurrentIndex(1);
            QCOMPARE(f->DBGridEh1->shownRowCount(), 8);
        });
        app().mainWindow->onPayrollTimesheetTriggered();
        QVERIFY(shown);
        // The count stays at one, so every load after the view returned succeeded silently.
        QCOMPARE(fx.messages().count(), 1);
    }

    void exportWithoutSpreadsheet()
    {
        AppFixture fx(TestDb::Kind::Schema);
        payrollMonth(fx.db());
        appclock::setToday(QDate(2025, 2, 10));
        // The spreadsheet program points at a path that does not exist, so starting it fails.
        EnvOverride none("SPREADSHEET_APP", "/nonexistent/calc");
        whileShown<PayrollTimesheetWindow>("TForm30", [&](PayrollTimesheetWindow* f) { f->Button2->click(); });
        app().mainWindow->onPayrollTimesheetTriggered();
        // Both messages appear, in this order. The busy cursor is restored, and the caption never
        // gains a row count because no row was written.
        QCOMPARE(fx.messages().texts(), (QStringList{"Невозможно открыть Microsoft Excel.",
                                                     "Ошибка открытия файла Microsoft Excel."}));
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QCOMPARE(app().payrollTimesheetWindow->Button2->text().remove('&'), QStringLiteral("Excel"));
    }

    void groupWindow()
    {
        AppFixture fx(TestDb::Kind::Schema);
        // The Бета group id is kept so the "Обновить" check can add lines to that group.
        const qint64 beta = maintenanceMonth(fx.db());
        appclock::setToday(QDate(2025, 2, 10));
        bool shown = false;
        whileShown<GroupTimesheetWindow>("TForm31", [&](GroupTimesheetWindow* f) {
            shown = true;
            QCOMPARE(f->windowTitle(), QStringLiteral("Табель по ном. гр. хоз. работы (31)"));
            QCOMPARE(f->kind(), GroupTimesheetWindow::Kind::Maintenance);
            // In Maintenance mode, ActiveQuery points at H_Tabel_7777. The key checks below read
            // recNo through it.
            QCOMPARE(f->ActiveQuery, &f->H_Tabel_7777);
            QCOMPARE(f->Button5->text().remove('&'), QStringLiteral("Обновить"));
            platform::GroupingGrid* g = f->DBGridEh1;
            // There are 37 columns: 0 is the hidden group, 1 the name and 2 "!". Columns 3..33 are
            // days 1..31, day d sitting in column d+2. Columns 34..36 hold the rouble total, the
            // hour total and the hourly rate.
            QCOMPARE(g->model()->columnCount(), 37);
            QVERIFY(g->isColumnHidden(0));
            const QList<QPair<int, QString>> titles = {{0, "Номенкл. гр."}, {1, "Фамилия И.О."}, {2, "!"},
                                                       {3, "1"}, {33, "31"}, {34, "Итого (р.)"},
                                                       {35, "Итого (ч.)"}, {36, "Час (р.)"}};
            for (const auto& t : titles)
                QCOMPARE(g->model()->headerData(t.first, Qt::Horizontal).toString(), t.second);
            QVERIFY(!g->model()->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
            const QList<QPair<int, int>> widths = {{1, 200}, {2, 50}, {3, 20}, {33, 20}, {34, 66}, {36, 66}};
            for (const auto& w : widths)
                QCOMPARE(g->columnWidth(w.first), w.second);

            // February 2025 starts on a Saturday: days 1 and 2 red, day 3
            // not; it has no days 29..31.
            const QColor red(255, 0, 0);
            // Days 1 and 2, a Saturday and Sunday, are columns 3 and 4. Day 3 is column 5. Columns
            // 31..33 are days 29..31, which February 2025 lacks, so their text takes the base
            // color and their titles go grey.
            QCOMPARE(g->columnTextColor(3), red);
            QCOMPARE(g->columnTitleColor(3), red);
            QCOMPARE(g->columnTitleColor(4), red);
            QCOMPARE(g->columnTextColor(5), f->palette().color(QPalette::WindowText));
            QCOMPARE(g->columnTitleColor(30), f->palette().color(QPalette::WindowText));
            for (int c = 31; c <= 33; ++c) {
                QCOMPARE(g->columnTextColor(c), f->palette().color(QPalette::Base));
                QCOMPARE(g->columnTitleColor(c), QColor(192, 192, 192));
            }
            // The red is checked in the painted header as well, not only in the color the grid
            // reports.
            QVERIFY(titleDrawnRed(g, 3));
            QVERIFY(!titleDrawnRed(g, 5));

            // Columns 5 and 7 are days 3 and 5. Час (р.) reads 110,00 on both day lines: (800 +
            // 520) / (8 + 4), pooling the day hours of both groups, while the night line gives 240
            // / 2 = 120,00. The Альфа footer, 800 + 240, prints as 1 040,00 with a no-break space
            // and leaves hours and rate empty.
            QCOMPARE(gridRows(g, {1, 2, 5, 7, 34, 35, 36}),
                     (QStringList{"G|Альфа||||||",
                                  "L|Иванов И.И.|дн.|8||800,00|8|110,00",
                                  "L|Иванов И.И.|ноч.||2|240,00|2|120,00",
                                  "F|ИТОГО:||||1\u00A0040,00||",
                                  "G|Бета||||||",
                                  "L|Иванов И.И.|дн.|||520,00|4|110,00",
                                  "F|ИТОГО:||||520,00||"}));

            // Keys move through every row; the query follows the lines;
            // Enter presses nothing; Tab leaves the grid.
            f->activateWindow();
            // The test waits for activation so that the key clicks reach a focused grid.
            QVERIFY(QTest::qWaitForWindowActive(f));
            g->setFocus();
            QCOMPARE(g->currentIndex().row(), 1);
            QTest::keyClick(g, Qt::Key_Down);
            QCOMPARE(g->currentIndex().row(), 2);
            QCOMPARE(f->ActiveQuery->recNo(), 2);
            // Two presses pass the Альфа footer (row 3) and land on the Бета group (row 4). recNo
            // stays 2 because neither row is a record. The next press reaches row 5, record 3.
            QTest::keyClick(g, Qt::Key_Down);
            QTest::keyClick(g, Qt::Key_Down);
            QCOMPARE(g->rowKind(g->currentIndex().row()), RowKind::Group);
            QCOMPARE(f->ActiveQuery->recNo(), 2);
            QTest::keyClick(g, Qt::Key_Down);
            QCOMPARE(f->ActiveQuery->recNo(), 3);
            {
                SpreadsheetStandIn app;
                QTest::keyClick(g, Qt::Key_Return);
                // No export file is written and the window stays open, so Enter triggers neither
                // the export nor closing.
                QVERIFY(app.files().isEmpty());
                QVERIFY(f->isVisible());
            }
            QTest::keyClick(g, Qt::Key_Tab);
            QVERIFY(!g->hasFocus());
            QCOMPARE(f->ActiveQuery->recNo(), 3);

            // "Обновить" reads the lines again.
            const qint64 w2 = worker(fx.db(), QStringLiteral("Петров П.П."));
            // Петров gets 3 hours at 100 on day 6 in Бета. After the refresh there are 8 rows:
            // Петров at row 6 and the Бета footer at row 7, reading 520 + 300 = 820,00.
            hourly(fx.db(), w2, beta, 7777, QDate(2025, 2, 6), 3, 100);
            line(fx.db(), w2, beta, 7777, QDate(2025, 2, 6), 3);
            f->Button5->click();
            QCOMPARE(g->shownRowCount(), 8);
            QCOMPARE(g->cellText(6, 1), QStringLiteral("Петров П.П."));
            QCOMPARE(g->cellText(7, 34), QStringLiteral("820,00"));

            // A failed reload leaves the grid empty until the next one.
            fx.db().exec(QStringLiteral("alter table accounts_dep.fatigue rename to fatigue_away"));
            f->Button5->click();
            QCOMPARE(fx.messages().count(), 1);
            QCOMPARE(g->shownRowCount(), 0);
            fx.db().exec(QStringLiteral("alter table accounts_dep.fatigue_away rename to fatigue"));
            f->Button5->click();
            QCOMPARE(g->shownRowCount(), 8);

            SpreadsheetStandIn app;
            f->Button2->click();
            QCOMPARE(f->Button2->text().remove('&'), QStringLiteral("Excel (7 из ...)"));
            const auto book = app.lastBook();
            // Sheet row 2 names the mode. Row 10, column 36 holds the Бета footer, 820. Row 11
            // holds the grand total, 1 040 + 820 = 1 860.
            QCOMPARE(book->cell(1, 2, 1).text, QStringLiteral("ХОЗ. РАБОТЫ"));
            QCOMPARE(book->cell(1, 4, 6).number, 8.0);
            QCOMPARE(book->cell(1, 10, 36).number, 820.0);
            QCOMPARE(book->cell(1, 11, 36).number, 1860.0);
        });
        app().mainWindow->onMaintenanceByGroupTriggered();
        QVERIFY(shown);
        QVERIFY(!app().groupTimesheetWindow->H_Tabel_7777.isOpen());

        // The other mode: its caption, query and kind of work.
        shown = false;
        // The same class name is scripted again for the other menu entry, which opens the same
        // shared window in its other mode.
        whileShown<GroupTimesheetWindow>("TForm31", [&](GroupTimesheetWindow* f) {
            shown = true;
            QCOMPARE(f->windowTitle(), QStringLiteral("Табель по ном. гр. ср. сдельная (31)"));
            QCOMPARE(f->kind(), GroupTimesheetWindow::Kind::AveragePiecework);
            QCOMPARE(f->ActiveQuery, &f->H_Tabel_7778);
            // The grid is rebound to the mode's query, H_Tabel_7778, and shows no rows here.
            QCOMPARE(f->DBGridEh1->query(), &f->H_Tabel_7778);
            QCOMPARE(f->DBGridEh1->shownRowCount(), 0);
            // March 2025 has 31 days: no column is beyond it.
            f->ComboBox1->setCurrentIndex(2);
            QCOMPARE(f->DBGridEh1->columnTitleColor(33), f->palette().color(QPalette::WindowText));
        });
        app().mainWindow->onAverageByGroupTriggered();
        QVERIFY(shown);
        QVERIFY(!app().groupTimesheetWindow->H_Tabel_7778.isOpen());
    }

    void screenshots()
    {
        // The demo database gives every grid content worth capturing.
        AppFixture fx(TestDb::Kind::Demo);
        bool shown = false;
        whileShown<PayrollTimesheetWindow>("TForm30", [&](PayrollTimesheetWindow* f) {
            shown = true;
            platform::GroupingGrid* g = f->DBGridEh1;
            QVERIFY(g->shownRowCount() > 0);
            testing::saveScreenshot(f, QStringLiteral("payroll_timesheet"));
            // Where the first group ends and the next begins.
            int footer = 0;
            // Finds the first footer row. Footer + 1 is the next group row and footer + 2 that
            // group's first line, which the check below requires to exist.
            while (footer < g->shownRowCount() && g->rowKind(footer) != RowKind::Footer)
                ++footer;
            QVERIFY(footer + 2 < g->shownRowCount());
            // Moves the current record to the first line of the second group. The second
            // screenshot then shows the cursor past a group boundary.
            f->H_Tabel.setRecNo(g->sourceRow(footer + 2) + 1);
            testing::saveScreenshot(f, QStringLiteral("payroll_timesheet_groups"));
        });
        app().mainWindow->onPayrollTimesheetTriggered();
        QVERIFY(shown);
        shown = false;
        // One script serves both menu entries, and the window's kind picks the screenshot name.
        whileShown<GroupTimesheetWindow>("TForm31", [&](GroupTimesheetWindow* f) {
            shown = true;
            QVERIFY(f->DBGridEh1->shownRowCount() > 0);
            testing::saveScreenshot(f, f->kind() == GroupTimesheetWindow::Kind::Maintenance
                                           ? QStringLiteral("group_timesheet_maintenance")
                                           : QStringLiteral("group_timesheet_average"));
        });
        app().mainWindow->onMaintenanceByGroupTriggered();
        QVERIFY(shown);
        shown = false;
        app().mainWindow->onAverageByGroupTriggered();
        QVERIFY(shown);
        QCOMPARE(fx.messages().count(), 0);
    }
};

PW_TEST_MAIN(GroupedTimesheetWindowsTest)
#include "grouped_timesheet_windows_test.moc"
