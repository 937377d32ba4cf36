#pragma once
#include "windows/reports/period_report_window.h"

// Holds the printed report by products and its query t_Report.
class TForm17 : public PeriodReportWindow {
    Q_OBJECT
public:
    explicit TForm17(QWidget* parent = nullptr);
    db::Query& t_Report;
};
