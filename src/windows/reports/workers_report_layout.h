#pragma once
#include "windows/reports/period_report_window.h"

// Holds the printed report by workers and its query t_Report.
class TForm16 : public PeriodReportWindow {
    Q_OBJECT
public:
    explicit TForm16(QWidget* parent = nullptr);
    db::Query& t_Report;
};
