// Loads every monthly window's data, each period report and the summary
// export on large shops of two sizes (made by scripts/load_large_shop.sh,
// e.g. --workers 400 and --workers 1600, each with --history 12), in one run.
// For each it prints the bare statements' time (libpq, every value read) and
// the whole load's (the data layer, the grid's model or the lines the window
// shows, the prepared report pages), on each shop; the growth from the small
// shop to the large one (goal 5 at most, a cost in proportion to the month's
// work gives about 4) and, on the large shop, the whole load against the bare
// statements (goal 1.5 at most).  With --reference it also times, once each,
// the statements as they were first written (tests/support).
//
// The first texts take minutes on the large shop; --limit S cancels each of
// them after S seconds (600 by default) and prints "> S s".
//
//   month_windows_bench [--reference] [--limit S] [--rounds N] SOCKET DB_1X DB_4X [MONTH=2024-03]
#include "app/startup.h"
#include "bench_support.h"
#include "data/connection.h"
#include "data/query.h"
#include "data/sql_params.h"
#include "domain/statements/grouped_timesheet_sql.h"
#include "domain/statements/report_sql.h"
#include "domain/statements/timesheet_sql.h"
#include "domain/statements/timesheet_totals_sql.h"
#include "domain/timesheets/group_timesheet.h"
#include "domain/timesheets/payroll_timesheet.h"
#include "domain/timesheets/timesheet_export.h"
#include "platform/query_model.h"
#include "reports/layouts/period_reports.h"
#include "reports/layouts/timesheet_print.h"
#include "spreadsheet/exports/summary_export.h"
#include "support/month_statements_reference.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <vector>

namespace {

using bench::median;
using bench::medianMs;

// One statement through bare libpq with the month's values, every value read.
// -1 when the server cancelled it at the session's statement timeout.
qint64 bareRun(PGconn* conn, const QString& sql, int month, int year)
{
    // The named parameters become positional ones; t.names lists them in the order of $1, $2, …,
    // so the values built below line up with the text by position.
    const db::TranslatedSql t = db::translateParams(sql);
    std::vector<QByteArray> values;
    std::vector<const char*> ptrs;
    for (const QString& n : t.names) {
        // monthParam is the source gridLoad uses too, so the bare run and the whole load see the
        // same values for each name.
        const QVariant v = reference::monthParam(n, month, year);
        // Dates are sent as ISO text, which the server reads the same way under any datestyle.
        // Every other value is sent as its QVariant text.
        values.push_back(v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate).toLatin1()
                                                        : v.toString().toLatin1());
    }
    // The pointer array is filled only after values is complete, one pointer per name, in the same
    // order.
    for (const QByteArray& v : values)
        ptrs.push_back(v.constData());
    const QByteArray text = t.text.toUtf8();
    // No parameter types are given, so the server infers them. The final 0 asks for text results,
    // which is what the field reading below expects.
    PGresult* r = PQexecParams(conn, text.constData(), int(ptrs.size()), nullptr, ptrs.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        // SQLSTATE 57014 is the cancellation that a statement_timeout raises. It is reported as
        // -1, so a limited reference run can go on. Any other failure prints the statement and
        // ends the whole benchmark with status 1.
        const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        if (state && QByteArray(state) == "57014") {
            PQclear(r);
            return -1;
        }
        std::fprintf(stderr, "%s\n%s", text.constData(), PQresultErrorMessage(r));
        std::exit(1);
    }
    // Each value's length is counted, plus 1 when it is non-null and its first byte is not the
    // terminator, so every value is actually touched. Rows are added at the end. For example, two
    // rows of one column holding "12" and NULL give 2+1+0 = 3, then 3+2 = 5.
    qint64 seen = 0;
    const int rows = PQntuples(r), cols = PQnfields(r);
    for (int row = 0; row < rows; ++row)
        for (int c = 0; c < cols; ++c)
            seen += PQgetlength(r, row, c) + (PQgetisnull(r, row, c) ? 0 : *PQgetvalue(r, row, c) != 0);
    PQclear(r);
    return seen + rows;
}

