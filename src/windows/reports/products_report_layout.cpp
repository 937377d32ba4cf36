/*
 * Report holder for the report by products; t_Report refers to the base window's query.
 */
#include "windows/reports/products_report_layout.h"

ProductsReportLayout::ProductsReportLayout(QWidget* parent) : PeriodReportWindow(reports::PeriodReport::Products, "TForm17", parent), t_Report(query()) {}
