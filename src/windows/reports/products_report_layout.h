#pragma once
#include "windows/reports/period_report_window.h"

// Holds the printed report by products and its query t_Report.
class ProductsReportLayout : public PeriodReportWindow {
    Q_OBJECT
public:
    explicit ProductsReportLayout(QWidget* parent = nullptr);
    db::Query& t_Report;
};
