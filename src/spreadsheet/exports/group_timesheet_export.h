#pragma once
#include "data/connection.h"
#include "domain/timesheets/group_timesheet.h"
#include "spreadsheet/exports/payroll_export.h"
#include "spreadsheet/spreadsheet_session.h"

#include <vector>

namespace spreadsheet {

// The timesheet by nomenclature groups of one mode (7777 or 7778) as a
// sheet: the header with the day numbers, then per group a row with its
// name, its lines (hours of each day, hours, pay and pay per hour of the
// month) and an "ИТОГО:" row with the group's pay, and a grand "ИТОГО:" row.
// Opened, hidden, filled and shown as exportPayroll does; 1, or -1 when the
// session could not be opened.
int exportGroupTimesheet(SpreadsheetSession& session, int kind, const QString& title,
                         const std::vector<grouptimesheet::Line>& lines, const ExportProgress& progress = {});
// The same for a mode and month read from the database.
int exportGroupTimesheet(db::Connection& conn, int kind, int month, int year, SpreadsheetSession& session,
                         const ExportProgress& progress = {});

// Writes the cells only, into sheet 1 of the session's workbook.
void writeGroupTimesheetSheet(SpreadsheetSession& session, int kind, const QString& title,
                              const std::vector<grouptimesheet::Line>& lines, const ExportProgress& progress = {});

} // namespace spreadsheet
