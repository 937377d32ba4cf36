// The month rebuilds of the timesheet table and the export of the timesheet by
// shifts, measured in one run on a large generated shop (400 workers, three
// months of production log and hour-paid work):
//   - each rebuild against the bare set-based statements run directly (the
//     limit; goal <= 1.5x) and against the day-by-day algorithm with a count
//     and an insert or update per worker, shift and day, plainly over libpq
//     (goal >= 50x faster);
//   - the export (400 workers x 33 columns) through the spreadsheet session
//     against bare libxlsxwriter writing the same cells from the same query
//     (goal <= 2x).
// The shop is generated here, into a fresh database copied from the schema
// template of the test cluster:
//   PW_TEST_PGHOST=<socket dir> build/bench/timesheet_rebuild_bench   (or the socket dir as argument)
#include "bench_support.h"
#include "core/month_days.h"
#include "data/connection.h"
#include "data/query.h"
#include "domain/statements/report_sql.h"
#include "domain/statements/timesheet_rebuild_sql.h"
#include "domain/timesheets/month_rebuild.h"
#include "domain/timesheets/timesheet_export.h"
#include "spreadsheet/spreadsheet_program.h"
#include "spreadsheet/spreadsheet_session.h"
#include "support/day_by_day_rebuild.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>
#include <xlsxwriter.h>

