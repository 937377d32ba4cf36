// What the change journal and the closed-month check cost on writes, and how
// fast the journal window reads a year of a busy journal.
//
//   journal_cost_bench SOCKET [DBNAME…] [--rounds N]
//
// Each DBNAME (default pw_large, made by scripts/load_large_shop.sh; the demo
// database pw_demo_template gives a small shop) is copied into a scratch
// database.  In its busiest month the benchmark saves positions (a new one,
// and a change of an existing one, each in the program's own transaction with
// the timesheet cell kept up) and rebuilds the month's piecework and hour-paid
// timesheet lines, alternately with the triggers journal_change and
// refuse_closed_month_* enabled and disabled on every table that has them; it
// prints the medians and their ratio (goals: 1.3x for a save, 1.5x for a
// rebuild).
//
// Then it fills the copy's journal with a year of about a million entries and
// times the window's query (newest first, bounded) with the period, table and
// worker filters, printing the plan's scans so a missing index shows.
#include "bench_support.h"
#include "data/connection.h"
#include "domain/entry/position_entry.h"
#include "domain/journal/change_journal.h"
#include "domain/statements/journal_sql.h"
#include "domain/timesheets/month_rebuild.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::median;

double timeOnce(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return bench::msSince(t);
}

// Both kinds of trigger on every table that has them.
void setTriggers(db::Connection& c, bool enabled)
{
    const db::Result r = c.exec(QStringLiteral(
        "select format('ALTER TABLE %s %s TRIGGER %I', t.tgrelid::regclass, :how::text, t.tgname) as stmt "
        "from pg_trigger t where (t.tgname = 'journal_change' or t.tgname like 'refuse_closed_month%') and not t.tgisinternal"),
                                {{QStringLiteral("how"), enabled ? QStringLiteral("ENABLE") : QStringLiteral("DISABLE")}});
    c.exec(QStringLiteral("begin"));
    for (int i = 0; i < r.rowCount(); ++i)
        c.exec(r.value(i, 0).toString());
    c.exec(QStringLiteral("commit"));
}

// Blocks alternate the two states in the order on, off, off, on, … so a
// drift in the server's load or caches touches both alike.
bool enabledInBlock(int block)
{
    return (block % 2 == 0) == (block / 2 % 2 == 0);
}

struct Series {
    std::vector<double> on, off;
    void add(bool enabled, double ms) { (enabled ? on : off).push_back(ms); }
    void print(const char* what, double goal) const
    {
        const double a = median(on), b = median(off);
        std::printf("  %-22s with triggers %8.2f ms, without %8.2f ms: ratio %.2f (goal <= %.1f) [%zu rounds each]\n",
                    what, a, b, a / b, goal, on.size());
    }
};

