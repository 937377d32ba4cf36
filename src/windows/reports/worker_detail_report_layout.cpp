/*
 * Builds the detailed by-worker period report window and binds w_Report to the window's query.
 */
#include "windows/reports/worker_detail_report_layout.h"

WorkerDetailReportLayout::WorkerDetailReportLayout(QWidget* parent) : PeriodReportWindow(reports::PeriodReport::WorkerDetail, "TForm20", parent), w_Report(query()) {}
