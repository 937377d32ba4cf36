// The piecework, maintenance, average-piecework and general timesheets: the
// modes, the lines and their totals, the day columns, the shop totals, the
// year list, the rebuild of the hour-paid lines and the export.
#include "timesheets_fixture.h"

#include "core/clock.h"
#include "platform/data_grid.h"
#include "platform/modal.h"
#include "platform/section_color_header.h"
#include "support/app_fixture.h"
#include "support/test_main.h"
#include "support/xlsx_reader.h"
#include "windows/shell/app_context.h"
#include "windows/shell/main_window.h"
#include "windows/timesheets/piecework_timesheet_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace timesheets_fixture;
using testing::AppFixture;
using testing::TestDb;
using Mode = PieceworkTimesheetWindow::Mode;

namespace {

// Opens the window from its menu item and runs body while it is shown.
void open(Mode mode, const std::function<void(PieceworkTimesheetWindow*)>& body)
{
    // The window is shown modally as TForm27; the script runs body while it is open and then
    // rejects it, so each test closes the window the same way.
    platform::setModalScript(QStringLiteral("TForm27"), [body](QDialog* d) {
        body(static_cast<PieceworkTimesheetWindow*>(d));
        return int(QDialog::Rejected);
    });
    // Each mode is reached through its own main-window handler, as the menu would; if the window
    // never opens the script never runs, which tests catch with a flag such as seen.
    MainWindow* mainWindow = app().mainWindow;
    switch (mode) {
    case Mode::Piecework:
        mainWindow->onPieceworkTimesheetTriggered();
        break;
    case Mode::Maintenance:
        mainWindow->onMaintenanceByPeopleTriggered();
        break;
    case Mode::AveragePiecework:
        mainWindow->onAverageByPeopleTriggered();
        break;
    case Mode::General:
        mainWindow->onGeneralTimesheetTriggered();
        break;
    }
}

// Each line as "fio|s_night|i_time|f_price|average_price" as the grid shows it.
QStringList lines(const PieceworkTimesheetWindow* f)
{
    // Reads through the grid's own query and cellText, so the strings carry the grid's formatting:
    // empty for null cells and money in the locale's form.
    QStringList l;
    const platform::DataGrid* g = f->DBGrid;
    for (int r = 0; r < g->query()->recordCount(); ++r) {
        QStringList cells;
        for (const char* field : {"fio", "s_night", "i_time", "f_price", "average_price"})
            cells << g->cellText(r, QString::fromLatin1(field));
        l << cells.join(QLatin1Char('|'));
    }
    return l;
}

// A money text as the window shows it: "1 800.00" with the locale's decimal
// sign and digit group separator.
QString money(const char* text)
{
    // For example, under a locale with ',' as decimal sign and '.' as group separator, "1 800.00"
    // becomes "1.800,00"; the decimal point is replaced first so the group separator inserted
    // second is not touched.
    return QString::fromLatin1(text)
        .replace(QLatin1Char('.'), QLocale().decimalPoint())
        .replace(QLatin1Char(' '), QLocale().groupSeparator());
}

} // namespace

// Each test builds its own AppFixture on the schema database and, where it needs data, fills it
// with seed from timesheets_fixture.
class PieceworkTimesheetTest : public QObject {
    Q_OBJECT
private slots:
    // The window takes its month and year from today, so fixing it makes Март 2024 the default;
    // tests needing another month set today again before opening.
    void init() { appclock::setToday(QDate(2024, 3, 20)); }
    // A null date undoes the fixed today after each test.
    void cleanup() { appclock::setToday(QDate()); }