void measureWrites(db::Connection& c, int rounds)
{
    const db::Result busiest = c.exec(QStringLiteral(
        "select extract(year from data)::integer as y, extract(month from data)::integer as m, count(*) as n "
        "from accounts_dep.smena group by 1, 2 order by 3 desc limit 1"));
    const int year = int(busiest.value(0, 0).toLongLong());
    const int month = int(busiest.value(0, 1).toLongLong());
    const db::Result sample = c.exec(QStringLiteral(
        "select id, w_id, i_id, o_id, cena, data, smena, kol_vo, coalesce(color, 0), coalesce(\"time\", 0) from accounts_dep.smena "
        "where extract(year from data) = :y and extract(month from data) = :m and smena between 1 and 3 "
        "and o_id not in (7779, 7780) and coalesce(\"time\", 0) between 1 and 4 order by id limit 1"),
                                     {{QStringLiteral("y"), year}, {QStringLiteral("m"), month}});
    const int sampleId = int(sample.value(0, 0).toLongLong());
    entry::Position p;
    p.workerId = int(sample.value(0, 1).toLongLong());
    p.productId = int(sample.value(0, 2).toLongLong());
    p.operationId = int(sample.value(0, 3).toLongLong());
    p.price = sample.value(0, 4).toDouble();
    p.day = sample.value(0, 5).toDate();
    p.shiftNo = int(sample.value(0, 6).toLongLong());
    p.hours = 0;        // the day's hours stay as they are
    p.colour = 987654;  // no existing position has it: never a duplicate
    p.entered = p.day;
    std::printf("month %02d.%04d: %lld positions, %lld timesheet lines\n", month, year,
                busiest.value(0, 2).toLongLong(),
                c.exec(QStringLiteral("select count(*) from accounts_dep.h_tabel where year = :y and month = :m"),
                       {{QStringLiteral("y"), year}, {QStringLiteral("m"), month}})
                    .value(0, 0).toLongLong());

    journal::setSessionRole(c, journal::kRoleFull);
    Series add, change, piecework, hourly;
    qint64 quantity = 900000;
    timesheets::rebuildPieceworkMonth(c, month, year); // warm-up
    timesheets::rebuildHourlyMonth(c, month, year);
    // Blocks of rounds in the order on, off, off, on, …; the first round after
    // a switch is not counted (the switch itself makes the server re-read the
    // tables' triggers and replan).
    constexpr int kBlock = 6;
    for (int i = 0; i < 2 * rounds + kBlock; ++i) {
        const bool enabled = enabledInBlock(i / kBlock);
        if (i % kBlock == 0)
            setTriggers(c, enabled);
        const bool counted = i % kBlock != 0;
        entry::Position np = p;
        np.quantity = ++quantity;
        entry::SaveResult saved;
        const double a = timeOnce([&] { saved = entry::addPosition(c, np); });
        if (saved.outcome != entry::Outcome::Saved)
            throw std::runtime_error("the benchmark's position was not saved");
        entry::deletePosition(c, saved.positionId);
        entry::Position cp = p;
        cp.colour = int(sample.value(0, 8).toLongLong());
        cp.hours = int(sample.value(0, 9).toLongLong());
        cp.quantity = 1000 + (i % 3);
        const double b = timeOnce([&] { entry::changePosition(c, sampleId, cp); });
        if (counted) {
            add.add(enabled, a);
            change.add(enabled, b);
        }
    }
    for (int i = 0; i < 2 * std::max(6, rounds / 3); ++i) {
        const bool enabled = enabledInBlock(i / 3);
        if (i % 3 == 0) {
            setTriggers(c, enabled);
            timesheets::rebuildPieceworkMonth(c, month, year);
            timesheets::rebuildHourlyMonth(c, month, year);
        }
        piecework.add(enabled, timeOnce([&] { timesheets::rebuildPieceworkMonth(c, month, year); }));
        hourly.add(enabled, timeOnce([&] { timesheets::rebuildHourlyMonth(c, month, year); }));
    }
    setTriggers(c, true);
    add.print("new position", 1.3);
    change.print("changed position", 1.3);
    piecework.print("piecework rebuild", 1.5);
    hourly.print("hour-paid rebuild", 1.5);
}

// A year of journal: entries spread over 2025, on the journalled tables in
// the proportions a shop writes them, most naming a worker.
void fillJournal(db::Connection& c, int entries)
{
    c.exec(QStringLiteral(
        "insert into journal.change (at, tbl, row_key, op, worker_id, old_values, new_values, client_host, app_role, app_name) "
        "select timestamp '2025-01-01' + (g::double precision / :n) * interval '365 days', "
        "(array['accounts_dep.smena','accounts_dep.smena','accounts_dep.smena','accounts_dep.smena','accounts_dep.fatigue',"
        "'accounts_dep.h_tabel','accounts_dep.oper','accounts_dep.norm','accounts_dep.person'])[1 + g % 9], "
        "g::text, (array['INSERT','UPDATE','DELETE'])[1 + g % 3], "
        "case when g % 9 < 6 or g % 9 = 8 then w.ids[1 + (g::bigint * 7919) % array_length(w.ids, 1)] end, "
        "jsonb_build_object('kol_vo', g % 50), jsonb_build_object('kol_vo', g % 50 + 1), 'local', 'full', 'bench' "
        "from generate_series(1, :n) g, (select array_agg(id order by id) as ids from accounts_dep.person) w"),
           {{QStringLiteral("n"), entries}});
    c.exec(QStringLiteral("vacuum analyze journal.change"));
}

