#pragma once
#include "reports/layout.h"

namespace reports {

// The report by products: per nomenclature group the good pieces and boxes
// of each operation kind, stage and colour, with group and grand totals.
// Query t_Report (sql::reports::kT_Report_Products); title label QRLabel1.
Layout productsReportLayout();

} // namespace reports
