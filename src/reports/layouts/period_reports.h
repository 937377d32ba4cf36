#pragma once
#include "reports/document.h"
#include "reports/layout.h"

#include <QDate>
#include <QString>

namespace db {
class Connection;
class Query;
} // namespace db

namespace reports {

// The four reports over a period of the production log.
enum class PeriodReport { Workers, Products, WorkerDetail, ProductDetail };

// A period (first day included, end excluded) and the product kind: 0 all,
// 1 finished products (naimen 0), 2 blanks (naimen 1).
struct PeriodParams {
    QDate from;
    QDate to;
    int productKind = 0;
};

Layout periodReportLayout(PeriodReport report);
const QString& periodReportStatement(PeriodReport report);
// "   Отчет по рабочим за период с 01.01.2024 по 01.02.2024": three blanks,
// the report's words, the dates in the user's short date format.
QString periodReportTitle(PeriodReport report, const QDate& from, const QDate& to);

// Why a period can hold no day at all (its end, excluded, is not after its
// first day), in words for the user; empty for a period that can.
QString periodProblem(const QDate& from, const QDate& to);

// Every odd parameter (data1, data3, ...) of the query gets the first day,
// every even one the end of the period.
void bindPeriod(db::Query& q, const QDate& from, const QDate& to);
// The product kind as the query's client-side filter ("naimen=0", "naimen=1",
// or none).
void applyProductKind(db::Query& q, int productKind);

// Prepares the pages from the query as it stands (open, with its period and
// filter) under the given title. When it shows no rows, the shop's
// maintenance and average-piecework totals of the reports by workers are
// read by a statement of their own, so a period without piecework still
// prints them.
Document preparePeriodReport(PeriodReport report, db::Query& openQuery, const QString& title);
// The same with a layout of the caller's (a window's copy of it).
Document preparePeriodReport(PeriodReport report, db::Query& openQuery, const QString& title, const Layout& layout);

// The whole report on a query of its own: bind, filter, open, prepare, close.
Document buildPeriodReport(db::Connection& conn, PeriodReport report, const PeriodParams& params);
// The report as a PDF file; false when the file cannot be written. Database
// errors are raised as DbError, layout faults as ReportError.
bool writePeriodReportPdf(db::Connection& conn, PeriodReport report, const PeriodParams& params,
                          const QString& path);

} // namespace reports
