/*
 * Builds a report holder from its kind: the layout and the SQL come from the reports module, and
 * the query is bound to the shared connection. Prepare hands the query, title and layout to
 * preparePeriodReport.
 */
#include "windows/reports/period_report_window.h"

#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"

PeriodReportWindow::PeriodReportWindow(reports::PeriodReport kind, const char* objectName, QWidget* parent)
    : QDialog(parent), QuickRep1(reports::periodReportLayout(kind)), m_kind(kind)
{
    setObjectName(QString::fromLatin1(objectName));
    // Without shared queries the query has no connection, and running the report then raises an
    // error.
    if (app().sharedQueries)
        m_query.setConnection(&app().sharedQueries->ADO_DB);
    m_query.setSql(reports::periodReportStatement(kind));
}

reports::Document PeriodReportWindow::Prepare()
{
    return reports::preparePeriodReport(m_kind, m_query, QRLabel1, QuickRep1);
}
