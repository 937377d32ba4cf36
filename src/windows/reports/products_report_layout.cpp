#include "windows/reports/products_report_layout.h"

TForm17::TForm17(QWidget* parent) : PeriodReportWindow(reports::PeriodReport::Products, "TForm17", parent), t_Report(query()) {}
