// The month lines of the general payroll timesheet and of the timesheet by
// nomenclature groups, read from a real server, and their sheets as the
// exports write them, read back from the .xlsx file.
#include "domain/timesheets/group_timesheet.h"
#include "domain/timesheets/payroll_timesheet.h"
#include "spreadsheet/exports/group_timesheet_export.h"
#include "spreadsheet/exports/payroll_export.h"
#include "support/grouped_fixture.h"
#include "support/recording_messages.h"
#include "support/test_main.h"

using namespace grouped_fixture;
using testing::TestDb;
using Cell = testing::XlsxReader::Cell;

namespace {

// What one cell of the sheet must hold. A number when `text` is empty and
// `number` is set; nothing at all for `missing`.
struct Expect {
    int row;
    int column;
    QString text;
    double number = 0;
    bool bold = false;
    bool missing = false;
};

Expect text(int row, int column, const QString& t, bool bold = false) { return {row, column, t, 0, bold}; }
Expect num(int row, int column, double n, bool bold = false) { return {row, column, {}, n, bold}; }
Expect none(int row, int column) { return {row, column, {}, 0, false, true}; }

// Amounts of the money columns are numbers with digit groups and two
// decimals; every other number keeps the General format.
void check(const testing::XlsxReader& book, const QList<Expect>& cells, const QList<int>& moneyColumns)
{
    QVERIFY2(book.ok(), qPrintable(book.error()));
    for (const Expect& e : cells) {
        const Cell c = book.cell(1, e.row, e.column);
        const QString where = QStringLiteral("row %1, column %2").arg(e.row).arg(e.column);
        if (e.missing) {
            QVERIFY2(c.kind == Cell::Kind::Missing, qPrintable(where + ": " + c.text));
            continue;
        }
        if (!e.text.isNull()) {
            QVERIFY2(c.kind == Cell::Kind::Text, qPrintable(where));
            QCOMPARE(c.text, e.text);
        } else {
            QVERIFY2(c.kind == Cell::Kind::Number, qPrintable(where + ": " + c.text));
            QCOMPARE(c.number, e.number);
            QCOMPARE(c.numberFormat,
                     moneyColumns.contains(e.column) ? QStringLiteral("#,##0.00") : QString());
        }
        QVERIFY2(c.bold == e.bold, qPrintable(where));
    }
}

// The money columns: the payroll's two sums; the group timesheet's pay and
// hour price.
const QList<int> kPayrollMoney {3, 4};
const QList<int> kGroupMoney {36, 37};

// Header row 2 of the payroll sheet.
QList<Expect> payrollHeader(const QString& title)
{
    return {text(1, 1, title, true), text(2, 1, QStringLiteral("Общая ЗП"), true),
            text(2, 2, QStringLiteral("Фамилия И.О."), true), text(2, 3, QStringLiteral("Сумма (р.)"), true),
            text(2, 4, QStringLiteral("Сумма без РК (р.)"), true)};
}

QString itogo() { return QStringLiteral("ИТОГО:"); }

} // namespace

class GroupedTimesheetsDbTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::RecordingMessages> m_messages;

