#pragma once
#include "windows/reports/period_report_window.h"

// Holds the printed detailed report by products and its query i_Report.
class ProductDetailReportLayout : public PeriodReportWindow {
    Q_OBJECT
public:
    explicit ProductDetailReportLayout(QWidget* parent = nullptr);
    db::Query& i_Report;
};
