#pragma once
#include "windows/reports/period_report_window.h"

// Holds the printed report by workers and its query t_Report.
class WorkersReportLayout : public PeriodReportWindow {
    Q_OBJECT
public:
    explicit WorkersReportLayout(QWidget* parent = nullptr);
    db::Query& t_Report;
};
