/*
 * Maps each PeriodReport to its layout, SQL statement and title, and runs a report from query to
 * Document. buildPeriodReport sets the statement, binds the period and applies the product-kind
 * filter. It then opens the query, prepares the Document while the query is open, and closes the
 * query. preparePeriodReport puts the title in place of the label named QRLabel1. For the two
 * worker reports it also supplies totals when the query returns no rows.
 */
#include "reports/layouts/period_reports.h"

#include "data/query.h"
#include "domain/statements/report_sql.h"
#include "reports/data_source.h"
#include "reports/layouts/product_detail_report.h"
#include "reports/layouts/products_report.h"
#include "reports/layouts/worker_detail_report.h"
#include "reports/layouts/workers_report.h"
#include "reports/render.h"
#include "reports/report.h"

#include <QLocale>
#include <QRegularExpression>

namespace reports {

// ProductDetail, and any value outside the enumeration, falls through to the product detail
// layout; the statement lookup below does the same.
Layout periodReportLayout(PeriodReport report)
{
    switch (report) {
    case PeriodReport::Workers:
        return workersReportLayout();
    case PeriodReport::Products:
        return productsReportLayout();
    case PeriodReport::WorkerDetail:
        return workerDetailReportLayout();
    case PeriodReport::ProductDetail:
        break;
    }
    return productDetailReportLayout();
}

const QString& periodReportStatement(PeriodReport report)
{
    switch (report) {
    case PeriodReport::Workers:
        return sql::reports::kT_Report_Workers;
    case PeriodReport::Products:
        return sql::reports::kT_Report_Products;
    case PeriodReport::WorkerDetail:
        return sql::reports::kW_Report;
    case PeriodReport::ProductDetail:
        break;
    }
    return sql::reports::kI_Report;
}

// The dates are written in the short format of the default QLocale.
QString periodReportTitle(PeriodReport report, const QDate& from, const QDate& to)
{
    QString words;
    switch (report) {
    case PeriodReport::Workers:
        words = QStringLiteral("   Отчет по рабочим за период с ");
        break;
    case PeriodReport::Products:
        words = QStringLiteral("   Отчет по продукции за период с ");
        break;
    case PeriodReport::WorkerDetail:
        words = QStringLiteral("   Детальный отчет по рабочим за период с ");
        break;
    case PeriodReport::ProductDetail:
        words = QStringLiteral("   Детальный отчет по продукции за период с ");
        break;
    }
    const QLocale loc;
    return words + loc.toString(from, QLocale::ShortFormat) + QStringLiteral(" по ") +
           loc.toString(to, QLocale::ShortFormat);
}

// An empty result means the period is usable. The end must be strictly later than the start, so a
// period whose two dates are equal is refused.
QString periodProblem(const QDate& from, const QDate& to)
{
    if (from.isValid() && to.isValid() && to > from)
        return {};
    return QStringLiteral("Дата «по» должна быть позже даты «с».");
}

// Fills every parameter named data followed by digits: odd numbers get from and even numbers get
// to. So data1 and data9 take from, while data2 and data10 take to; other parameters are left
// alone.
void bindPeriod(db::Query& q, const QDate& from, const QDate& to)
{
    static const QRegularExpression dataN(QStringLiteral("^data(\\d+)$"));
    for (const QString& name : q.paramNames()) {
        const auto m = dataN.match(name);
        if (m.hasMatch())
            q.setParam(name, m.captured(1).toInt() % 2 == 1 ? from : to);
    }
}

// Kind 1 keeps rows whose naimen equals 0, and kind 2 keeps rows where it equals 1; any other
// value turns filtering off.
void applyProductKind(db::Query& q, int productKind)
{
    if (productKind == 1 || productKind == 2) {
        q.setFilter({db::FilterTerm{QStringLiteral("naimen"), db::FilterTerm::Match::Equals,
                                    productKind == 1 ? QStringLiteral("0") : QStringLiteral("1")}});
        q.setFiltered(true);
    } else
        q.setFiltered(false);
}

Document preparePeriodReport(PeriodReport report, db::Query& q, const QString& title)
{
    return preparePeriodReport(report, q, title, periodReportLayout(report));
}

Document preparePeriodReport(PeriodReport report, db::Query& q, const QString& title, const Layout& layout)
{
    PrepareOptions options;
    options.captions.insert(QStringLiteral("QRLabel1"), title);
    const bool byWorkers = report == PeriodReport::Workers || report == PeriodReport::WorkerDetail;
    // Runs only when there is a connection. The totals statement reuses the period already bound
    // to the report's own query: it reads data9/data10 or data19/data20 and passes them as
    // data1/data2.
    if (byWorkers && q.recordCount() == 0 && q.connection()) {
        // The shop's hour-paid totals come with every row; without rows they
        // would print as nothing although the work was done.
        const QString first = report == PeriodReport::Workers ? QStringLiteral("data9") : QStringLiteral("data19");
        const QString end = report == PeriodReport::Workers ? QStringLiteral("data10") : QStringLiteral("data20");
        const db::Result r = q.connection()->exec(sql::reports::kFatigueTotals,
                                                  {{QStringLiteral("data1"), q.param(first)},
                                                   {QStringLiteral("data2"), q.param(end)}});
        // When the totals query returns no row, no values are supplied.
        if (r.rowCount() > 0) {
            options.noRowValues.insert(QStringLiteral("f_sum7_all"), fromDb(r.value(0, QStringLiteral("f_sum7_all"))));
            options.noRowValues.insert(QStringLiteral("f_sum8_all"), fromDb(r.value(0, QStringLiteral("f_sum8_all"))));
        }
    }
    return prepare(layout, QueryData(q), options);
}

Document buildPeriodReport(db::Connection& conn, PeriodReport report, const PeriodParams& params)
{
    db::Query q(&conn);
    q.setSql(periodReportStatement(report));
    bindPeriod(q, params.from, params.to);
    applyProductKind(q, params.productKind);
    // prepare reads the query while it is open; the query is closed only after the Document is
    // built.
    q.open();
    Document doc = preparePeriodReport(report, q, periodReportTitle(report, params.from, params.to));
    q.close();
    return doc;
}

bool writePeriodReportPdf(db::Connection& conn, PeriodReport report, const PeriodParams& params, const QString& path)
{
    // Returns whatever writePdf reports for the built Document.
    return writePdf(buildPeriodReport(conn, report, params), path);
}

} // namespace reports
