/*
 * Resolves the spreadsheet program identifier to a runnable command and starts programs through a
 * replaceable starter. Two function-local statics hold process-wide state: the starter, and the
 * sink path set by saveWorkbooksTo. resolveProgram checks the sink path first, then the
 * environment variable, then a fixed list of candidate programs.
 */
#include "spreadsheet/spreadsheet_program.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace spreadsheet {
namespace {

QString findProgram(const QString& name)
{
    // A name containing a slash is a path and is taken only when it is an executable file; a bare
    // name is looked up on the search path.
    if (name.contains(QLatin1Char('/'))) {
        const QFileInfo info(name);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(name);
}

bool startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

Starter& currentStarter()
{
    // As a function-local static it is set up on first use, independent of the order in which
    // globals are initialised.
    static Starter starter = startDetached;
    return starter;
}

QString& sinkPath()
{
    static QString path;
    return path;
}

} // namespace

void saveWorkbooksTo(const QString& path)
{
    sinkPath() = path;
}

bool ProgramCommand::available() const
{
    // A sink command has no program, so only its save path decides availability.
    if (!saveTo.isEmpty())
        return true;
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable();
}

std::optional<ProgramCommand> resolveProgram(const QString& progId)
{
    if (progId.compare(QLatin1String(spreadsheetProgId), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // The sink wins over everything else, so batch runs start nothing even when a program is
    // configured.
    if (!sinkPath().isEmpty())
        return ProgramCommand {QString(), {}, sinkPath()};

    const QString configured = qEnvironmentVariable("SPREADSHEET_APP").trimmed();
    if (!configured.isEmpty()) {
        // Splitting honours quotes, so a quoted path with spaces stays one part; the first part is
        // the program and the rest are its arguments.
        QStringList parts = QProcess::splitCommand(configured);
        // An unusable setting gives nothing instead of falling back to the candidate list.
        if (parts.isEmpty())
            return std::nullopt;
        const QString program = findProgram(parts.takeFirst());
        if (program.isEmpty())
            return std::nullopt;
        return ProgramCommand {program, parts, QString()};
    }

    const struct {
        const char* name;
        QStringList arguments;
    } candidates[] = {
        {"localc", {}},
        {"libreoffice", {QStringLiteral("--calc")}},
        {"soffice", {QStringLiteral("--calc")}},
        {"xdg-open", {}},
    };
    // Candidates are tried in order, and the first one found wins together with its own arguments.
    for (const auto& c : candidates) {
        const QString program = findProgram(QLatin1String(c.name));
        if (!program.isEmpty())
            return ProgramCommand {program, c.arguments, QString()};
    }
    return std::nullopt;
}

Starter installStarter(Starter starter)
{
    // The previous starter is handed back so a test can restore it.
    Starter previous = std::move(currentStarter());
    currentStarter() = starter ? std::move(starter) : Starter(startDetached);
    return previous;
}

bool startProgram(const QString& program, const QStringList& arguments)
{
    return currentStarter()(program, arguments);
}

} // namespace spreadsheet