namespace {

using bench::msSince;

constexpr int kWorkers = 400;
constexpr int kMonth = 3;
constexpr int kYear = 2024;

// 400 workers; January to March 2024: on each working day a worker has one to
// three positions in his shift (now and then a second shift), overtime on some
// days; a third of the workers also have hour-paid work of either kind, by day
// or night, in one of four groups.
void generateShop(db::Connection& c)
{
    c.exec(QStringLiteral("insert into accounts_dep.person(id, fio) select 40000+w, 'Работник '||lpad(w::text,3,'0')||' Б. В.' "
                          "from generate_series(1,%1) w").arg(kWorkers));
    const QString days = QStringLiteral(
        "from generate_series(1,%1) w, generate_series('2024-01-01'::date,'2024-03-31'::date,'1 day') dd(d), "
        "generate_series(1,3) k ").arg(kWorkers);
    const QString dayNo = QStringLiteral("extract(doy from d)::int");
    c.exec(QStringLiteral("insert into accounts_dep.smena(w_id,i_id,o_id,cena,kol_vo,brak,data,smena,\"time\",ok) "
                          "select 40000+w, 1, 1, 2.5+(w%7), 10+(w+k)%30, (w+k)%3, d, "
                          "case when k=3 and (w+%1)%5=0 then 4 when k=2 and (w+%1)%4=0 then 1+(w+1)%3 else 1+w%3 end, "
                          "1+(w*k+%1)%6, 'no' ").arg(dayNo)
           + days + QStringLiteral("where extract(isodow from d)<6 and k<=1+(w+%1)%3 and (w*3+%1)%11<>0").arg(dayNo));
    c.exec(QStringLiteral("insert into accounts_dep.fatigue(id_nom,id_o,id_p,d_date,i_mnth,i_year,cnt,price,i_night) "
                          "select 5001+(w+k)%4, case when w%2=0 then 7777 else 7778 end, 40000+w, d, "
                          "extract(month from d), extract(year from d), 1+(w+%1)%8, 80+w%20, (w+k+%1)%2 ").arg(dayNo)
           + days + QStringLiteral("where w%3=0 and k<=2 and (w+%1)%4<>0").arg(dayNo));
    c.exec(QStringLiteral("analyze"));
}

// The statements alone, as a client would send them without the lock.
void bareStatements(db::Connection& c, const QString& del, const QString& ins)
{
    const timesheets::MonthBounds b = timesheets::monthBounds(kMonth, kYear);
    const db::Params p = {{QStringLiteral("mnth"), kMonth}, {QStringLiteral("yea"), kYear},
                          {QStringLiteral("date1"), b.first}, {QStringLiteral("date2"), b.next}};
    c.exec(QStringLiteral("begin"));
    c.exec(del, p);
    c.exec(ins, p);
    c.exec(QStringLiteral("commit"));
}

void exportBare(db::Connection& c, const QString& path)
{
    db::Query q(&c);
    q.setSql(sql::reports::kH_Tabel);
    q.setParam(QStringLiteral("mnth"), kMonth);
    q.setParam(QStringLiteral("yea"), kYear);
    q.open();
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    worksheet_write_string(ws, 0, 0, timesheets::monthTitle(kMonth, kYear).toUtf8().constData(), bold);
    worksheet_write_string(ws, 1, 0, "Фамилия И.О.", bold);
    for (int k = 1; k <= 31; ++k)
        worksheet_write_number(ws, 1, lxw_col_t(k), k, bold);
    worksheet_write_string(ws, 1, 32, "Итого", bold);
    lxw_row_t r = 2;
    for (q.first(); !q.eof(); q.next(), ++r) {
        worksheet_write_string(ws, r, 0, q.field(QStringLiteral("fio")).toString().toUtf8().constData(), nullptr);
        qlonglong sum = 0;
        for (int k = 1; k <= 31; ++k) {
            const db::Value v = q.field(QStringLiteral("sd%1").arg(k));
            if (!v.isNull()) {
                worksheet_write_number(ws, r, lxw_col_t(k), double(v.toLongLong()), nullptr);
                sum += v.toLongLong();
            }
        }
        worksheet_write_number(ws, r, 32, double(sum), nullptr);
    }
    workbook_close(wb);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString host = bench::clusterHost(argc, argv);
    if (host.isEmpty())
        return 2;
    bench::ScratchDatabase scratch(host, QStringLiteral("bench_ts"));
    int status = 0;
    try {
        db::Connection& c = scratch.conn();
        QElapsedTimer gen;
        gen.start();
        generateShop(c);
        const QString rows = c.exec(QStringLiteral("select (select count(*) from accounts_dep.smena where data>='2024-03-01' and data<'2024-04-01')||' positions, '||"
                                                   "(select count(*) from accounts_dep.fatigue where d_date>='2024-03-01' and d_date<'2024-04-01')||' work records'"))
                                 .value(0, 0).toString();
        std::printf("large shop: %d workers, March 2024: %s (generated in %.0f ms)\n", kWorkers, qPrintable(rows), msSince(gen));

        namespace r = sql::timesheet_rebuild;
        struct Kind {
            const char* name;
            std::function<void()> ours;
            std::function<void()> bare;
            std::function<void()> dayByDay;
        };
        const Kind kinds[] = {
            {"piecework rebuild", [&] { timesheets::rebuildPieceworkMonth(c, kMonth, kYear); },
             [&] { bareStatements(c, r::kDeletePiecework, r::kInsertPiecework); },
             [&] { reference::pieceworkDayByDay(c.raw(), kMonth, kYear); }},
            {"hour-paid rebuild", [&] { timesheets::rebuildHourlyMonth(c, kMonth, kYear); },
             [&] { bareStatements(c, r::kDeleteHourly, r::kInsertHourly); },
             [&] { reference::hourlyDayByDay(c.raw(), kMonth, kYear); }},
        };
        for (const Kind& k : kinds) {
            k.ours(); // warm-up
            k.bare();
            const double ours = bench::medianMs(7, k.ours);
            const double bare = bench::medianMs(7, k.bare);
            const QStringList afterOurs = reference::monthLines(c.raw(), kMonth, kYear);
            const double slow = bench::medianMs(1, k.dayByDay);
            const bool same = reference::monthLines(c.raw(), kMonth, kYear) == afterOurs;
            k.ours();
            std::printf("%s (median of 7; day by day once):\n"
                        "  ours %.1f ms, bare statements %.1f ms: ratio %.2f (goal <= 1.5)\n"
                        "  day by day %.0f ms: ours is %.0fx faster (goal >= 50); same lines: %s\n",
                        k.name, ours, bare, ours / bare, slow, slow / ours, same ? "yes" : "NO");
            if (!same)
                status = 1;
        }

        QTemporaryDir dir;
        qputenv("TMPDIR", QFile::encodeName(dir.path()));
        qputenv("SPREADSHEET_APP", QFile::encodeName(QCoreApplication::applicationFilePath()));
        spreadsheet::installStarter([](const QString&, const QStringList&) { return true; });
        const QString barePath = dir.filePath(QStringLiteral("bare.xlsx"));
        auto viaSession = [&] {
            spreadsheet::SpreadsheetSession s;
            timesheets::SessionSink<spreadsheet::SpreadsheetSession> sink(s);
            timesheets::exportShiftsTimesheet(c, sink, kMonth, kYear);
            QFile::remove(s.lastWrittenPath());
        };
        viaSession();
        exportBare(c, barePath);
        const double session = bench::medianMs(7, viaSession);
        const double bare = bench::medianMs(7, [&] { exportBare(c, barePath); });
        const int exported = int(c.exec(QStringLiteral("select count(distinct w_id) from accounts_dep.h_tabel where month=3 and year=2024"))
                                     .value(0, 0).toLongLong());
        std::printf("export of the timesheet by shifts, %d workers x 33 columns (median of 7, query included in both):\n"
                    "  session %.1f ms, bare libxlsxwriter %.1f ms: ratio %.2f (goal <= 2)\n",
                    exported, session, bare, session / bare);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        status = 1;
    }
    return status;
}
