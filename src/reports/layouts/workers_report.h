#pragma once
#include "reports/layout.h"

namespace reports {

// The report by workers: per worker and nomenclature group the piecework
// lines with the group's maintenance and average-piecework money, per worker
// the piecework and all his pay, at the end the shop's totals. Query t_Report
// (sql::reports::kT_Report_Workers); title label QRLabel1.
Layout workersReportLayout();

} // namespace reports
