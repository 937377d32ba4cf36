// The timesheet by shifts: opening on the working month, the three shift
// grids, the day columns and cell looks, the rebuild and the export.
#include "timesheets_fixture.h"

#include "core/clock.h"
#include "data/transaction.h"
#include "domain/timesheets/month_rebuild.h"
#include "platform/data_grid.h"
#include "platform/modal.h"
#include "platform/report_preview.h"
#include "platform/section_color_header.h"
#include "spreadsheet/spreadsheet_session.h"
#include "support/app_fixture.h"
#include "support/other_client.h"
#include "support/test_main.h"
#include "support/xlsx_reader.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"
#include "windows/shell/main_window.h"
#include "windows/reports/timesheet_print_layout.h"
#include "windows/timesheets/shifts_timesheet_window.h"

#include <QApplication>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QThread>
#include <thread>

using namespace timesheets_fixture;
using testing::AppFixture;
using testing::TestDb;

namespace {

// Opens the window from the main menu on the working date and runs body while it is shown.
void openOn(const QDate& workingDate, const std::function<void(ShiftsTimesheetWindow*)>& body)
{
    platform::setModalScript(QStringLiteral("TForm19"), [body](QDialog* d) {
        body(static_cast<ShiftsTimesheetWindow*>(d));
        return int(QDialog::Rejected);
    });
    app().mainWindow->DateT->setDate(workingDate);
    app().mainWindow->onShiftsTimesheetTriggered();
}

QStringList names(const platform::DataGrid* g)
{
    QStringList l;
    for (int r = 0; r < g->query()->recordCount(); ++r)
        l << g->cellText(r, QStringLiteral("fio"));
    return l;
}

int rowOf(const platform::DataGrid* g, const QString& fio)
{
    return int(names(g).indexOf(fio));
}

} // namespace

class ShiftsTimesheetTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { appclock::setToday(QDate()); }

    // The window opens on the month of the working date (this year's dates
    // included: the year list runs to next year) and closes its queries after.
    void opensOnTheWorkingMonth()
    {
        appclock::setToday(QDate(2026, 12, 13));
        AppFixture fx(TestDb::Kind::Schema);
        ShiftsTimesheetWindow* f = app().shiftsTimesheetWindow;
        QCOMPARE(f->windowTitle(), QStringLiteral("Табель по времени"));
        QCOMPARE(f->ComboBox2->itemText(0), QStringLiteral("2007"));
        QCOMPARE(f->ComboBox2->itemText(f->ComboBox2->count() - 1), QStringLiteral("2027"));
        QStringList tabs;
        for (int i = 0; i < f->PageControl1->count(); ++i)
            tabs << f->PageControl1->tabText(i);
        QCOMPARE(tabs, (QStringList{"Смена №1", "Смена №2", "Смена №3"}));
        bool seen = false;
        openOn(QDate(2026, 11, 20), [&](ShiftsTimesheetWindow* w) {
            seen = true;
            QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("Ноябрь"));
            QCOMPARE(w->ComboBox2->currentText(), QStringLiteral("2026"));
            QVERIFY(app().sharedQueries->H_Tabel_1.isOpen() && app().sharedQueries->H_Tabel_3.isOpen());
            QCOMPARE(app().sharedQueries->H_Tabel_1.param(QStringLiteral("date2")).toDate(), QDate(2026, 12, 1));
            QCOMPARE(w->Button2->text().remove('&'), QStringLiteral("Excel"));
            QVERIFY(!w->PB->isVisible());
        });
        QVERIFY(seen);
        QVERIFY(!app().sharedQueries->H_Tabel_1.isOpen() && !app().sharedQueries->H_Tabel_2.isOpen() && !app().sharedQueries->H_Tabel_3.isOpen());
        // A working date beyond the list's end: the list grows to it.
        openOn(QDate(2029, 1, 5), [](ShiftsTimesheetWindow* w) { QCOMPARE(w->ComboBox2->currentText(), QStringLiteral("2029")); });
    }

    // One line per worker and shift on its tab; overtime on none; a line of a
    // worker without positions in the month is not listed.
    void shiftGrids()
    {
        AppFixture fx(TestDb::Kind::Schema);
        seed(fx.db());
        openOn(QDate(2024, 3, 15), [](ShiftsTimesheetWindow* f) {
            QCOMPARE(names(f->DBGrid1), QStringList{"Иванов И. И."});
            QCOMPARE(names(f->DBGrid2), (QStringList{"Иванов И. И.", "Петров П. П."}));
            QCOMPARE(names(f->DBGrid3), QStringList{"Сидоров С. С."});
            QCOMPARE(f->DBGrid1->cellText(0, QStringLiteral("d4")), QStringLiteral("9"));
            QCOMPARE(f->DBGrid1->cellText(0, QStringLiteral("summ")), QStringLiteral("25"));
            const int ivanov2 = rowOf(f->DBGrid2, QStringLiteral("Иванов И. И."));
            QCOMPARE(f->DBGrid2->cellText(ivanov2, QStringLiteral("d7")), QStringLiteral("6"));
            QCOMPARE(f->DBGrid2->cellText(ivanov2, QStringLiteral("summ")), QStringLiteral("6"));
            QCOMPARE(f->DBGrid2->cellText(ivanov2, QStringLiteral("d1")), QString());
            // The columns as given.
            const auto& cols = f->DBGrid1->columns();
            QCOMPARE(cols.size(), 33);
            QCOMPARE(cols[0].title, QStringLiteral("Фамилия И. О."));
            QCOMPARE(f->DBGrid1->columnWidth(0), 208);
            QCOMPARE(f->DBGrid1->columnWidth(31), 20);
            QCOMPARE(cols[32].title, QStringLiteral("Итого"));
            QCOMPARE(f->DBGrid1->columnWidth(32), 47);
        });
    }

    // December runs to 1 January of the next year, excluded.
    void decemberBounds()
    {
        AppFixture fx(TestDb::Kind::Schema);
        TestDb& db = fx.db();
        db.exec(QStringLiteral("insert into accounts_dep.person(id, fio) values (30001,'Иванов И. И.'),(30002,'Петров П. П.')"));
        db.exec(QStringLiteral(
            "insert into accounts_dep.smena(w_id,i_id,o_id,cena,kol_vo,brak,data,smena,\"time\",ok) values "
            "(30001,1,1,10,5,0,'2025-12-31',1,8,'no'),(30002,1,1,10,5,0,'2026-01-01',1,8,'no')"));
        db.exec(QStringLiteral("insert into accounts_dep.h_tabel(w_id,month,year,smena,d1) values (30002,12,2025,1,8)"));
        openOn(QDate(2025, 12, 10), [](ShiftsTimesheetWindow* f) {
            QCOMPARE(app().sharedQueries->H_Tabel_1.param(QStringLiteral("date2")).toDate(), QDate(2026, 1, 1));
            f->Button1->click();
            QCOMPARE(names(f->DBGrid1), QStringList{"Иванов И. И."});
            QCOMPARE(f->DBGrid1->cellText(0, QStringLiteral("d31")), QStringLiteral("8"));
        });
        QCOMPARE(db.count(QStringLiteral("select count(*) from accounts_dep.h_tabel where month=12 and year=2025")), 1);
    }

    // "Перестроить" on a month without positions leaves no piecework line and
    // empty grids; the buttons come back, the progress bar goes.
    void rebuildOfAnEmptyMonth()
    {
        AppFixture fx(TestDb::Kind::Schema);
        seed(fx.db());
        fx.db().exec(QStringLiteral("delete from accounts_dep.smena where data>='2024-03-01' and data<'2024-04-01'"));
        openOn(QDate(2024, 3, 15), [&](ShiftsTimesheetWindow* f) {
            QVERIFY(f->DBGrid1->query()->isEmpty()); // the listing needs positions
            f->Button1->click();
            for (int s = 1; s <= 3; ++s)
                QVERIFY(f->grid(s)->query()->isOpen() && f->grid(s)->query()->isEmpty());
            QVERIFY(!f->PB->isVisible());
            QVERIFY(f->Button1->isEnabled() && f->Button2->isEnabled() && f->Button4->isEnabled());
        });
        QCOMPARE(fx.db().count(QStringLiteral("select count(*) from accounts_dep.h_tabel where smena>0 and month=3 and year=2024")), 0);
        QCOMPARE(fx.db().count(QStringLiteral("select count(*) from accounts_dep.h_tabel where smena=0 and month=3 and year=2024")), 4);
        // asked first, told after
        QCOMPARE(fx.messages().texts(),
                 (QStringList{"Перестроить табель за март 2024 г.? Строки табеля этого месяца будут записаны заново по "
                              "журналу выработки.",
                              "Перестроено строк: 0"}));
    }

    // "Перестроить" asks before the month is rewritten, with "Нет" for Enter;
    // "Нет" leaves every line as it was; "Да" says how many lines were written.
    void rebuildAsksFirst()
    {
        AppFixture fx(TestDb::Kind::Schema);
        seed(fx.db());
        const QString lines = QStringLiteral("select string_agg(h::text, '|' order by id) from accounts_dep.h_tabel h");
        const QString before = fx.db().scalar(lines);
        fx.messages().answer(msg::No);
        openOn(QDate(2024, 3, 15), [](ShiftsTimesheetWindow* f) { f->Button1->click(); });
        QCOMPARE(fx.messages().count(), 1);
        const msg::Box& question = fx.messages().boxes().first();
        QVERIFY(question.text.startsWith(QStringLiteral("Перестроить табель за март 2024 г.?")));
        QCOMPARE(question.buttons, msg::Buttons::YesNo);
        QCOMPARE(question.icon, msg::Icon::Question);
        QCOMPARE(question.defaultAnswer, int(msg::No));
        QCOMPARE(fx.db().scalar(lines), before);

        fx.messages().clear();
        openOn(QDate(2024, 3, 15), [](ShiftsTimesheetWindow* f) { f->Button1->click(); });
        QCOMPARE(fx.messages().count(), 2);
        const qlonglong written = fx.db().count(
            QStringLiteral("select count(*) from accounts_dep.h_tabel where smena>0 and month=3 and year=2024"));
        QVERIFY(written > 0);
        QCOMPARE(fx.messages().lastText(), QStringLiteral("Перестроено строк: %1").arg(written));
    }

    // Another client is rebuilding March: the window says it waits for him
    // (past its own lock timeout), then rebuilds without an error.
    void rebuildWaitsForAnotherClient()
    {
        AppFixture fx(TestDb::Kind::Schema);
        seed(fx.db());
        const auto other = testing::otherClient(fx.db());
        auto unfinished = std::make_unique<db::Transaction>(*other);
        timesheets::rebuildPieceworkMonth(*other, 3, 2024);
        // The other client finishes once the window waits, and a while after.
        std::thread finisher([&] {
            testing::waitForLockWaiters(*testing::otherClient(fx.db()), testing::Locks::Advisory, 30000);
            QThread::msleep(300);
            unfinished->commit();
        });
        app().sharedQueries->ADO_DB.setTimeouts(100, db::Connection::kStatementTimeoutMs);
        openOn(QDate(2024, 3, 15), [&](ShiftsTimesheetWindow* f) {
            f->Button1->click();
            QCOMPARE(f->PB->format(), QStringLiteral("Ждём окончания перестроения за март 2024 г. другим пользователем"));
            QVERIFY(!f->PB->isVisible());
            QVERIFY(f->grid(1)->query()->isOpen());
        });
        finisher.join();
        app().sharedQueries->ADO_DB.setTimeouts(db::Connection::kLockTimeoutMs, db::Connection::kStatementTimeoutMs);
        // the question before, the count after, and no error
        QVERIFY2(fx.messages().lastText().startsWith(QStringLiteral("Перестроено строк")), qPrintable(fx.messages().texts().join('\n')));
        QVERIFY(fx.db().count(QStringLiteral("select count(*) from accounts_dep.h_tabel where smena>0 and month=3 and year=2024")) > 0);
    }

    // A failing rebuild shows the server's message and leaves the lines and
    // the grids as they were.
    void failingRebuild()
    {
        AppFixture fx(TestDb::Kind::Schema);
        seed(fx.db());
        fx.db().exec(QStringLiteral("update accounts_dep.h_tabel set d2=77 where w_id=30002 and smena=2"));
        fx.db().exec(QStringLiteral(
            "create function pg_temp_fail() returns trigger language plpgsql as $$ begin "
            "raise exception 'нет места'; end $$"));
        fx.db().exec(QStringLiteral(
            "create trigger fail_all before insert on accounts_dep.h_tabel for each row execute function pg_temp_fail()"));
        openOn(QDate(2024, 3, 15), [&](ShiftsTimesheetWindow* f) {
            // A real click: the error goes the way of every handler's error.
            QTest::mouseClick(f->Button1, Qt::LeftButton);
            QVERIFY(fx.messages().lastText().contains(QStringLiteral("нет места")));
            const int petrov = rowOf(f->DBGrid2, QStringLiteral("Петров П. П."));
            QCOMPARE(f->DBGrid2->cellText(petrov, QStringLiteral("d2")), QStringLiteral("77"));
            QVERIFY(!f->PB->isVisible());
            QVERIFY(f->Button1->isEnabled());
        });
    }

    // February 2024: 29 active day columns, 30 and 31 read-only with text in
    // the background colour and silver titles; weekends red.
    void dayColumnsOfALeapFebruary()
    {
        AppFixture fx(TestDb::Kind::Schema);
        openOn(QDate(2024, 2, 10), [](ShiftsTimesheetWindow* f) {
            const QPalette pal = f->palette();
            auto* header = static_cast<platform::SectionColorHeader*>(f->DBGrid1->horizontalHeader());
            for (int k = 1; k <= 31; ++k) {
                const bool weekend = k == 3 || k == 4 || k == 10 || k == 11 || k == 17 || k == 18 || k == 24 || k == 25;
                const daylook::ColumnLook& c = f->dayColumn(k);
                QCOMPARE(c.readOnly, k > 29);
                const QColor font = k > 29 ? pal.color(QPalette::Base) : weekend ? daylook::kRed : pal.color(QPalette::Text);
                const QColor title = k > 29 ? daylook::kSilver : weekend ? daylook::kRed : pal.color(QPalette::Text);
                QCOMPARE(c.font, font);
                QCOMPARE(header->sectionTextColor(k), title);
            }
            // March: all 31 active again.
            choose(f->ComboBox1, QStringLiteral("Март"));
            QVERIFY(!f->dayColumn(31).readOnly);
            QCOMPARE(header->sectionTextColor(31), daylook::kRed); // 31 March 2024, a Sunday
        });
    }

    // The cell rule on its cases, and on the cells of a real grid.
    void cellLooks()
    {
        QPalette pal;
        const daylook::ColumnLook work = daylook::columnLook(monthdays::DayKind::Workday, pal);
        const daylook::ColumnLook weekend = daylook::columnLook(monthdays::DayKind::Weekend, pal);
        const daylook::ColumnLook beyond = daylook::columnLook(monthdays::DayKind::OutsideMonth, pal);
        struct Case {
            int value;
            daylook::ColumnLook column;
            QColor font;
            bool bold;
            QColor fill;
        };
        const Case cases[] = {
            {0, work, daylook::kSilver, false, {}},
            {0, weekend, daylook::kRed, false, {}},
            {0, beyond, pal.color(QPalette::Base), false, {}},
            {8, work, pal.color(QPalette::Text), true, {}},
            {8, weekend, daylook::kRed, true, {}},
            {9, work, pal.color(QPalette::Text), true, daylook::kMoneyGreen},
            {12, weekend, daylook::kRed, true, daylook::kMoneyGreen},
            {5, work, pal.color(QPalette::Text), false, {}},
            {5, weekend, daylook::kRed, false, {}},
        };
        for (const Case& c : cases) {
            const daylook::CellLook l = daylook::dayCellLook(c.value, c.column, pal);
            QCOMPARE(l.font, c.font);
            QCOMPARE(l.bold, c.bold);
            QCOMPARE(l.fill, c.fill);
        }

        AppFixture fx(TestDb::Kind::Schema);
        seed(fx.db());
        openOn(QDate(2024, 3, 15), [](ShiftsTimesheetWindow* f) {
            const QPalette p = f->palette();
            const daylook::CellLook eight = f->DayCellLook(f->DBGrid1, 0, 1);
            QVERIFY(eight.bold && !eight.fill.isValid());
            QCOMPARE(f->DayCellLook(f->DBGrid1, 0, 4).fill, daylook::kMoneyGreen);
            QCOMPARE(f->DayCellLook(f->DBGrid1, 0, 5).font, daylook::kSilver); // 0 hours
            QCOMPARE(f->DayCellLook(f->DBGrid1, 0, 2).font, daylook::kRed);    // empty Saturday
            const int petrov = rowOf(f->DBGrid2, QStringLiteral("Петров П. П."));
            const daylook::CellLook sat = f->DayCellLook(f->DBGrid2, petrov, 2);
            QVERIFY(sat.bold);
            QCOMPARE(sat.font, daylook::kRed);
            Q_UNUSED(p);
        });
    }

    // The export sums every line of a worker (other shifts, overtime and the
    // hour-paid lines) per day, with the caption counting the rows.
    void exportSumsAllLines()
    {
        AppFixture fx(TestDb::Kind::Schema);
        seed(fx.db());
        QTemporaryDir files;
        QTemporaryDir recorded;
        EnvOverride tmp("TMPDIR", QFile::encodeName(files.path()));
        EnvOverride rec("RECORDER_DIR", QFile::encodeName(recorded.path()));
        EnvOverride prog("SPREADSHEET_APP", recorderCommand());
        openOn(QDate(2024, 3, 15), [](ShiftsTimesheetWindow* f) {
            // While the rows go out the window repaints, but nothing can be
            // pressed and Escape does not close it.
            bool ran = false;
            bool usable = true;
            QString caption;
            QTimer::singleShot(0, f, [&] {
                ran = true;
                usable = f->Button1->isEnabled() || f->Button2->isEnabled() || f->Button4->isEnabled()
                         || f->ComboBox1->isEnabled();
                caption = f->Button2->text().remove('&');
                f->reject();
            });
            f->Button2->click();
            QVERIFY(ran);
            QVERIFY(!usable);
            // The timer runs while the month's rows are read (nothing written
            // yet) or as the first row goes out.
            QVERIFY2(caption == QStringLiteral("Excel") || caption == QStringLiteral("Excel (0 из 5)"),
                     qPrintable(caption));
            QVERIFY(f->isVisible());
            QCOMPARE(f->Button2->text().remove('&'), QStringLiteral("Excel (5 из 5)"));
            QVERIFY(f->Button2->isEnabled() && f->Button1->isEnabled());
            QVERIFY(QApplication::overrideCursor() == nullptr);
        });
        QVERIFY2(fx.messages().boxes().isEmpty(), qPrintable(fx.messages().texts().join('\n')));
        const QString path = recordedWorkbook(recorded.path());
        QVERIFY(!path.isEmpty());
        const testing::XlsxReader book(path);
        QVERIFY2(book.ok(), qPrintable(book.error()));
        using Kind = testing::XlsxReader::Cell::Kind;
        QCOMPARE(book.cell(1, 1, 1).text, QStringLiteral("Март 2024"));
        QVERIFY(book.cell(1, 1, 1).bold && book.cell(1, 1, 1).textFormat);
        QCOMPARE(book.cell(1, 2, 1).text, QStringLiteral("Фамилия И.О."));
        QCOMPARE(book.cell(1, 2, 2).number, 1.0);
        QVERIFY(book.cell(1, 2, 2).bold);
        QCOMPARE(book.cell(1, 2, 32).number, 31.0);
        QCOMPARE(book.cell(1, 2, 33).text, QStringLiteral("Итого"));
        struct Row {
            QString fio;
            QList<std::pair<int, double>> days;
            double total;
        };
        const QList<Row> rows = {
            {"Иванов И. И.", {{1, 8}, {4, 9}, {5, 0}, {6, 8}, {7, 6}, {9, 4}}, 35},
            {"Кузнецов К. К.", {{4, 5}, {5, 3}, {6, 4}, {20, 8}}, 20},
            {"Петров П. П.", {{2, 8}, {11, 10}}, 18},
            {"Сидоров С. С.", {{12, 7}, {14, 6}}, 13},
            {"Яковлев Я. Я.", {{21, 5}}, 5},
        };
        for (int i = 0; i < rows.size(); ++i) {
            const int r = i + 3;
            QCOMPARE(book.cell(1, r, 1).text, rows[i].fio);
            for (int k = 1; k <= 31; ++k) {
                const auto c = book.cell(1, r, k + 1);
                double expected = -1;
                for (const auto& [day, hours] : rows[i].days)
                    if (day == k)
                        expected = hours;
                if (expected < 0) {
                    QCOMPARE(c.kind, Kind::Missing);
                } else {
                    QCOMPARE(c.kind, Kind::Number);
                    QCOMPARE(c.number, expected);
                }
            }
            QCOMPARE(book.cell(1, r, 33).number, rows[i].total);
        }
        QCOMPARE(book.cell(1, 8, 1).kind, Kind::Missing);
    }

    // "Печать" previews the printed timesheet of the month shown: one line per
    // worker, every line kind summed, overtime included.
    void printPreview()
    {
        AppFixture fx(TestDb::Kind::Schema);
        seed(fx.db());
        QStringList texts;
        int previews = 0;
        platform::setModalScript(QStringLiteral("platform::ReportPreview"), [&](QDialog* d) {
            ++previews;
            for (const reports::PreparedPage& page : static_cast<platform::ReportPreview*>(d)->document().pages)
                for (const reports::DrawOp& op : page.ops)
                    if (op.kind == reports::DrawOp::Kind::Text)
                        texts << op.text;
            return int(QDialog::Rejected);
        });
        openOn(QDate(2024, 3, 15), [](ShiftsTimesheetWindow* f) { f->Button6->click(); });
        QCOMPARE(previews, 1);
        QVERIFY2(texts.contains(QStringLiteral("Март 2024 г.")), qPrintable(texts.join('|')));
        for (const char* fio : {"Иванов И. И.", "Кузнецов К. К.", "Петров П. П.", "Сидоров С. С.", "Яковлев Я. Я."})
            QCOMPARE(texts.count(QString::fromUtf8(fio)), 1);
        QVERIFY(texts.contains(QStringLiteral("35"))); // Иванов: shifts 1, 2 and overtime
        QVERIFY(texts.contains(QStringLiteral("20"))); // Кузнецов: hour-paid lines and his piecework line
        QVERIFY(!app().timesheetPrintLayout->H_Tabel.isOpen());
        QVERIFY(fx.messages().boxes().isEmpty());
    }

    // Two workers of one name are two rows of the export and of the print,
    // each with his own hours, never one row with their hours added.
    void namesakesStayApart()
    {
        AppFixture fx(TestDb::Kind::Schema);
        seed(fx.db());
        fx.db().exec(QStringLiteral("insert into accounts_dep.person(id, fio) values (30006, 'Иванов И. И.')"));
        fx.db().exec(QStringLiteral("insert into accounts_dep.h_tabel(w_id,month,year,smena,d3,d13) "
                                    "values (30006,3,2024,1,7,9)"));
        QTemporaryDir files;
        QTemporaryDir recorded;
        EnvOverride tmp("TMPDIR", QFile::encodeName(files.path()));
        EnvOverride rec("RECORDER_DIR", QFile::encodeName(recorded.path()));
        EnvOverride prog("SPREADSHEET_APP", recorderCommand());
        QStringList texts;
        platform::setModalScript(QStringLiteral("platform::ReportPreview"), [&](QDialog* d) {
            for (const reports::PreparedPage& page : static_cast<platform::ReportPreview*>(d)->document().pages)
                for (const reports::DrawOp& op : page.ops)
                    if (op.kind == reports::DrawOp::Kind::Text)
                        texts << op.text;
            return int(QDialog::Rejected);
        });
        openOn(QDate(2024, 3, 15), [](ShiftsTimesheetWindow* f) {
            f->Button2->click();
            f->Button6->click();
        });
        const QString path = recordedWorkbook(recorded.path());
        QVERIFY(!path.isEmpty());
        const testing::XlsxReader book(path);
        QVERIFY2(book.ok(), qPrintable(book.error()));
        // the earlier id first: Иванов of the seed with his 35 hours, then the namesake with 16
        QCOMPARE(book.cell(1, 3, 1).text, QStringLiteral("Иванов И. И."));
        QCOMPARE(book.cell(1, 3, 33).number, 35.0);
        QCOMPARE(book.cell(1, 4, 1).text, QStringLiteral("Иванов И. И."));
        QCOMPARE(book.cell(1, 4, 4).number, 7.0);
        QCOMPARE(book.cell(1, 4, 33).number, 16.0);
        QCOMPARE(book.cell(1, 5, 1).text, QStringLiteral("Кузнецов К. К."));
        QCOMPARE(book.cell(1, 9, 1).kind, testing::XlsxReader::Cell::Kind::Missing);

        QCOMPARE(texts.count(QStringLiteral("Иванов И. И.")), 2);
        QVERIFY(texts.contains(QStringLiteral("35")));
        QVERIFY(texts.contains(QStringLiteral("16")));
        QVERIFY(!texts.contains(QStringLiteral("51"))); // 35 + 16 in one row
    }

    // On a month with weekends, 8-hour and longer days.
    void screenshot()
    {
        AppFixture fx(TestDb::Kind::Schema);
        seed(fx.db());
        openOn(QDate(2024, 3, 15), [](ShiftsTimesheetWindow* f) {
            f->PageControl1->setCurrentIndex(1);
            testing::saveScreenshot(f, QStringLiteral("shifts_timesheet"));
            f->PageControl1->setCurrentIndex(0);
            testing::saveScreenshot(f, QStringLiteral("shifts_timesheet_shift1"));
        });
    }
};

PW_TEST_MAIN(ShiftsTimesheetTest)
#include "shifts_timesheet_test.moc"
