#pragma once
#include "data/query.h"

#include <QDate>
#include <functional>

namespace spreadsheet {

class SpreadsheetSession;

// Told before the first row (written 0) and after each row.
using SummaryProgress = std::function<void(int written, int total)>;

// Binds the period (first day included, end excluded) and the product kind
// (0 all, 1 finished products, 2 blanks) to a query holding the summary
// statement, and opens it.
void openSummary(db::Query& rows, const QDate& from, const QDate& to, int productKind);

// The product totals of an open summary query as a sheet: name, operation
// with its colour, product kind, boxes and pieces under a header row. The
// reports window and the batch command both fill the sheet through here.
// False when the session could not be opened (it has told the user);
// otherwise the workbook is shown.
bool exportSummary(db::Query& rows, SpreadsheetSession& session, QChar decimalPoint,
                   const SummaryProgress& progress = {});
// The same on a query of its own.
bool exportSummary(db::Connection& conn, const QDate& from, const QDate& to, int productKind,
                   SpreadsheetSession& session, QChar decimalPoint, const SummaryProgress& progress = {});

} // namespace spreadsheet
