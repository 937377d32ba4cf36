#pragma once
#include "windows/reports/period_report_window.h"

// Holds the printed detailed report by workers and its query w_Report.
class WorkerDetailReportLayout : public PeriodReportWindow {
    Q_OBJECT
public:
    explicit WorkerDetailReportLayout(QWidget* parent = nullptr);
    db::Query& w_Report;
};
