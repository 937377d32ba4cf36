#include "windows/reports/workers_report_layout.h"

TForm16::TForm16(QWidget* parent) : PeriodReportWindow(reports::PeriodReport::Workers, "TForm16", parent), t_Report(query()) {}
