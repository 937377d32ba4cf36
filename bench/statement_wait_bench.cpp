// The cost of waiting for the server through the program's own loop: one
// statement at three result sizes, sent through Connection::exec without a
// waiter (the batch program: a poll on the socket), through exec under a
// platform::StatementProgress (a window: the event loop on the socket), and
// through bare PQexecParams, alternating in one run; prints the median time
// of each and the ratios to bare libpq. The window's way adds a fixed
// cost (the dialog is built, not shown) that no one can notice.
//
//   statement_wait_bench SOCKET [ROUNDS=31]
#include "bench_support.h"
#include "data/connection.h"
#include "platform/statement_progress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::median;

template <typename F>
double timed(F&& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: statement_wait_bench SOCKET [ROUNDS=31]\n");
        return 2;
    }
    const QString conninfo = QStringLiteral("host='%1' port=5432 user=sys dbname=postgres").arg(QString::fromLocal8Bit(argv[1]));
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 31;
    db::Connection conn;
    conn.openConninfo(conninfo);
    PGconn* bare = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(bare) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(bare));
        return 1;
    }
    QWidget window;
    std::printf("%10s %12s %12s %12s %10s %10s\n", "rows", "bare ms", "poll ms", "window ms", "poll/bare",
                "window/bare");
    for (int rows : {1, 2000, 100000}) {
        const QString sql = QStringLiteral("select g, md5(g::text) as t, g * 1.5 as x from generate_series(1, %1) g")
                                .arg(rows);
        const QByteArray text = sql.toUtf8();
        std::vector<double> tb, tp, tw;
        const std::function<void()> ways[] = {
            [&] { tb.push_back(timed([&] { PQclear(PQexecParams(bare, text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0)); })); },
            [&] { tp.push_back(timed([&] { conn.exec(sql); })); },
            [&] {
                tw.push_back(timed([&] {
                    platform::StatementProgress progress(conn, QStringLiteral("Замер"), &window);
                    conn.exec(sql);
                }));
            },
        };
        // Each way goes first in a third of the rounds, so none pays for the others.
        for (int i = 0; i < rounds; ++i)
            for (int k = 0; k < 3; ++k)
                ways[(i + k) % 3]();
        const double b = median(tb), p = median(tp), w = median(tw);
        std::printf("%10d %12.3f %12.3f %12.3f %10.2f %10.2f\n", rows, b, p, w, p / b, w / b);
    }
    PQfinish(bare);
    return 0;
}
