/*
 * Keeps the workbook being filled and turns showing it into writing an .xlsx file. It then either
 * starts the configured program on that file or, when the command names a save path, only saves
 * it. The revision remembered at the last show prevents writing again a workbook that has not
 * changed since.
 */
#include "spreadsheet/spreadsheet_application.h"

#include "spreadsheet/xlsx_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace spreadsheet {
namespace {

// A new, unique, kept file in the temp folder: piecework-<time>-<random>.xlsx.
QString newWorkbookPath()
{
    // QTemporaryFile replaces the X's with random characters, and opening creates the file, so the
    // name cannot collide with another run's.
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(
        QStringLiteral("piecework-%1-XXXXXX.xlsx")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")))));
    // The file has to outlive this function so the started program can read it.
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    return file.fileName();
}

} // namespace

SpreadsheetApplication::SpreadsheetApplication(ProgramCommand command)
    : m_command(std::move(command))
{
}

bool SpreadsheetApplication::addWorkbook()
{
    if (!m_command.available())
        return false;
    m_active = std::make_unique<Workbook>();
    // A new workbook counts as not shown, so the next show writes it even if its revision equals
    // the one remembered for the previous workbook.
    m_activeShown = false;
    return true;
}

bool SpreadsheetApplication::openWorkbook(const QString&)
{
    return false;
}

SpreadsheetApplication::Shown SpreadsheetApplication::setVisible(bool visible)
{
    m_visible = visible;
    Shown shown;
    // Hiding, having no workbook, or showing a workbook unchanged since its last show all give
    // Nothing and write no file. For example, showing twice with no cell written in between starts
    // the program only once.
    if (!visible || !m_active || (m_activeShown && m_shownRevision == m_active->revision()))
        return shown;

    // A fixed save path is overwritten on each show; without one, each show gets a new temp file.
    shown.path = m_command.saveTo.isEmpty() ? newWorkbookPath() : m_command.saveTo;
    if (shown.path.isEmpty()) {
        shown.outcome = Shown::WriteFailed;
        shown.path = QDir::tempPath();
        shown.error = QStringLiteral("нет доступа к папке");
        return shown;
    }
    shown.error = writeXlsx(*m_active, shown.path);
    if (!shown.error.isEmpty()) {
        // The partly written file is removed so no broken workbook is left on disk.
        QFile::remove(shown.path);
        shown.outcome = Shown::WriteFailed;
        return shown;
    }
    m_lastPath = shown.path;
    m_activeShown = true;
    m_shownRevision = m_active->revision();
    if (!m_command.saveTo.isEmpty()) {
        shown.outcome = Shown::Saved;
        return shown;
    }
    // The file path goes last, after the command's own arguments.
    shown.outcome = startProgram(m_command.program, m_command.arguments + QStringList {shown.path})
        ? Shown::Started
        : Shown::StartFailed;
    return shown;
}

} // namespace spreadsheet
