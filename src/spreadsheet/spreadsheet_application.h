#pragma once
#include "spreadsheet/spreadsheet_program.h"
#include "spreadsheet/workbook.h"

#include <memory>

namespace spreadsheet {

// The spreadsheet application as a session holds it: the program that shows
// workbooks, whether it is visible, and the workbook being filled. While
// hidden it only collects cells; showing it hands the workbook to the
// program as a new .xlsx file, which then belongs to the user.
class SpreadsheetApplication {
public:
    explicit SpreadsheetApplication(ProgramCommand command);

    const ProgramCommand& command() const { return m_command; }

    // Adds a new workbook, which becomes the active one (the previous one was
    // handed to the user or abandoned). False when the program has gone.
    bool addWorkbook();
    // A workbook file cannot be loaded into memory for filling: always false.
    bool openWorkbook(const QString& path);
    Workbook* activeWorkbook() { return m_active.get(); }
    const Workbook* activeWorkbook() const { return m_active.get(); }

    struct Shown {
        enum Outcome { Nothing, Started, Saved, WriteFailed, StartFailed };
        Outcome outcome = Nothing;
        QString path;  // the file written (also when the program failed to start)
        QString error; // why writing failed
    };
    // Showing writes the active workbook to a new file in the temp folder and
    // starts the program on it, unless that workbook was shown unchanged
    // already. Hiding only hides.
    Shown setVisible(bool visible);
    bool visible() const { return m_visible; }

    // The file last handed to the program; empty before any.
    const QString& lastWrittenPath() const { return m_lastPath; }

private:
    ProgramCommand m_command;
    std::unique_ptr<Workbook> m_active;
    bool m_visible = false;
    bool m_activeShown = false;
    unsigned long long m_shownRevision = 0;
    QString m_lastPath;
};

} // namespace spreadsheet
