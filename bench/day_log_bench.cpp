// Opens one day of the production log, the four shift queries, through the
// program's data layer and the log grid's model (every shown cell's text and
// alignment, as the grid paints them), and the same four statements through
// bare libpq reading every shown value, alternating in one run; prints the
// median time of each and their ratio (the goal is 1.2x at most).
//
//   day_log_bench SOCKET DBNAME [DAY=2024-03-13] [ROUNDS=41]
//
// DBNAME is a database made by scripts/load_large_shop.sh.
#include "app/startup.h"
#include "bench_support.h"
#include "data/connection.h"
#include "data/query.h"
#include "data/sql_params.h"
#include "domain/shell/roles.h"
#include "domain/statements/startup_sql.h"
#include "platform/query_model.h"
#include "windows/shell/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::median;

// The program's way: the data module's four queries, reopened for the day,
// and the grid's model asked for what it shows.
struct OurLog {
    db::Connection conn;
    std::vector<std::unique_ptr<db::Query>> queries;
    std::vector<std::unique_ptr<platform::QueryModel>> models;
    qint64 shown = 0;

    OurLog(const QString& connectionString, const QDate& day)
    {
        conn.open(connectionString);
        const QList<platform::GridColumn> columns = MainWindow::LogColumns();
        for (int n = 1; n <= 4; ++n) {
            auto q = std::make_unique<db::Query>(&conn);
            q->setSql(sql::startup::smenaStatement(n));
            q->setParam(QStringLiteral("ok"), roles::kHiddenMark);
            q->setParam(QStringLiteral("data"), day);
            auto m = std::make_unique<platform::QueryModel>();
            m->setColumns(columns);
            m->setQuery(q.get());
            queries.push_back(std::move(q));
            models.push_back(std::move(m));
        }
    }
    int open()
    {
        int rows = 0;
        for (auto& q : queries)
            q->close();
        for (size_t n = 0; n < queries.size(); ++n) {
            queries[n]->open();
            platform::QueryModel& m = *models[n];
            const int rc = m.rowCount(), cc = m.columnCount();
            for (int r = 0; r < rc; ++r)
                for (int c = 0; c < cc; ++c) {
                    const QModelIndex i = m.index(r, c);
                    shown += m.data(i, Qt::DisplayRole).toString().size();
                    shown += m.data(i, Qt::TextAlignmentRole).toInt();
                }
            rows += rc;
        }
        return rows;
    }
};

// Bare libpq: the same statements and values, every shown field read.
struct BareLog {
    PGconn* conn = nullptr;
    std::vector<QByteArray> statements;
    QByteArray day;
    QByteArray mark;
    QStringList fields;
    qint64 shown = 0;

    BareLog(const QString& connectionString, const QDate& d)
    {
        conn = PQconnectdb(db::Connection::libpqConninfo(connectionString).toUtf8().constData());
        PQclear(PQexec(conn, "SET datestyle = 'ISO, DMY'"));
        for (int n = 1; n <= 4; ++n) {
            const db::TranslatedSql t = db::translateParams(sql::startup::smenaStatement(n));
            // $1 is data, $2 is ok in every shift statement
            statements.push_back(t.text.toUtf8());
        }
        day = d.toString(Qt::ISODate).toLatin1();
        mark = roles::kHiddenMark.toLatin1();
        for (const platform::GridColumn& c : MainWindow::LogColumns())
            fields << c.field;
    }
    ~BareLog() { PQfinish(conn); }
    int open()
    {
        int rows = 0;
        const char* values[2] = {day.constData(), mark.constData()};
        for (const QByteArray& s : statements) {
            PGresult* r = PQexecParams(conn, s.constData(), 2, nullptr, values, nullptr, nullptr, 0);
            if (PQresultStatus(r) != PGRES_TUPLES_OK) {
                std::fprintf(stderr, "%s", PQresultErrorMessage(r));
                std::exit(1);
            }
            std::vector<int> cols;
            for (const QString& f : fields)
                cols.push_back(PQfnumber(r, f.toUtf8().constData()));
            const int n = PQntuples(r);
            for (int row = 0; row < n; ++row)
                for (int c : cols)
                    shown += PQgetlength(r, row, c) + (PQgetisnull(r, row, c) ? 0 : *PQgetvalue(r, row, c) != 0);
            rows += n;
            PQclear(r);
        }
        return rows;
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SOCKET DBNAME [DAY=2024-03-13] [ROUNDS=41]\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    installRussianInterface();
    const QString socket = QString::fromLocal8Bit(argv[1]);
    const QString dbname = QString::fromLocal8Bit(argv[2]);
    const QDate day = argc > 3 ? QDate::fromString(QString::fromLatin1(argv[3]), Qt::ISODate) : QDate(2024, 3, 13);
    const int rounds = argc > 4 ? std::max(3, atoi(argv[4])) : 41;
    const QString cs = db::Connection::composeConnectionString(dbname, socket);

    OurLog ours(cs, day);
    BareLog bare(cs, day);
    int rowsOurs = 0, rowsBare = 0;
    for (int i = 0; i < 3; ++i) { // warm the server's caches and plans
        rowsOurs = ours.open();
        rowsBare = bare.open();
    }
    if (rowsOurs != rowsBare || rowsOurs == 0) {
        std::fprintf(stderr, "row counts differ or are empty: %d vs %d\n", rowsOurs, rowsBare);
        return 1;
    }
    std::vector<double> tOurs, tBare;
    QElapsedTimer t;
    for (int i = 0; i < rounds; ++i) {
        t.start();
        ours.open();
        tOurs.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        bare.open();
        tBare.push_back(t.nsecsElapsed() / 1e6);
    }
    const double mo = median(tOurs), mb = median(tBare);
    std::printf("day %s: %d positions in the four shifts (", qPrintable(day.toString(Qt::ISODate)), rowsOurs);
    for (int n = 0; n < 4; ++n)
        std::printf(n ? ", %d" : "%d", ours.queries[n]->recordCount());
    std::printf("), %d rounds\n", rounds);
    std::printf("data layer + grid model: %.2f ms (median)\n", mo);
    std::printf("bare libpq:              %.2f ms (median)\n", mb);
    std::printf("ratio: %.2fx (goal <= 1.2x)\n", mo / mb);
    return 0;
}
