// The detailed report by workers over one month of a large shop: preparing
// all pages (the query and the layout, nothing drawn on a screen) against the
// query alone, in one run, and the time to write the whole report as a PDF.
// The preparing should stay within 3x the query.
//
// Usage: worker_detail_report_bench [SOCKET_DIR]   (else PW_TEST_PGHOST)
// The cluster needs the template database pw_template (scripts/load_db.sh);
// a scratch copy is filled with the shop and dropped at the end. The shop is
// generated here: 400 workers, 600 products in 30 groups, about 50 000 log
// rows (each worker on a few products a week) and 4 800 hour-paid rows in
// March 2024.
#include "bench_support.h"
#include "data/connection.h"
#include "data/query.h"
#include "domain/statements/report_sql.h"
#include "reports/layouts/period_reports.h"
#include "reports/render.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::medianMs;

void fillShop(db::Connection& c)
{
    const char* const steps[] = {
        "insert into cmn_classifier.item (id, s_caption) select 50000 + g, 'Группа ' || g from generate_series(1, 30) g",
        "insert into cmn_gds_and_srv.gds_and_srv (id, s_caption, massa, id_class_item) select 60000 + g, "
        "'Изделие КП-' || g, 0.5 + (g % 17) * 0.25, 50000 + 1 + g % 30 from generate_series(1, 600) g",
        "insert into accounts_dep.vid_oper (id, vid) select 70000 + g, 'Операция ' || g from generate_series(1, 20) g",
        "insert into accounts_dep.oper (id, vid, naimen, i_id) select 80000 + p * 5 + k, 70000 + 1 + (p + k) % 20, "
        "k % 2, 60000 + p from generate_series(1, 600) p, generate_series(0, 4) k",
        "insert into accounts_dep.person (id, fio) select 100000 + g, 'Работник ' || lpad(g::text, 3, '0') || ' А.Б.' "
        "from generate_series(1, 400) g",
        // Six positions a working day for every worker, on the few products
        // he works on that week.
        "insert into accounts_dep.smena (w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, ok) "
        "select 100000 + w, 60000 + p, 80000 + p * 5 + (w + n) % 5, 1 + (p % 40) * 0.35, 5 + (w * n + d) % 60, "
        "(w + d + n) % 4 / 3, make_date(2024, 3, d), 1 + (w % 3), case when n = 2 then (w % 7) * 1000 + 15 else 0 end, "
        "1 + (w + n) % 3, 'no' from generate_series(1, 400) w, "
        "generate_series(1, 31) d, generate_series(0, 5) n, lateral (select 1 + (w * 7 + n * 13 + (d / 8) * 3) % 600 as p) x "
        "where extract(isodow from make_date(2024, 3, d)) < 6",
        "insert into accounts_dep.fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, cnt, price, i_night) "
        "select 50000 + 1 + w % 30, case when k % 2 = 0 then 7777 else 7778 end, 100000 + w, make_date(2024, 3, 1 + k * 2), "
        "3, 2024, 1 + k % 8, 120 + k * 5, k % 3 / 2 from generate_series(1, 400) w, generate_series(0, 11) k",
        "analyze",
    };
    for (const char* s : steps)
        c.exec(QString::fromUtf8(s));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString host = bench::clusterHost(argc, argv);
    if (host.isEmpty())
        return 2;
    bench::ScratchDatabase scratch(host, QStringLiteral("bench_wdetail"));
    int status = 0;
    try {
        db::Connection& c = scratch.conn();
        std::fprintf(stderr, "generating the shop...\n");
        fillShop(c);
        const reports::PeriodParams period{QDate(2024, 3, 1), QDate(2024, 4, 1), 0};
        const int logRows = c.exec(QStringLiteral("select count(*) from accounts_dep.smena")).value(0, 0).toInt();

        int resultRows = 0;
        auto queryAlone = [&] {
            db::Query q(&c);
            q.setSql(sql::reports::kW_Report);
            reports::bindPeriod(q, period.from, period.to);
            q.open();
            resultRows = q.recordCount();
            q.close();
        };
        reports::Document doc;
        auto prepareAll = [&] { doc = reports::buildPeriodReport(c, reports::PeriodReport::WorkerDetail, period); };
        queryAlone(); // warm the server's caches for both
        const int runs = 3;
        double q = 0, p = 0;
        // Alternated so that both see the same server state.
        std::vector<double> qs, ps;
        for (int i = 0; i < runs; ++i) {
            qs.push_back(medianMs(1, queryAlone));
            ps.push_back(medianMs(1, prepareAll));
        }
        std::sort(qs.begin(), qs.end());
        std::sort(ps.begin(), ps.end());
        q = qs[runs / 2];
        p = ps[runs / 2];

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("worker_detail.pdf"));
        QElapsedTimer t;
        t.start();
        const bool written = reports::writePdf(doc, pdf);
        const double pdfMs = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        reports::writePeriodReportPdf(c, reports::PeriodReport::WorkerDetail, period, pdf);
        const double wholeMs = double(t.nsecsElapsed()) / 1e6;

        std::printf("log rows: %d, report rows: %d, pages: %d\n", logRows, resultRows, doc.pageCount());
        std::printf("query alone (median of %d): %.1f ms\n", runs, q);
        std::printf("query + layout of all pages (median of %d): %.1f ms\n", runs, p);
        std::printf("ratio prepare / query: %.2f (goal <= 3)\n", p / q);
        std::printf("drawing the prepared pages into a PDF: %.1f ms (%s, %lld bytes)\n", pdfMs,
                    written ? "written" : "NOT written", static_cast<long long>(QFile(pdf).size()));
        std::printf("the whole report to PDF (query, layout, drawing): %.1f ms\n", wholeMs);
        status = p / q <= 3.0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        status = 2;
    }
    return status;
}
