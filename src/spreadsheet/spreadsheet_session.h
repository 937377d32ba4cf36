#pragma once
#include "spreadsheet/spreadsheet_application.h"

#include <QString>
#include <memory>

namespace spreadsheet {

// The one set of operations every export fills a spreadsheet with: open a
// new workbook in the spreadsheet application, hide or show the application,
// write one cell. The session holds the application handle, empty until the
// first successful OpenSession.
//
// The exports use three sessions that differ in how long the handle lives
// and in the form of WriteCell they call:
// - SpreadsheetSession::shared(): the summary reports and the price list;
//   the handle lives for the whole run; cells are written with the short
//   WriteCell (value only) and the application is never hidden first;
// - SpreadsheetSession::shiftsTimesheet(): the timesheet by shifts; the
//   handle lives for the whole run; hidden while filling, full WriteCell;
// - a local SpreadsheetSession: the other timesheets; the handle is released
//   when the object goes; hidden while filling, full WriteCell.
// Releasing the handle leaves the shown workbook with the user.
class SpreadsheetSession {
public:
    SpreadsheetSession();
    ~SpreadsheetSession();
    SpreadsheetSession(const SpreadsheetSession&) = delete;
    SpreadsheetSession& operator=(const SpreadsheetSession&) = delete;

    static SpreadsheetSession& shared();
    static SpreadsheetSession& shiftsTimesheet();

    // Reaches the spreadsheet application and adds a new workbook (an empty
    // name) or opens the named one. 1 on success, -1 after telling the user.
    int OpenSession(const QString& fileName);
    // Hides or shows the application; showing hands it the filled workbook.
    // Always 1; nothing happens while there is no handle.
    int SetVisible(bool visible);
    // Writes the text as typed input into the cell; the value only. 1 on
    // success or for an empty text, -1 after telling the user.
    int WriteCell(int sheet, int column, int row, const QString& text);
    // The same with the options: text format "@" first, column autofit after
    // the value, and the bold font set either way.
    int WriteCell(int sheet, int column, int row, const QString& text, bool asText, bool autofit, bool bold);

    // Gives the cell the money format with the decimals of its column; a
    // value written after it keeps it. 1, or -1 after telling the user.
    int FormatMoney(int sheet, int column, int row, int decimals = 2);

    bool hasHandle() const { return m_app != nullptr; }
    // The workbook being filled; nullptr without a handle or workbook.
    const Workbook* activeWorkbook() const;
    bool applicationVisible() const;
    // The file last handed to the application; empty before any.
    QString lastWrittenPath() const;

private:
    struct Options {
        bool asText;
        bool autofit;
        bool bold;
    };
    int write(int sheet, int column, int row, const QString& text, const Options* options);

    std::unique_ptr<SpreadsheetApplication> m_app;
};

} // namespace spreadsheet
