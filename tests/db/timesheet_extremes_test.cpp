// Rows at the largest values their columns hold — hours another client or an
// older program wrote, beyond what this one accepts — do not stop a month:
// the rebuilds, the reconciliation, every timesheet statement and the exports
// still run.
#include "batch/reconciliation.h"
#include "domain/hourly/average_price.h"
#include "domain/statements/grouped_timesheet_sql.h"
#include "domain/statements/timesheet_sql.h"
#include "domain/timesheets/month_rebuild.h"
#include "domain/timesheets/timesheet_export.h"
#include "reports/layouts/timesheet_print.h"
#include "support/shop_rows.h"
#include "support/test_main.h"

#include <climits>

namespace {

const int kMonth = 3;
const int kYear = 2024;

// Takes the cells and forgets them: the statements behind them are the point.
class CountingSink : public timesheets::SheetSink {
public:
    int cells = 0;
    int OpenSession(const QString&) override { return 1; }
    int SetVisible(bool) override { return 1; }
    int WriteCell(int, int, int, const QString&, bool, bool, bool) override
    {
        ++cells;
        return 1;
    }
};

// Every parameter name the month statements use, for March 2024.
db::Params monthParams()
{
    const QDate first(kYear, kMonth, 1);
    const QDate next = first.addMonths(1);
    db::Params p{{"mnth", kMonth}, {"yea", kYear}, {"i_month", kMonth}, {"i_year", kYear},
                 {"date1", first}, {"date2", next}, {"data", first.addDays(13)}};
    for (int i = 1; i <= 8; ++i)
        p.insert(QStringLiteral("d_date%1").arg(i), i % 2 ? next : first);
    for (int i = 1; i <= 4; ++i)
        p.insert(QStringLiteral("data%1").arg(i), i % 2 ? first : next);
    return p;
}

} // namespace

class TimesheetExtremesTest : public QObject {
    Q_OBJECT
private slots:
    void monthWithTheLargestHours()
    {
        testing::TestDb db(testing::TestDb::Kind::Demo);
        const int worker = testing::workerId(db, "Иванов А.П.");
        const auto op = testing::shopOperation(db, "Рама РМ-1200", "ПОКРАСКА ПОРОШКОВАЯ");
        const QDate day(kYear, kMonth, 14);
        // on two days, two positions and three work records each at the columns' largest hours
        const QString group = db.scalar("select id from cmn_classifier.item where id_level = 2 order by id limit 1");
        for (const QDate& d : {day, day.addDays(1)}) {
            for (int i = 0; i < 2; ++i)
                testing::addPosition(db, worker, op, d, 1, 2.5, INT_MAX, 0, INT_MAX, i);
            for (int i = 0; i < 3; ++i)
                db.exec("insert into accounts_dep.fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, cnt, price, "
                        "i_holiday, i_night) values (:g, 7778, :w, :d, 3, 2024, 2147483647, 180, 0, 0)",
                        {{"g", group}, {"w", worker}, {"d", d}});
        }

        QVERIFY(timesheets::rebuildPieceworkMonth(db.conn(), kMonth, kYear) > 0);
        QVERIFY(timesheets::rebuildHourlyMonth(db.conn(), kMonth, kYear).lines > 0);
        // the day's cells hold the most a cell can, not a wrapped number
        QCOMPARE(db.scalar("select string_agg(d14::text || '/' || d15::text, ',' order by smena) from accounts_dep.h_tabel "
                           "where w_id = :w and month = 3 and year = 2024",
                           {{"w", worker}}),
                 QString("2147483647/2147483647,2147483647/2147483647"));
        QVERIFY(batch::reconcileMonth(db.conn(), kMonth, kYear).empty());
        hourly::recomputeAveragePrices(db.conn(), kMonth, kYear);

        // every statement the timesheet windows read a month with
        const db::Params p = monthParams();
        int read = 0;
        for (const auto* list : {&sql::timesheets::all(), &sql::grouped::all()})
            for (const auto& [name, text] : *list) {
                if (!text.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive))
                    continue;
                try {
                    db.exec(text, p);
                    ++read;
                } catch (const db::DbError& e) {
                    QFAIL(qPrintable(QString::fromLatin1(name) + ": " + e.message()));
                }
            }
        QVERIFY(read > 10);

        // and the exports and the print built on them
        CountingSink sink;
        QCOMPARE(timesheets::exportShiftsTimesheet(db.conn(), sink, kMonth, kYear), 1);
        for (auto mode : {timesheets::Mode::Piecework, timesheets::Mode::Maintenance,
                          timesheets::Mode::AveragePiecework, timesheets::Mode::General})
            QCOMPARE(timesheets::exportModeTimesheet(db.conn(), sink, mode, kMonth, kYear), 1);
        QVERIFY(sink.cells > 0);
        QVERIFY(reports::timesheetPrint(db.conn(), kMonth, kYear).pageCount() > 0);
    }
};

PW_TEST_MAIN(TimesheetExtremesTest)
#include "timesheet_extremes_test.moc"
