/*
 * Report holder for the detailed report by products; i_Report refers to the base window's query.
 */
#include "windows/reports/product_detail_report_layout.h"

ProductDetailReportLayout::ProductDetailReportLayout(QWidget* parent) : PeriodReportWindow(reports::PeriodReport::ProductDetail, "TForm21", parent), i_Report(query()) {}