// A grid over the statement as a monthly window shows it: every cell's text
// and alignment asked from the model.
qint64 gridLoad(db::Connection& conn, const QString& sql, const QStringList& fields, int month, int year)
{
    // The query is built per call, so each timed load includes preparing and opening it as well as
    // reading it.
    db::Query q(&conn);
    q.setSql(sql);
    for (const QString& n : q.paramNames())
        q.setParam(n, reference::monthParam(n, month, year));
    q.open();
    QList<platform::GridColumn> columns;
    // Each field becomes a grid column whose title is its field name.
    for (const QString& f : fields)
        columns << platform::GridColumn{f, f, 20, {}, true};
    platform::QueryModel m;
    m.setColumns(columns);
    m.setQuery(&q);
    qint64 shown = 0;
    // Each cell's display text length plus its alignment value is summed, which makes the model
    // produce both of the things the grid paints.
    for (int r = 0; r < m.rowCount(); ++r)
        for (int c = 0; c < m.columnCount(); ++c) {
            const QModelIndex i = m.index(r, c);
            shown += m.data(i, Qt::DisplayRole).toString().size() + m.data(i, Qt::TextAlignmentRole).toInt();
        }
    return shown + m.rowCount();
}

// Builds the column list before, then d1…d31, then after. There are always 31 day columns,
// whatever the month's length. With {fio} and {summ} the list has 33 names.
QStringList dayFields(const QStringList& before, const QStringList& after)
{
    QStringList f = before;
    for (int d = 1; d <= 31; ++d)
        f << QStringLiteral("d%1").arg(d);
    return f + after;
}

// A benchmark row. statements are run bare, reference only with --reference, and whole is the full
// load through the program. main times whole but discards the value it returns.
struct Case {
    const char* name;
    QStringList statements;
    QStringList reference; // the first texts, where they were rewritten
    std::function<qint64(db::Connection&, int month, int year)> whole;
};

// Counts the cells an export writes, as the spreadsheet session would get them.
class CountingSink final : public timesheets::SheetSink {
public:
    // cells gains 1 plus the text length for each written cell, so both the number of cells and
    // their text count.
    qint64 cells = 0;
    int OpenSession(const QString&) override { return 0; }
    int SetVisible(bool) override { return 0; }
    int WriteCell(int, int, int, const QString& text, bool, bool, bool) override
    {
        cells += 1 + text.size();
        return 0;
    }
};

