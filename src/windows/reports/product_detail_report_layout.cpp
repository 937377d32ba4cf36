#include "windows/reports/product_detail_report_layout.h"

TForm21::TForm21(QWidget* parent) : PeriodReportWindow(reports::PeriodReport::ProductDetail, "TForm21", parent), i_Report(query()) {}
