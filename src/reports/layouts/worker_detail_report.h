#pragma once
#include "reports/layout.h"

namespace reports {

// The detailed report by workers: each worker's log lines by mark, kind,
// colour and stage with hours, scrap, pieces (scrap included) and money
// (good pieces only); his footer breaks the pay down into maintenance and
// average-piecework work by day and night, piecework, their total and his
// piecework price per hour. Query w_Report (sql::reports::kW_Report); title
// label QRLabel1.
Layout workerDetailReportLayout();

} // namespace reports
