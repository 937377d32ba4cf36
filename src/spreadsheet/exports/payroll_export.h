#pragma once
#include "data/connection.h"
#include "domain/timesheets/payroll_timesheet.h"
#include "spreadsheet/spreadsheet_session.h"

#include <functional>
#include <vector>

namespace spreadsheet {

// Told after the header and after every line: how many sheet rows from row
// 3 on are written so far (group name rows and "ИТОГО:" rows included).
using ExportProgress = std::function<void(int rows)>;

// The general payroll timesheet as a sheet: the header, then per group a row
// with its name, its lines and an "ИТОГО:" row with the group's sums, and a
// grand "ИТОГО:" row. The session is opened on a new workbook, hidden while
// the cells are written and shown at the end; 1, or -1 when the session could
// not be opened (nothing is written then).
int exportPayroll(SpreadsheetSession& session, const QString& title, const std::vector<payroll::Line>& lines,
                  const ExportProgress& progress = {});
// The same for a month read from the database; the title names the month.
int exportPayroll(db::Connection& conn, int month, int year, SpreadsheetSession& session,
                  const ExportProgress& progress = {});

// Writes the cells only, into sheet 1 of the session's workbook.
void writePayrollSheet(SpreadsheetSession& session, const QString& title, const std::vector<payroll::Line>& lines,
                       const ExportProgress& progress = {});

// WriteCell into sheet 1 with the flags as the timesheet layouts name them:
// 'T' as text, 'A' autofit, 'B' bold, 'M' the money number format.
void writeTimesheetCell(SpreadsheetSession& session, int column, int row, const QString& text, const char* flags);

} // namespace spreadsheet
