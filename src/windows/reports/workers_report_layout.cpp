/*
 * Builds the by-workers period report window and binds t_Report to the window's query.
 */
#include "windows/reports/workers_report_layout.h"

WorkersReportLayout::WorkersReportLayout(QWidget* parent) : PeriodReportWindow(reports::PeriodReport::Workers, "TForm16", parent), t_Report(query()) {}
