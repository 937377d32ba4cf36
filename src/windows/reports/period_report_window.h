#pragma once
#include "data/query.h"
#include "reports/layouts/period_reports.h"

#include <QDialog>

// A window that holds one report over a period: its query on the shared
// connection, its layout and the title label. It is never shown itself;
// the reports window fills the query and the title and previews the pages.
class PeriodReportWindow : public QDialog {
    Q_OBJECT
public:
    PeriodReportWindow(reports::PeriodReport kind, const char* objectName, QWidget* parent);

    reports::PeriodReport kind() const { return m_kind; }
    db::Query& query() { return m_query; }
    // The report's layout.
    reports::Layout QuickRep1;
    // The caption of the title label, replaced before every printing.
    QString QRLabel1 = QStringLiteral("QRLabel1");

    // The pages of the report from the query as it stands (open, filtered).
    reports::Document Prepare();

private:
    reports::PeriodReport m_kind;
    db::Query m_query;
};
