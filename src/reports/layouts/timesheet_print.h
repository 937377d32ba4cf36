#pragma once
#include "reports/document.h"
#include "reports/layout.h"

#include <QString>

namespace db {
class Connection;
class Query;
} // namespace db

namespace reports {

// The printed monthly timesheet: one line per worker with his hours of every
// day of the month (all his timesheet lines summed) and their total, on A4
// landscape with the day heading on every page. Query H_Tabel
// (sql::reports::kH_Tabel); the month caption goes to the label QRLabel33.
Layout timesheetPrintLayout();
// Left edge of a day's column in millimetres (days 1..31).
double timesheetDayLeft(int day);

// The caption of the printed month: "Март 2021 г.".
QString timesheetMonthCaption(int month, int year);

// Prints a month from the given query (its statement is kH_Tabel): sets mnth
// and yea, opens it, prepares the pages with the month caption and closes
// the query again, also when preparing fails. The timesheet-by-shifts
// window previews the result (TimesheetPrintLayout::Print does both).
Document timesheetPrint(db::Query& hTabel, int month, int year);
// The same on a query of its own over the connection.
Document timesheetPrint(db::Connection& conn, int month, int year);
// The month's printed timesheet as a PDF file; false when the file cannot be
// written. Database errors are raised as DbError.
bool writeTimesheetPrintPdf(db::Connection& conn, int month, int year, const QString& path);

} // namespace reports