    // Caption, tag, query and column layout of each mode; the lines with
    // their hours, pay and rate, a source without hours giving empty totals
    // and rate 0 (0 and 0 in the general timesheet).
    void modes_data()
    {
        // Per row: the mode as int, its caption, the expected width of the name column, whether
        // the night and rate columns are visible, and the lines as lines() renders them.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("nameWidth");
        QTest::addColumn<bool>("nightShown");
        QTest::addColumn<bool>("rateShown");
        QTest::addColumn<QStringList>("expected");
        // Rates are pay over hours: 1800 / 35 = 51.43, 820 / 18 = 45.56, 210 / 7 = 30.00.
        QTest::newRow("piecework") << int(Mode::Piecework) << "Табель сделка (27)" << 238 << false << true
            << QStringList{"Иванов И. И.||35|" + money("1 800.00") + "|" + money("51.43"),
                           "Кузнецов К. К.||||" + money("0.00"),
                           "Петров П. П.||18|" + money("820.00") + "|" + money("45.56"),
                           "Сидоров С. С.||7|" + money("210.00") + "|" + money("30.00")};
        // Кузнецов has a day and a night line: 800 / 8 = 100 and 480 / 4 = 120.
        QTest::newRow("maintenance") << int(Mode::Maintenance) << "Табель хоз. работы (27)" << 208 << true << true
            << QStringList{"Кузнецов К. К.|дн.|8|" + money("800.00") + "|" + money("100.00"),
                           "Кузнецов К. К.|ноч.|4|" + money("480.00") + "|" + money("120.00"),
                           "Яковлев Я. Я.|дн.|||" + money("0.00")};
        QTest::newRow("average piecework") << int(Mode::AveragePiecework) << "Табель ср. сдельная (27)" << 208 << true << true
            << QStringList{"Сидоров С. С.|дн.|6|" + money("540.00") + "|" + money("90.00")};
        // The general timesheet sums every kind per worker: Кузнецов 8 + 4 = 12 hours and 800 +
        // 480 = 1280, Сидоров 7 + 6 = 13 and 210 + 540 = 750; its rate cell stays empty.
        QTest::newRow("general") << int(Mode::General) << "Общий табель (27)" << 304 << false << false
            << QStringList{"Иванов И. И.||35|" + money("1 800.00") + "|",
                           "Кузнецов К. К.||12|" + money("1 280.00") + "|",
                           "Петров П. П.||18|" + money("820.00") + "|",
                           "Сидоров С. С.||13|" + money("750.00") + "|",
                           "Яковлев Я. Я.||0|" + money("0.00") + "|"};
    }
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(QString, caption);
        QFETCH(int, nameWidth);
        QFETCH(bool, nightShown);
        QFETCH(bool, rateShown);
        QFETCH(QStringList, expected);
        AppFixture fx(TestDb::Kind::Schema);
        seed(fx.db());
        bool seen = false;
        open(Mode(mode), [&](PieceworkTimesheetWindow* f) {
            seen = true;
            QCOMPARE(f->windowTitle(), caption);
            QCOMPARE(int(f->mode()), mode);
            QCOMPARE(f->ComboBox1->currentText(), QStringLiteral("Март"));
            QCOMPARE(f->cb_year->currentText(), QStringLiteral("2024"));
            QCOMPARE(f->DBGrid->query(), f->ActiveQuery);
            // The widths are consistent with hidden columns handing their width to the name
            // column: 208 with night and rate shown, 238 without the 30-wide night column, 304
            // without night and the 66-wide rate.
            QCOMPARE(f->DBGrid->columnWidth(0), nameWidth); // March has 31 days
            // Column 1 holds the night flag and column 35 the rate; the titles show day 1 at
            // column 2, with 33 the money total and 34 the hours.
            QCOMPARE(!f->DBGrid->isColumnHidden(1), nightShown);
            QCOMPARE(!f->DBGrid->isColumnHidden(35), rateShown);
            QCOMPARE(lines(f), expected);
            const QStringList titles = {"Фамилия И. О.", " ", "1"};
            for (int i = 0; i < titles.size(); ++i)
                QCOMPARE(f->DBGrid->columns()[i].title, titles[i]);
            QCOMPARE(f->DBGrid->columns()[33].title, QStringLiteral("Итого (р.)"));
            QCOMPARE(f->DBGrid->columns()[34].title, QStringLiteral("Итого (ч.)"));
            QCOMPARE(f->DBGrid->columns()[35].title, QStringLiteral("Час (р.)"));
            QCOMPARE(f->DBGrid->columnWidth(33), 66);
            // The shop's totals of the month.
            QCOMPARE(f->DBText0->text(), money("2830.00"));
            QCOMPARE(f->DBText7->text(), money("1280.00"));
            QCOMPARE(f->DBText8->text(), money("540.00"));
            QCOMPARE(f->DBTextAll->text(), money("4650.00"));
            QCOMPARE(f->Label0->text(), QStringLiteral("Сделка:"));
            QCOMPARE(f->LabelAll->text(), QStringLiteral("Итого:"));
        });
        QVERIFY(seen);
        // Closing the window must close both its data query and q_year.
        QVERIFY(!app().pieceworkTimesheetWindow->ActiveQuery->isOpen());
        QVERIFY(!app().pieceworkTimesheetWindow->q_year.isOpen());
    }

    // Days beyond the month are hidden and the name column takes their room;
    // a 31-day month shows them again. Switching months back and forth does
    // not make the name column grow.
    void hiddenDayColumns()
    {
        AppFixture fx(TestDb::Kind::Schema);
        seed(fx.db());
        // A line in February 2023 puts 2023 into the year list so it can be chosen.
        fx.db().exec(QStringLiteral("insert into accounts_dep.h_tabel(w_id,month,year,smena,d1) values (30001,2,2023,1,8)"));
        open(Mode::Piecework, [](PieceworkTimesheetWindow* f) {
            auto* header = static_cast<platform::SectionColorHeader*>(f->DBGrid->horizontalHeader());
            // Two rounds prove the name column returns to 238 each time rather than growing with
            // every switch.
            for (int round = 0; round < 2; ++round) {
                choose(f->ComboBox1, QStringLiteral("Февраль"));
                for (int k = 1; k <= 31; ++k)
                    QCOMPARE(f->DBGrid->isColumnHidden(PieceworkTimesheetWindow::dayColumnIndex(k)), k > 29);
                // Hidden day headers are drawn silver; 3 February 2024 is a Saturday and drawn
                // red.
                QCOMPARE(header->sectionTextColor(PieceworkTimesheetWindow::dayColumnIndex(30)), daylook::kSilver);
                QCOMPARE(header->sectionTextColor(PieceworkTimesheetWindow::dayColumnIndex(3)), daylook::kRed); // Saturday
                QCOMPARE(f->DBGrid->columnWidth(0), 238 + 40);
                choose(f->cb_year, QStringLiteral("2023"));
                QVERIFY(f->DBGrid->isColumnHidden(PieceworkTimesheetWindow::dayColumnIndex(29)));
                // February 2023 has 28 days, so day 29 is hidden too: 238 + 60.
                QCOMPARE(f->DBGrid->columnWidth(0), 238 + 60);
                // April has 30 days, so only day 31 is hidden.
                choose(f->ComboBox1, QStringLiteral("Апрель"));
                QVERIFY(f->DBGrid->isColumnHidden(PieceworkTimesheetWindow::dayColumnIndex(31)));
                QVERIFY(!f->DBGrid->isColumnHidden(PieceworkTimesheetWindow::dayColumnIndex(30)));
                choose(f->ComboBox1, QStringLiteral("Март"));
                choose(f->cb_year, QStringLiteral("2024"));
                for (int k = 1; k <= 31; ++k)
                    QVERIFY(!f->DBGrid->isColumnHidden(PieceworkTimesheetWindow::dayColumnIndex(k)));
                QCOMPARE(f->DBGrid->columnWidth(0), 238);
            }
        });
    }

    // December's upper bound is 1 January of the next year.
    void decemberBounds()
    {
        // Today is set before the fixture so the window opens on December 2025.
        appclock::setToday(QDate(2025, 12, 20));
        AppFixture fx(TestDb::Kind::Schema);
        TestDb& db = fx.db();
        db.exec(QStringLiteral("insert into accounts_dep.person(id, fio) values (30001,'Иванов И. И.')"));
        // One row on 31 December and one on 1 January; only the first lies in December.
        db.exec(QStringLiteral(
            "insert into accounts_dep.smena(w_id,i_id,o_id,cena,kol_vo,brak,data,smena,\"time\",ok) values "
            "(30001,1,1,10,5,0,'2025-12-31',1,8,'no'),(30001,1,1,10,7,0,'2026-01-01',1,6,'no')"));
        db.exec(QStringLiteral("insert into accounts_dep.h_tabel(w_id,month,year,smena,d31) values (30001,12,2025,1,8)"));
        open(Mode::Piecework, [](PieceworkTimesheetWindow* f) {
            // The expected pay of 50 shows the 1 January row (10 × 7 = 70) is not counted although
            // its date equals this bound.
            QCOMPARE(f->ActiveQuery->param(QStringLiteral("d_date1")).toDate(), QDate(2026, 1, 1));
            // The 8 hours come from d31 of h_tabel, the pay is 10 × 5 = 50, and the rate 50 / 8 =
            // 6.25.
            QCOMPARE(lines(f), QStringList{"Иванов И. И.||8|" + money("50.00") + "|" + money("6.25")});
            QCOMPARE(f->DBText0->text(), money("50.00"));
        });
    }

    // "Итого:" counts a kind of work without rows as 0; the year list has the
    // years with lines and always this year.
    void totalsAndYears()
    {
        // Today in 2026 makes 2026 the default year although no line lies in it.
        appclock::setToday(QDate(2026, 3, 20));
        AppFixture fx(TestDb::Kind::Schema);
        seed(fx.db());
        // Without fatigue rows the maintenance and average totals have no rows; DBText7 then shows
        // empty while Итого counts them as 0 and equals piecework's 2830.
        fx.db().exec(QStringLiteral("delete from accounts_dep.fatigue"));
        fx.db().exec(QStringLiteral("insert into accounts_dep.h_tabel(w_id,month,year,smena,d1) values (30001,3,2021,1,8)"));
        open(Mode::General, [](PieceworkTimesheetWindow* f) {
            QStringList years;
            for (int i = 0; i < f->cb_year->count(); ++i)
                years << f->cb_year->itemText(i);
            // Years are listed ascending: 2021 from the added line, 2024 from the seed, 2026 as
            // this year.
            QCOMPARE(years, (QStringList{"2021", "2024", "2026"}));
            QCOMPARE(f->cb_year->currentText(), QStringLiteral("2026"));
            // No lines lie in March 2026, so the grid is empty and Итого shows 0.00.
            QVERIFY(f->DBGrid->query()->isEmpty());
            QCOMPARE(f->DBTextAll->text(), money("0.00"));
            choose(f->cb_year, QStringLiteral("2024"));
            QCOMPARE(f->DBText0->text(), money("2830.00"));
            QCOMPARE(f->DBText7->text(), QString());
            QCOMPARE(f->DBTextAll->text(), money("2830.00"));
        });
    }

    // "Перестроить" rewrites the hour-paid lines only, says how many work
    // records had no group or night flag, and keeps the controls usable.
    void rebuildOfHourPaidLines()
    {
        AppFixture fx(TestDb::Kind::Schema);
        seed(fx.db());
        TestDb& db = fx.db();
        // Two March records for Петров, cnt 7 and 2; the one with a null id_nom is the record the
        // report counts as 1.
        db.exec(QStringLiteral(
            "insert into accounts_dep.fatigue(id_nom,id_o,id_p,d_date,i_mnth,i_year,cnt,price,i_night) values "
            "(5001,7777,30002,'2024-03-15',3,2024,7,100,0),(null,7777,30002,'2024-03-18',3,2024,2,100,0)"));
        // Piecework lines (smena > 0) are counted beforehand so the rebuild can be shown to leave
        // them alone.
        const qlonglong piecework = db.count(QStringLiteral("select count(*) from accounts_dep.h_tabel where smena>0 and month=3"));
        open(Mode::Piecework, [&](PieceworkTimesheetWindow* f) {
            const QStringList before = lines(f);
            // The piecework grid is unchanged after the rebuild because only smena = 0 lines are
            // rewritten.
            f->Button3->click();
            QCOMPARE(lines(f), before);
            // After the rebuild the progress bar is hidden again.
            QVERIFY(!f->PB->isVisible());
            QVERIFY(f->Button2->isEnabled() && f->Button3->isEnabled() && f->Button1->isEnabled());
        });
        // asked first (naming the month, "Нет" for Enter), then told what was written
        QCOMPARE(fx.messages().count(), 2);
        QVERIFY(fx.messages().boxes().first().text.startsWith(QStringLiteral("Перестроить табель за март 2024 г.?")));
        QCOMPARE(fx.messages().boxes().first().defaultAnswer, int(msg::No));
        const qlonglong written = db.count(QStringLiteral("select count(*) from accounts_dep.h_tabel where smena=0 and month=3"));
        // The report starts with the number of smena = 0 lines now in March, read back from the
        // table.
        QVERIFY(fx.messages().lastText().startsWith(QStringLiteral("Перестроено строк: %1\n").arg(written)));
        QVERIFY(fx.messages().lastText().contains(QStringLiteral(": 1.")));
        QCOMPARE(db.count(QStringLiteral("select count(*) from accounts_dep.h_tabel where smena>0 and month=3")), piecework);
        // Яковлев's line had no work behind it and is gone; Петров's are new.
        QCOMPARE(db.count(QStringLiteral("select count(*) from accounts_dep.h_tabel where w_id=30005")), 0);
        // Each record's cnt lands in the day column of its date: 7 in d15 under id_nom 5001, 2 in
        // d18 under a null id_nom.
        QCOMPARE(db.scalar(QStringLiteral("select d15 from accounts_dep.h_tabel where w_id=30002 and i_type=7777 and id_nom=5001")),
                 QStringLiteral("7"));
        QCOMPARE(db.scalar(QStringLiteral("select d18 from accounts_dep.h_tabel where w_id=30002 and i_type=7777 and id_nom is null")),
                 QStringLiteral("2"));
    }

    // The sheet of each mode, read back: title, header, the night column only
    // for the hour-paid kinds, "Час (р.)" in column 36 except in the general
    // timesheet, which ends at column 35.
    void exportSheets_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("firstRow"); // columns 1, 2, 34, 35, 36
        // The sheet holds plain numbers, 1800 and 51.43, not the grid's formatted money text.
        QTest::newRow("piecework") << int(Mode::Piecework) << QStringList{"Иванов И. И.", "", "35", "1800", "51.43"};
        QTest::newRow("maintenance") << int(Mode::Maintenance) << QStringList{"Кузнецов К. К.", "дн.", "8", "800", "100"};
        QTest::newRow("general") << int(Mode::General) << QStringList{"Иванов И. И.", "", "35", "1800", ""};
    }
    void exportSheets()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, firstRow);
        AppFixture fx(TestDb::Kind::Schema);
        seed(fx.db());
        QTemporaryDir files;
        QTemporaryDir recorded;
        // TMPDIR sends the written workbook into files; SPREADSHEET_APP runs recorderCommand, and
        // recordedWorkbook later finds the result under RECORDER_DIR.
        EnvOverride tmp("TMPDIR", QFile::encodeName(files.path()));
        EnvOverride rec("RECORDER_DIR", QFile::encodeName(recorded.path()));
        EnvOverride prog("SPREADSHEET_APP", recorderCommand());
        int rows = 0;
        open(Mode(mode), [&](PieceworkTimesheetWindow* f) {
            rows = f->ActiveQuery->recordCount();
            // A current record other than the first checks that the export puts the position back.
            f->ActiveQuery->setRecNo(2);
            bool ran = false;
            bool usable = true;
            // The zero timer fires inside the click, while the export is still running, so it sees
            // the window mid-export: every control checked must be disabled, and the reject sent
            // then must not close the window.
            QTimer::singleShot(0, f, [&] {
                ran = true;
                usable = f->Button1->isEnabled() || f->Button3->isEnabled() || f->Button5->isEnabled()
                         || f->cb_year->isEnabled();
                f->reject();
            });
            f->Button2->click();
            QVERIFY(ran);
            QVERIFY(!usable);
            QVERIFY(f->isVisible());
            // After the export the button counts the written lines as "N из N"; it returns to its
            // plain label once the window closes.
            QCOMPARE(f->Button2->text().remove('&'), QStringLiteral("Excel (%1 из %1)").arg(rows));
            QCOMPARE(f->ActiveQuery->recNo(), 2);
            QCOMPARE(f->DBGrid->query(), f->ActiveQuery);
            QVERIFY(f->Button2->isEnabled());
        });
        QCOMPARE(app().pieceworkTimesheetWindow->Button2->text().remove('&'), QStringLiteral("Excel"));
        QVERIFY2(fx.messages().boxes().isEmpty(), qPrintable(fx.messages().texts().join('\n')));
        const QString path = recordedWorkbook(recorded.path());
        QVERIFY(!path.isEmpty());
        const testing::XlsxReader book(path);
        QVERIFY2(book.ok(), qPrintable(book.error()));
        using Kind = testing::XlsxReader::Cell::Kind;
        // Cells are addressed as sheet, row, column, all 1-based: row 1 the month title, row 2 the
        // header with days 1 to 31 in columns 3 to 33, row 3 the first line.
        QCOMPARE(book.cell(1, 1, 1).text, QStringLiteral("Март 2024"));
        QCOMPARE(book.cell(1, 2, 1).text, QStringLiteral("Фамилия И.О."));
        QCOMPARE(book.cell(1, 2, 2).kind, Kind::Missing);
        QCOMPARE(book.cell(1, 2, 3).number, 1.0);
        QCOMPARE(book.cell(1, 2, 33).number, 31.0);
        // The sheet puts hours before money, the reverse of the grid's columns 33 and 34.
        QCOMPARE(book.cell(1, 2, 34).text, QStringLiteral("Итого (ч.)"));
        QCOMPARE(book.cell(1, 2, 35).text, QStringLiteral("Итого (р.)"));
        const bool general = mode == int(Mode::General);
        QCOMPARE(book.cell(1, 2, 36).kind, general ? Kind::Missing : Kind::Text);
        if (!general)
            QCOMPARE(book.cell(1, 2, 36).text, QStringLiteral("Час (р.)"));
        QCOMPARE(book.cell(1, 3, 1).text, firstRow[0]);
        if (firstRow[1].isEmpty())
            QCOMPARE(book.cell(1, 3, 2).kind, Kind::Missing);
        else
            QCOMPARE(book.cell(1, 3, 2).text, firstRow[1]);
        // i runs 2 to 4, mapping firstRow's last three entries to columns 34, 35 and 36.
        for (int i = 2; i < 5; ++i) {
            const auto c = book.cell(1, 3, 32 + i);
            if (firstRow[i].isEmpty()) {
                QCOMPARE(c.kind, Kind::Missing);
            } else {
                QCOMPARE(c.kind, Kind::Number);
                QCOMPARE(c.number, firstRow[i].toDouble());
            }
        }
        // Lines fill rows 3 to 2 + rows; the row after the last is empty.
        QCOMPARE(book.cell(1, 3 + rows, 1).kind, Kind::Missing);
        QCOMPARE(book.cell(1, 3 + rows - 1, 1).kind, Kind::Text);
    }

    // A spreadsheet that cannot be opened leaves the grid attached and working.
    void exportWithoutSpreadsheet()
    {
        AppFixture fx(TestDb::Kind::Schema);
        seed(fx.db());
        QTemporaryDir dir;
        // The program path names a file in an empty temporary directory, so launching it fails.
        EnvOverride app_("SPREADSHEET_APP", QFile::encodeName(dir.filePath(QStringLiteral("no-such-program"))));
        open(Mode::Maintenance, [](PieceworkTimesheetWindow* f) {
            f->ActiveQuery->setRecNo(2);
            f->Button2->click();
            QCOMPARE(f->DBGrid->query(), f->ActiveQuery);
            QCOMPARE(f->ActiveQuery->recNo(), 2);
            QVERIFY(f->Button2->isEnabled());
            // The busy cursor must be restored even though the export failed.
            QVERIFY(QApplication::overrideCursor() == nullptr);
        });
        // Both failures are reported in order: first starting the program, then opening the file.
        QCOMPARE(fx.messages().texts(), (QStringList{QStringLiteral("Невозможно открыть Microsoft Excel."),
                                                     QStringLiteral("Ошибка открытия файла Microsoft Excel.")}));
    }

    void screenshots()
    {
        AppFixture fx(TestDb::Kind::Schema);
        seed(fx.db());
        // One screenshot per mode, then piecework on February to show the hidden day columns.
        const std::pair<Mode, const char*> modes[] = {
            {Mode::Piecework, "piecework_timesheet"},
            {Mode::Maintenance, "maintenance_timesheet"},
            {Mode::AveragePiecework, "average_piecework_timesheet"},
            {Mode::General, "general_timesheet"},
        };
        for (const auto& [mode, name] : modes)
            open(mode, [name = name](PieceworkTimesheetWindow* f) { testing::saveScreenshot(f, QString::fromLatin1(name)); });
        open(Mode::Piecework, [](PieceworkTimesheetWindow* f) {
            choose(f->ComboBox1, QStringLiteral("Февраль"));
            testing::saveScreenshot(f, QStringLiteral("piecework_timesheet_february"));
        });
    }
};

// The .moc include after it is needed because the Q_OBJECT class is declared in this .cpp file.
PW_TEST_MAIN(PieceworkTimesheetTest)
#include "piecework_timesheet_test.moc"
