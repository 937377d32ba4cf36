#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace spreadsheet {

// The program that shows a workbook: run as program + arguments + the file.
struct ProgramCommand {
    QString program; // absolute path
    QStringList arguments;
    // Set for runs without a desktop: the shown workbook is saved to this
    // file and no program is started.
    QString saveTo;

    bool operator==(const ProgramCommand&) const = default;
    // False once the program has gone from the disk.
    bool available() const;
};

// The program identifier every export asks for.
inline constexpr const char* spreadsheetProgId = "Excel.Application";

// Resolves a program identifier to the program on this machine. For the
// spreadsheet identifier: the command in SPREADSHEET_APP when that is set
// (a program name or path, optionally with arguments; nothing when it names
// no runnable program), else LibreOffice Calc, else the desktop's opener
// (xdg-open). Nothing for any other identifier or when none is found.
std::optional<ProgramCommand> resolveProgram(const QString& progId);

// For runs without a desktop (the batch commands): from now on the spreadsheet
// identifier resolves to a sink that saves every shown workbook to path and
// starts nothing. An empty path restores the usual resolution.
void saveWorkbooksTo(const QString& path);

// Starts a program detached from this one; true when it started.
using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;
// Replaces how programs are started (tests record instead); an empty
// starter restores the real one. Returns the previous starter.
Starter installStarter(Starter starter);
bool startProgram(const QString& program, const QStringList& arguments);

} // namespace spreadsheet
