#pragma once
#include "reports/layout.h"

namespace reports {

// The detailed report by products: per nomenclature group each mark's
// operation kinds, colours and stages with scrap, boxes, pieces (scrap
// included) and money (good pieces only). Query i_Report
// (sql::reports::kI_Report); title label QRLabel1.
Layout productDetailReportLayout();

} // namespace reports