std::vector<Case> cases()
{
    using timesheets::Mode;
    // 36 columns in all: fio and s_night, the 31 days, then three totals.
    const QStringList modeFields =
        dayFields({QStringLiteral("fio"), QStringLiteral("s_night")},
                  {QStringLiteral("f_price"), QStringLiteral("i_time"), QStringLiteral("average_price")});
    // The column list is captured by copy, so the returned closures stay valid after cases()
    // returns.
    auto mode = [modeFields](Mode m) {
        return [modeFields, m](db::Connection& c, int month, int year) {
            return gridLoad(c, timesheets::modeSql(m), modeFields, month, year);
        };
    };
    // The period runs from the month's first day to the first day of the next month, and the count
    // returned is the number of pages built.
    auto report = [](reports::PeriodReport r) {
        return [r](db::Connection& c, int month, int year) {
            const QDate first(year, month, 1);
            return qint64(reports::buildPeriodReport(c, r, {first, first.addMonths(1), 0}).pages.size());
        };
    };
    const QStringList shiftFields = dayFields({QStringLiteral("fio")}, {QStringLiteral("summ")});
    std::vector<Case> l;
    l.push_back({"TForm27 сделка (H_Tabel0)", {sql::timesheets::kH_Tabel0}, {reference::kH_Tabel0}, mode(Mode::Piecework)});
    l.push_back({"TForm27 хоз. работы (H_Tabel7777)", {sql::timesheets::kH_Tabel7777}, {reference::hTabelKind(7777)},
                 mode(Mode::Maintenance)});
    l.push_back({"TForm27 ср. сдельная (H_Tabel7778)", {sql::timesheets::kH_Tabel7778}, {reference::hTabelKind(7778)},
                 mode(Mode::AveragePiecework)});
    l.push_back({"TForm27 общий (H_Tabel_all)", {sql::timesheets::kH_Tabel_all}, {reference::kH_Tabel_all}, mode(Mode::General)});
    l.push_back({"TForm27 export сделка", {sql::timesheets::kH_Tabel0}, {reference::kH_Tabel0},
                 [](db::Connection& c, int month, int year) {
                     CountingSink sink;
                     timesheets::exportModeTimesheet(c, sink, Mode::Piecework, month, year);
                     return sink.cells;
                 }});
    // No reference texts, so --reference skips this row. Each of the four statements is loaded as
    // a one-column grid on price.
    l.push_back({"TForm27 month totals",
                 {sql::timesheets::kPrice, sql::timesheets::kPrice7, sql::timesheets::kPrice8,
                  sql::timesheet_totals::kAll_price},
                 {},
                 [](db::Connection& c, int month, int year) {
                     qint64 n = 0;
                     for (const QString& s : {sql::timesheets::kPrice, sql::timesheets::kPrice7, sql::timesheets::kPrice8,
                                              sql::timesheet_totals::kAll_price})
                         n += gridLoad(c, s, {QStringLiteral("price")}, month, year);
                     return n;
                 }});
    // The bare run uses the three fixed texts, while the whole load builds each shift's text with
    // hTabelShift(s) for s = 1, 2 and 3.
    l.push_back({"TForm19 shifts 1-3 (H_Tabel_1..3)",
                 {sql::timesheets::kH_Tabel_1, sql::timesheets::kH_Tabel_2, sql::timesheets::kH_Tabel_3},
                 {},
                 [shiftFields](db::Connection& c, int month, int year) {
                     qint64 n = 0;
                     for (int s = 1; s <= 3; ++s)
                         n += gridLoad(c, sql::timesheets::hTabelShift(s), shiftFields, month, year);
                     return n;
                 }});
    l.push_back({"TForm30 payroll (H_Tabel)", {sql::grouped::kPayroll}, {},
                 [](db::Connection& c, int month, int year) { return qint64(payroll::load(c, month, year).size()); }});
    l.push_back({"TForm31 хоз. работы (H_Tabel_7777)", {sql::grouped::kH_Tabel_7777}, {reference::hTabelNomKind(7777)},
                 [](db::Connection& c, int month, int year) {
                     return qint64(grouptimesheet::load(c, grouptimesheet::kMaintenance, month, year).size());
                 }});
    l.push_back({"TForm31 ср. сдельная (H_Tabel_7778)", {sql::grouped::kH_Tabel_7778}, {reference::hTabelNomKind(7778)},
                 [](db::Connection& c, int month, int year) {
                     return qint64(grouptimesheet::load(c, grouptimesheet::kAveragePiecework, month, year).size());
                 }});
    l.push_back({"report by workers", {sql::reports::kT_Report_Workers}, {reference::kT_Report_Workers},
                 report(reports::PeriodReport::Workers)});
    l.push_back({"report by products", {sql::reports::kT_Report_Products}, {}, report(reports::PeriodReport::Products)});
    l.push_back({"detailed report by workers", {sql::reports::kW_Report}, {reference::kW_Report},
                 report(reports::PeriodReport::WorkerDetail)});
    l.push_back({"detailed report by products", {sql::reports::kI_Report}, {},
                 report(reports::PeriodReport::ProductDetail)});
    l.push_back({"timesheet print / shifts export (H_Tabel)", {sql::reports::kH_Tabel}, {},
                 [](db::Connection& c, int month, int year) {
                     return qint64(reports::timesheetPrint(c, month, year).pages.size());
                 }});
    // openSummary opens the query for the month. Every value is then read as text, so its cost
    // counts as part of the export.
    l.push_back({"summary export (XLS_Rep)", {sql::reports::kXLS_Rep}, {},
                 [](db::Connection& c, int month, int year) {
                     db::Query q(&c);
                     q.setSql(sql::reports::kXLS_Rep);
                     const QDate first(year, month, 1);
                     spreadsheet::openSummary(q, first, first.addMonths(1), 0);
                     qint64 n = 0;
                     const int columns = int(q.fieldNames().size());
                     for (int r = 0; r < q.recordCount(); ++r)
                         for (int i = 0; i < columns; ++i)
                             n += q.value(r, i).toString().size();
                     return n;
                 }});
    return l;
}

