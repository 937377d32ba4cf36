#include "windows/reports/worker_detail_report_layout.h"

TForm20::TForm20(QWidget* parent) : PeriodReportWindow(reports::PeriodReport::WorkerDetail, "TForm20", parent), w_Report(query()) {}