void measureWindow(db::Connection& c)
{
    const qlonglong total = c.exec(QStringLiteral("select count(*) from journal.change")).value(0, 0).toLongLong();
    const int worker = int(c.exec(QStringLiteral("select worker_id from journal.change where worker_id is not null "
                                                 "group by 1 order by count(*) desc limit 1"))
                               .value(0, 0).toLongLong());
    std::printf("journal window on %lld entries (2025), newest first, at most 1000:\n", total);
    struct Case {
        const char* name;
        journal::Filter f;
    };
    const Case cases[] = {
        {"the year", {QDate(2025, 1, 1), QDate(2025, 12, 31), QString(), 0, 1000}},
        {"one month", {QDate(2025, 6, 1), QDate(2025, 6, 30), QString(), 0, 1000}},
        {"year, one table", {QDate(2025, 1, 1), QDate(2025, 12, 31), QStringLiteral("accounts_dep.norm"), 0, 1000}},
        {"year, one worker", {QDate(2025, 1, 1), QDate(2025, 12, 31), QString(), worker, 1000}},
        {"month, worker, table",
         {QDate(2025, 6, 1), QDate(2025, 6, 30), QStringLiteral("accounts_dep.smena"), worker, 1000}},
        {"rare table, year", {QDate(2025, 1, 1), QDate(2025, 12, 31), QStringLiteral("accounts_dep.vid_oper"), 0, 1000}},
    };
    static const QRegularExpression scan(QStringLiteral("(Index Scan|Index Only Scan|Bitmap Index Scan|Seq Scan)[^(]*"));
    for (const Case& k : cases) {
        const db::Params params = {{QStringLiteral("date1"), k.f.from},
                                   {QStringLiteral("date2"), k.f.to.addDays(1)},
                                   {QStringLiteral("tbl"), k.f.table},
                                   {QStringLiteral("worker"), k.f.workerId},
                                   {QStringLiteral("lim"), k.f.limit}};
        const db::Result plan = c.exec(QStringLiteral("explain (analyze, format text) ") + sql::journal::kEntries, params);
        QStringList scans;
        QString execution;
        for (int i = 0; i < plan.rowCount(); ++i) {
            const QString line = plan.value(i, 0).toString();
            const QRegularExpressionMatch m = scan.match(line);
            if (m.hasMatch())
                scans << m.captured(0).trimmed();
            if (line.contains(QStringLiteral("Execution Time")))
                execution = line.trimmed();
        }
        std::vector<double> times;
        std::size_t rows = 0;
        for (int i = 0; i < 7; ++i)
            times.push_back(timeOnce([&] { rows = journal::read(c, k.f).size(); }));
        std::printf("  %-21s %4zu rows, read %7.2f ms (median of 7); %s; %s\n", k.name, rows, median(times),
                    qPrintable(execution), qPrintable(scans.join(QStringLiteral(", "))));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int rounds = 41;
    const int r = int(args.indexOf(QStringLiteral("--rounds")));
    if (r >= 0 && r + 1 < args.size()) {
        rounds = std::max(3, args.at(r + 1).toInt());
        args.remove(r, 2);
    }
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: journal_cost_bench SOCKET [DBNAME…] [--rounds N]\n");
        return 2;
    }
    const QString host = args.takeFirst();
    if (args.isEmpty())
        args << QStringLiteral("pw_large");
    int status = 0;
    for (int n = 0; n < args.size(); ++n) {
        bench::ScratchDatabase scratch(host, QStringLiteral("bench_journal_%1").arg(n), args.at(n));
        try {
            db::Connection& c = scratch.conn();
            c.exec(QStringLiteral("analyze"));
            std::printf("%s, ", qPrintable(args.at(n)));
            measureWrites(c, rounds);
            if (n == 0) {
                QElapsedTimer t;
                t.start();
                fillJournal(c, 1000000);
                std::printf("(a year of journal generated in %.0f s)\n", t.elapsed() / 1000.0);
                measureWindow(c);
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            status = 1;
        }
    }
    return status;
}