// reference is -1 when not timed and -2 when a statement was cancelled at the limit; referenceText
// prints -2 as "> S s".
struct Timing {
    double bare = 0, whole = 0, reference = -1;
};

// Two connections to the same database: the program's data layer and bare libpq, compared against
// each other.
struct Shop {
    QString name;
    db::Connection conn;
    PGconn* bare = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    // Without a set platform the offscreen one is used, so the grid models and report layouts can
    // be built without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    installRussianInterface();
    QStringList args = application.arguments().mid(1);
    bool withReference = false;
    int rounds = 5;
    // removeAll strips every --reference, however many are given.
    if (args.removeAll(QStringLiteral("--reference")) > 0)
        withReference = true;
    // Each option and its value are removed, so what remains is SOCKET DB_1X DB_4X [MONTH]. An
    // option given without a value stays in the list and is read as a positional argument.
    const int ri = args.indexOf(QStringLiteral("--rounds"));
    if (ri >= 0 && ri + 1 < args.size()) {
        rounds = std::max(1, args.at(ri + 1).toInt());
        args.remove(ri, 2);
    }
    int limitS = 600;
    const int li = args.indexOf(QStringLiteral("--limit"));
    if (li >= 0 && li + 1 < args.size()) {
        limitS = std::max(1, args.at(li + 1).toInt());
        args.remove(li, 2);
    }
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: %s [--reference] [--limit S] [--rounds N] SOCKET DB_1X DB_4X [MONTH=2024-03]\n",
                     argv[0]);
        return 2;
    }
    // "2024-03" becomes 2024-03-01, and only its month and year are used.
    const QDate monthDay = QDate::fromString((args.size() > 3 ? args.at(3) : QStringLiteral("2024-03")) + "-01", Qt::ISODate);
    const int month = monthDay.month(), year = monthDay.year();

    // shops[0] is the 1x shop and shops[1] the 4x shop, and every growth below divides the second
    // by the first.
    Shop shops[2];
    for (int s = 0; s < 2; ++s) {
        shops[s].name = args.at(1 + s);
        const QString cs = db::Connection::composeConnectionString(shops[s].name, args.at(0));
        shops[s].conn.open(cs);
        shops[s].bare = PQconnectdb(db::Connection::libpqConninfo(cs).toUtf8().constData());
        PQclear(PQexec(shops[s].bare, "SET datestyle = 'ISO, DMY'"));
        // The program's session runs without the JIT compiler; so does the bare one.
        PQclear(PQexec(shops[s].bare, "SET statement_timeout = 0"));
        PQclear(PQexec(shops[s].bare, "SET jit = off"));
        // The month's log rows are counted over the half-open range from its first day to the next
        // month's first day, so no day is counted twice.
        const db::Result n = shops[s].conn.exec(
            QStringLiteral("select (select count(*) from accounts_dep.person), "
                           "(select count(*) from accounts_dep.smena where data >= :a and data < :b), "
                           "(select count(*) from accounts_dep.smena)"),
            {{QStringLiteral("a"), monthDay}, {QStringLiteral("b"), monthDay.addMonths(1)}});
        std::printf("%s: %s workers, %s log rows in %04d-%02d, %s in all\n", qPrintable(shops[s].name),
                    qPrintable(n.value(0, 0).toString()), qPrintable(n.value(0, 1).toString()), year, month,
                    qPrintable(n.value(0, 2).toString()));
    }
    std::printf("median of %d rounds, ms\n\n", rounds);
    std::printf("%-42s %9s %9s %9s %9s %7s %7s %7s%s\n", "", "bare 1x", "whole 1x", "bare 4x", "whole 4x", "growth",
                "g.whole", "4x w/b", withReference ? "  first text 1x / 4x" : "");
    double worstGrowth = 0, worstRatio = 0;
    for (const Case& c : cases()) {
        Timing t[2];
        for (int s = 0; s < 2; ++s) {
            Shop& shop = shops[s];
            // Each closure is run once untimed first, so the timed rounds do not pay for a first
            // read of the tables or a first plan.
            auto bare = [&] {
                for (const QString& st : c.statements)
                    bareRun(shop.bare, st, month, year);
            };
            auto whole = [&] { c.whole(shop.conn, month, year); };
            bare(); // warm the caches and plans
            whole();
            std::vector<double> tb, tw;
            // Bare and whole alternate round by round, so drift in the server's load affects both
            // alike. medianMs(1, …) is a single timing.
            for (int i = 0; i < rounds; ++i) {
                tb.push_back(medianMs(1, bare));
                tw.push_back(medianMs(1, whole));
            }
            t[s].bare = median(tb);
            t[s].whole = median(tw);
            // Reference texts are timed once, with JIT on and a timeout in milliseconds: --limit
            // 600 sets 600000.
            if (withReference && !c.reference.isEmpty()) {
                // As the program ran them before: with the server's JIT compiler.
                PQclear(PQexec(shop.bare, "SET jit = on"));
                PQclear(PQexec(shop.bare, QByteArray("SET statement_timeout = ") + QByteArray::number(limitS * 1000)));
                bool cancelled = false;
                t[s].reference = medianMs(1, [&] {
                    for (const QString& st : c.reference)
                        cancelled = cancelled || bareRun(shop.bare, st, month, year) < 0;
                });
                if (cancelled)
                    t[s].reference = -2;
                // Both settings are returned to the program's values so that the next case's bare
                // runs are not affected.
                PQclear(PQexec(shop.bare, "SET jit = off"));
                PQclear(PQexec(shop.bare, "SET statement_timeout = 0"));
            }
        }
        // Growth divides the 4x time by the 1x time: bare 10 ms against 40 ms gives 4.00. ratio
        // compares whole to bare on the 4x shop only.
        const double growth = t[1].bare / t[0].bare, growthWhole = t[1].whole / t[0].whole,
                     ratio = t[1].whole / t[1].bare;
        // The worst growth takes both the bare and the whole growth of every case.
        worstGrowth = std::max({worstGrowth, growth, growthWhole});
        worstRatio = std::max(worstRatio, ratio);
        // Padding is done on the QString, so names with Cyrillic letters are padded by characters
        // rather than by UTF-8 bytes.
        const QByteArray name = QString::fromUtf8(c.name).leftJustified(42).toUtf8();
        std::printf("%s %9.1f %9.1f %9.1f %9.1f %7.2f %7.2f %7.2f", name.constData(), t[0].bare, t[0].whole, t[1].bare,
                    t[1].whole, growth, growthWhole, ratio);
        auto referenceText = [limitS](double ms) {
            return ms == -2 ? QStringLiteral("> %1 s").arg(limitS) : QString::number(ms, 'f', 1);
        };
        // The reference is timed on both shops or on neither, so checking the 1x value is enough.
        if (t[0].reference != -1)
            std::printf("  %s / %s", qPrintable(referenceText(t[0].reference)), qPrintable(referenceText(t[1].reference)));
        std::printf("\n");
        // Flushing shows each row as soon as it is done, since a reference run can take minutes.
        std::fflush(stdout);
    }
    // Both worst values cover all cases.
    std::printf("\nworst growth 1x -> 4x: %.2f (goal <= 5)\nworst whole / bare at 4x: %.2fx (goal <= 1.5x)\n",
                worstGrowth, worstRatio);
    for (Shop& s : shops)
        PQfinish(s.bare);
    return 0;
}
