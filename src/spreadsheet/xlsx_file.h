#pragma once
#include <QString>

namespace spreadsheet {

class Workbook;

// Writes an in-memory workbook as an .xlsx file: values, the text format,
// bold and the autofit widths. Returns an empty text on success, otherwise
// what went wrong.
QString writeXlsx(const Workbook& book, const QString& path);

} // namespace spreadsheet
