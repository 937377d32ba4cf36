#pragma once
#include "data/connection.h"

#include <QChar>

namespace spreadsheet {

class SpreadsheetSession;

// The price list as a sheet: mark, operation, price and stage, one priced
// operation a row under a header row. The price list window and the batch
// command both fill the sheet through here. False when the session could not
// be opened (it has told the user); otherwise the workbook is shown.
bool exportPriceList(db::Connection& conn, SpreadsheetSession& session, QChar decimalPoint);

} // namespace spreadsheet