private slots:
    void init() { m_messages = std::make_unique<testing::RecordingMessages>(); }
    void cleanup()
    {
        QVERIFY2(m_messages->boxes().isEmpty(), qPrintable(m_messages->texts().join('\n')));
        m_messages.reset();
    }

    // No pay in the month: no lines; the sheet has its header, an empty
    // first group, a group total of 0 and a grand total of 0.
    void payrollEmptyMonth()
    {
        TestDb db;
        const Group g = group(db, QStringLiteral("Профили"));
        const qint64 w = worker(db, QStringLiteral("Иванов И.И."));
        piecework(db, w, g, QDate(2024, 2, 29), 1, 10);
        hourly(db, w, g.id, 7777, QDate(2024, 4, 1), 1, 10);
        QVERIFY(payroll::load(db.conn(), 3, 2024).empty());

        SpreadsheetStandIn app;
        spreadsheet::SpreadsheetSession s;
        QList<int> progress;
        QCOMPARE(spreadsheet::exportPayroll(db.conn(), 3, 2024, s, [&](int n) { progress << n; }), 1);
        QCOMPARE(progress, QList<int>{0});
        QCOMPARE(app.files().size(), 1);
        QList<Expect> cells = payrollHeader(QStringLiteral("Март 2024"));
        cells << none(3, 1) << none(3, 2) << text(4, 2, itogo(), true) << num(4, 3, 0, true) << num(4, 4, 0, true)
              << text(5, 1, itogo(), true) << num(5, 3, 0, true) << num(5, 4, 0, true) << none(6, 1) << none(6, 2);
        check(*app.lastBook(), cells, kPayrollMoney);
    }

    // Both sources, every amount: a worker paid in two groups is listed in
    // each; equal piecework and hour-paid amounts of one day are both
    // counted; two workers of one name stay two lines; the amount without the
    // coefficient is the line's amount / 1.2 to two decimals, and the totals
    // add the lines' two-decimal values.
    void payrollLinesAndSheet()
    {
        TestDb db;
        const Group profiles = group(db, QStringLiteral(" Профили "));
        const Group racks = group(db, QStringLiteral("Стеллажи"));
        const qint64 ivanov = worker(db, QStringLiteral("Иванов И.И."));
        const qint64 petrov1 = worker(db, QStringLiteral("Петров П.П."));
        const qint64 petrov2 = worker(db, QStringLiteral("Петров П.П."));

        // Иванов in Профили: 5 pieces x 20 and 4 h x 25 on the same day
        // (100 each), and 1.05 more the next day: 201.05.
        piecework(db, ivanov, profiles, QDate(2024, 3, 7), 5, 20);
        hourly(db, ivanov, profiles.id, 7777, QDate(2024, 3, 7), 4, 25);
        hourly(db, ivanov, profiles.id, 7778, QDate(2024, 3, 8), 1, 1.05);
        // ... and in Стеллажи: 7 pieces of which 2 scrapped x 2.01 on the
        // last day of the month = 10.05; a day before and after the month.
        piecework(db, ivanov, racks, QDate(2024, 3, 31), 7, 2.01, 2);
        piecework(db, ivanov, racks, QDate(2024, 2, 29), 1, 1000);
        hourly(db, ivanov, racks.id, 7777, QDate(2024, 4, 1), 1, 1000);
        // The two Петровы in Профили, 1.05 each: 0.88 without the
        // coefficient each, so the group totals 1.76 + ..., where 2.10 / 1.2 would give 1.75.
        hourly(db, petrov1, profiles.id, 7777, QDate(2024, 3, 1), 1, 1.05);
        piecework(db, petrov2, profiles, QDate(2024, 3, 15), 1, 1.05);

        const std::vector<payroll::Line> lines = payroll::load(db.conn(), 3, 2024);
        QCOMPARE(int(lines.size()), 4);
        struct Want {
            QString fio, group, sum, sum12;
        };
        const QList<Want> want = {
            {"Иванов И.И.", " Профили ", "201.05", "167.54"},
            {"Петров П.П.", " Профили ", "1.05", "0.88"},
            {"Петров П.П.", " Профили ", "1.05", "0.88"},
            {"Иванов И.И.", "Стеллажи", "10.05", "8.38"},
        };
        for (int i = 0; i < want.size(); ++i) {
            QCOMPARE(lines[i].fio, want[i].fio);
            QCOMPARE(lines[i].group, want[i].group);
            QCOMPARE(lines[i].sum.toString(), want[i].sum);
            QCOMPARE(lines[i].sum12.toString(), want[i].sum12);
        }
        QCOMPARE(lines[0].groupId.toLongLong(), profiles.id);
        QCOMPARE(lines[3].groupId.toLongLong(), racks.id);

        SpreadsheetStandIn app;
        spreadsheet::SpreadsheetSession s;
        QList<int> progress;
        QCOMPARE(spreadsheet::exportPayroll(db.conn(), 3, 2024, s, [&](int n) { progress << n; }), 1);
        // Rows written from row 3 on after each line, group rows included.
        QCOMPARE(progress, (QList<int>{0, 2, 3, 4, 7}));
        QList<Expect> cells = payrollHeader(QStringLiteral("Март 2024"));
        cells << text(3, 1, QStringLiteral("Профили"), true) << none(3, 2)
              << text(4, 2, QStringLiteral("Иванов И.И.")) << num(4, 3, 201.05) << num(4, 4, 167.54)
              << text(5, 2, QStringLiteral("Петров П.П.")) << num(5, 3, 1.05) << num(5, 4, 0.88)
              << text(6, 2, QStringLiteral("Петров П.П.")) << num(6, 3, 1.05) << num(6, 4, 0.88)
              << text(7, 2, itogo(), true) << num(7, 3, 203.15, true) << num(7, 4, 169.3, true)
              << text(8, 1, QStringLiteral("Стеллажи"), true)
              << text(9, 2, QStringLiteral("Иванов И.И.")) << num(9, 3, 10.05) << num(9, 4, 8.38)
              << text(10, 2, itogo(), true) << num(10, 3, 10.05, true) << num(10, 4, 8.38, true)
              << text(11, 1, itogo(), true) << num(11, 3, 213.2, true) << num(11, 4, 177.68, true)
              << none(12, 1) << none(12, 2) << none(12, 3);
        check(*app.lastBook(), cells, kPayrollMoney);
        // Names are text cells; amounts are numbers.
        const auto book = app.lastBook();
        QVERIFY(book->cell(1, 4, 2).textFormat);
        QVERIFY(!book->cell(1, 4, 3).textFormat);
    }

    // December runs to 1 January of the next year, excluded.
    void payrollDecember()
    {
        TestDb db;
        const Group g = group(db, QStringLiteral("Профили"));
        const qint64 w = worker(db, QStringLiteral("Иванов И.И."));
        piecework(db, w, g, QDate(2024, 11, 30), 1, 1000);
        piecework(db, w, g, QDate(2024, 12, 1), 1, 1);
        hourly(db, w, g.id, 7777, QDate(2024, 12, 31), 1, 2);
        hourly(db, w, g.id, 7777, QDate(2025, 1, 1), 1, 1000);
        const auto lines = payroll::load(db.conn(), 12, 2024);
        QCOMPARE(int(lines.size()), 1);
        QCOMPARE(lines[0].sum.toString(), QStringLiteral("3.00"));
        QCOMPARE(lines[0].sum12.toString(), QStringLiteral("2.50"));
    }

    // Maintenance work in February 2025: a worker with day work in two
    // groups and night work in one; a worker whose line has no work rows;
    // average piecework and work outside the month that must not count.
    void groupLinesAndSheet()
    {
        TestDb db;
        const qint64 alpha = group(db, QStringLiteral("Альфа")).id;
        const qint64 beta = group(db, QStringLiteral("Бета")).id;
        const qint64 gamma = group(db, QStringLiteral("Гамма")).id;
        const qint64 w1 = worker(db, QStringLiteral("Иванов И.И."));
        const qint64 w2 = worker(db, QStringLiteral("Петров П.П."));
        const int kind = grouptimesheet::kMaintenance;
        hourly(db, w1, alpha, kind, QDate(2025, 2, 3), 8, 100);
        line(db, w1, alpha, kind, QDate(2025, 2, 3), 8);
        hourly(db, w1, beta, kind, QDate(2025, 2, 4), 4, 130);
        line(db, w1, beta, kind, QDate(2025, 2, 4), 4);
        hourly(db, w1, alpha, kind, QDate(2025, 2, 5), 2, 120, 1);
        line(db, w1, alpha, kind, QDate(2025, 2, 5), 2, 1);
        hourly(db, w1, alpha, kind, QDate(2025, 3, 1), 8, 1000);
        hourly(db, w1, alpha, kind, QDate(2025, 1, 31), 8, 1000);
        line(db, w2, gamma, kind, QDate(2025, 2, 6), 8); // its work was deleted
        hourly(db, w2, alpha, grouptimesheet::kAveragePiecework, QDate(2025, 2, 7), 5, 150);
        line(db, w2, alpha, grouptimesheet::kAveragePiecework, QDate(2025, 2, 7), 5);

        const auto lines = grouptimesheet::load(db.conn(), kind, 2, 2025);
        struct Want {
            QString group, fio, night, hours, pay, hourPrice, groupPay;
            int day, dayHours;
        };
        const QList<Want> want = {
            {"Альфа", "Иванов И.И.", "дн.", "8", "800.00", "110.00", "1040.00", 3, 8},
            {"Альфа", "Иванов И.И.", "ноч.", "2", "240.00", "120.00", "1040.00", 5, 2},
            {"Бета", "Иванов И.И.", "дн.", "4", "520.00", "110.00", "520.00", 4, 4},
            {"Гамма", "Петров П.П.", "дн.", "", "", "0", "", 6, 8},
        };
        QCOMPARE(int(lines.size()), want.size());
        for (int i = 0; i < want.size(); ++i) {
            const auto& l = lines[i];
            QCOMPARE(l.group, want[i].group);
            QCOMPARE(l.fio, want[i].fio);
            QCOMPARE(l.night, want[i].night);
            QCOMPARE(l.hours.toString(), want[i].hours);
            QCOMPARE(l.pay.toString(), want[i].pay);
            QCOMPARE(l.hourPrice.toString(), want[i].hourPrice);
            QCOMPARE(l.groupPay.toString(), want[i].groupPay);
            for (int d = 1; d <= 31; ++d)
                QCOMPARE(l.days[d - 1].toString(), d == want[i].day ? QString::number(want[i].dayHours) : QString());
        }

        SpreadsheetStandIn app;
        spreadsheet::SpreadsheetSession s;
        QList<int> progress;
        QCOMPARE(spreadsheet::exportGroupTimesheet(db.conn(), kind, 2, 2025, s, [&](int n) { progress << n; }), 1);
        QCOMPARE(progress, (QList<int>{0, 2, 3, 6, 9}));
        QList<Expect> cells = {text(1, 1, QStringLiteral("Февраль 2025"), true),
                               text(2, 1, QStringLiteral("ХОЗ. РАБОТЫ"), true),
                               text(2, 2, QStringLiteral("Фамилия И.О."), true),
                               num(2, 4, 1, true), num(2, 34, 31, true),
                               text(2, 35, QStringLiteral("Итого (ч.)"), true),
                               text(2, 36, QStringLiteral("Итого (р.)"), true),
                               text(2, 37, QStringLiteral("Час (р.)"), true),
                               text(3, 1, QStringLiteral("Альфа"), true),
                               text(4, 2, QStringLiteral("Иванов И.И.")), text(4, 3, QStringLiteral("дн.")),
                               none(4, 4), none(4, 5), num(4, 6, 8), none(4, 7),
                               num(4, 35, 8), num(4, 36, 800), num(4, 37, 110),
                               text(5, 3, QStringLiteral("ноч.")), num(5, 8, 2), num(5, 35, 2), num(5, 36, 240),
                               num(5, 37, 120),
                               text(6, 2, itogo(), true), num(6, 36, 1040, true), none(6, 35),
                               text(7, 1, QStringLiteral("Бета"), true),
                               num(8, 7, 4), num(8, 35, 4), num(8, 36, 520), num(8, 37, 110),
                               text(9, 2, itogo(), true), num(9, 36, 520, true),
                               text(10, 1, QStringLiteral("Гамма"), true),
                               text(11, 2, QStringLiteral("Петров П.П.")), num(11, 9, 8), none(11, 35),
                               none(11, 36), num(11, 37, 0),
                               text(12, 2, itogo(), true), num(12, 36, 0, true),
                               text(13, 1, itogo(), true), num(13, 36, 1560, true), none(14, 1), none(14, 2)};
        check(*app.lastBook(), cells, kGroupMoney);

        // The other mode lists only its own kind.
        spreadsheet::SpreadsheetSession s2;
        QCOMPARE(spreadsheet::exportGroupTimesheet(db.conn(), grouptimesheet::kAveragePiecework, 2, 2025, s2), 1);
        check(*app.lastBook(), {text(2, 1, QStringLiteral("СР. СДЕЛЬНАЯ"), true), text(3, 1, QStringLiteral("Альфа"), true),
                                text(4, 2, QStringLiteral("Петров П.П.")), num(4, 10, 5), num(4, 36, 750),
                                num(4, 37, 150), text(5, 2, itogo(), true), num(5, 36, 750, true),
                                text(6, 1, itogo(), true), num(6, 36, 750, true)}, kGroupMoney);
    }

    // No lines in the month: the header, an empty row 3, a group total of 0
    // and a grand total of 0.
    void groupEmptyMonth()
    {
        TestDb db;
        SpreadsheetStandIn app;
        spreadsheet::SpreadsheetSession s;
        QCOMPARE(spreadsheet::exportGroupTimesheet(db.conn(), grouptimesheet::kMaintenance, 5, 2025, s), 1);
        check(*app.lastBook(), {text(1, 1, QStringLiteral("Май 2025"), true), text(2, 2, QStringLiteral("Фамилия И.О."), true),
                                none(3, 1), none(3, 2), text(4, 2, itogo(), true), num(4, 36, 0, true),
                                text(5, 1, itogo(), true), num(5, 36, 0, true), none(6, 1), none(6, 36)}, kGroupMoney);
    }

    // December: the lines of month 12 and the work up to 1 January of the
    // next year, excluded.
    void groupDecember()
    {
        TestDb db;
        const qint64 g = group(db, QStringLiteral("Альфа")).id;
        const qint64 w = worker(db, QStringLiteral("Иванов И.И."));
        const int kind = grouptimesheet::kMaintenance;
        hourly(db, w, g, kind, QDate(2024, 12, 1), 1, 10);
        hourly(db, w, g, kind, QDate(2024, 12, 31), 2, 10);
        hourly(db, w, g, kind, QDate(2025, 1, 1), 4, 1000);
        hourly(db, w, g, kind, QDate(2024, 11, 30), 4, 1000);
        line(db, w, g, kind, QDate(2024, 12, 31), 2);
        line(db, w, g, kind, QDate(2025, 1, 1), 4);
        const auto lines = grouptimesheet::load(db.conn(), kind, 12, 2024);
        QCOMPARE(int(lines.size()), 1);
        QCOMPARE(lines[0].days[30].toString(), QStringLiteral("2"));
        QCOMPARE(lines[0].hours.toString(), QStringLiteral("3"));
        QCOMPARE(lines[0].pay.toString(), QStringLiteral("30.00"));
        QCOMPARE(lines[0].groupPay.toString(), QStringLiteral("30.00"));
    }
    // An enterprise person whose code is not a number (possible on a shared
    // database without our CHECK constraint) breaks neither timesheet.
    void foreignPersonCode()
    {
        TestDb db;
        db.exec(QStringLiteral("alter table cmn_contractor.person drop constraint if exists person_s_code_check"));
        db.exec(QStringLiteral("insert into cmn_contractor.person (s_code, s_caption) values ('A-17', 'Чужой')"));
        const Group g = group(db, QStringLiteral("Альфа"));
        const qint64 w = worker(db, QStringLiteral("Иванов И.И."));
        piecework(db, w, g, QDate(2025, 2, 3), 1, 10);
        hourly(db, w, g.id, grouptimesheet::kMaintenance, QDate(2025, 2, 3), 1, 10);
        line(db, w, g.id, grouptimesheet::kMaintenance, QDate(2025, 2, 3), 1);
        QCOMPARE(int(payroll::load(db.conn(), 2, 2025).size()), 1);
        QCOMPARE(int(grouptimesheet::load(db.conn(), grouptimesheet::kMaintenance, 2, 2025).size()), 1);
    }
};

PW_TEST_MAIN(GroupedTimesheetsDbTest)
#include "grouped_timesheet_sheets_test.moc"
