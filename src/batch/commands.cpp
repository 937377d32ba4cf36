/*
 * Runs the batch program: it builds the command table from the month, report, export, upgrade and
 * journal groups, splits the command line, opens the database and calls the chosen command's run
 * function with a Context. runBatch turns each outcome into one of the Exit statuses: usage errors
 * give 2; connection, schema-version and unexpected failures give 3; a database error about a
 * closed month gives 5. While it runs, message boxes raised by shared code go to standard error
 * through a presenter installed for the call and put back afterwards.
 */
#include "batch/commands.h"

#include "batch/exports.h"
#include "batch/journal_commands.h"
#include "batch/month_commands.h"
#include "batch/report_commands.h"
#include "batch/upgrade_command.h"
#include "core/messages.h"
#include "data/db_error.h"
#include "domain/schema/migrations.h"
#include "data/error_text.h"
#include "domain/journal/change_journal.h"
#include "domain/journal/closed_months.h"

namespace batch {
namespace {

// Message boxes of the shared code (the spreadsheet session's, say) become
// lines on standard error; questions are answered "no".
class StderrPresenter : public msg::Presenter {
public:
    explicit StderrPresenter(QTextStream& err) : m_err(err) {}
    // Prints the title and text as one line. Only a box that offers just Ok gets Ok back; any box
    // that offers a choice gets No, so no question raised during a batch run goes ahead on its
    // own.
    int show(const msg::Box& box) override
    {
        m_err << box.title << ": " << box.text << Qt::endl;
        return box.buttons == msg::Buttons::Ok ? msg::Ok : msg::No;
    }

private:
    QTextStream& m_err;
};

// A database failure as the windows word it, the server's own text after it.
void printDbError(QTextStream& err, const QString& lead, const db::DbError& e)
{
    // Continuation lines of the details are indented by two spaces so they read as part of the
    // same error: details "a\nb" print as "  a" and "  b".
    const db::ErrorText t = db::describeError(e);
    err << "piecework-batch: " << lead << t.text.trimmed() << Qt::endl;
    if (!t.details.isEmpty())
        err << "  " << t.details.trimmed().replace(QLatin1Char('\n'), QStringLiteral("\n  ")) << Qt::endl;
}

} // namespace

const std::vector<Command>& commands()
{
    // Built once, on the first call, from the five groups in this order, which is also the order
    // of the help listing; the returned reference stays valid for the life of the program.
    static const std::vector<Command> all = [] {
        std::vector<Command> list;
        addMonthCommands(list);
        addReportCommands(list);
        addExportCommands(list);
        addUpgradeCommand(list);
        addJournalCommands(list);
        return list;
    }();
    return all;
}

QStringList commandNames()
{
    QStringList names;
    for (const auto& c : commands())
        names << c.name;
    return names;
}

QString helpText()
{
    QString text = QStringLiteral(
        "piecework-batch — работа конца месяца без окон.\n"
        "\n"
        "Вызов:  piecework-batch [БАЗА СЕРВЕР] КОМАНДА [АРГУМЕНТЫ]\n"
        "БАЗА и СЕРВЕР — как у клиента piecework (без них — его база и сервер по умолчанию);\n"
        "СЕРВЕР — имя узла, адрес или папка сокета PostgreSQL.\n"
        "\n"
        "Команды:\n");
    // Each synopsis gets the two-space indent only before its first line, so multi-line synopses
    // carry their own indentation on later lines.
    for (const auto& c : commands())
        text += QStringLiteral("  ") + c.synopsis + QLatin1Char('\n');
    text += QStringLiteral(
        "\n"
        "Месяц — ГГГГ-ММ (2026-12), дата — ДД.ММ.ГГГГ (01.12.2026).\n"
        "Коды выхода: 0 — готово; 1 — check нашёл расхождения, upgrade-db остановлен данными;\n"
        "2 — ошибка в командной строке;\n"
        "3 — ошибка базы данных, нет связи с сервером или другая ошибка при выполнении;\n"
        "4 — не удалось записать файл; 5 — месяц закрыт, ничего не записано.\n");
    return text;
}

int runBatch(const QStringList& args, QTextStream& out, QTextStream& err)
{
    StderrPresenter presenter(err);
    // Restore's destructor puts the previous presenter back on every return and on any exception
    // that leaves this function.
    msg::Presenter* previous = msg::install(&presenter);
    struct Restore {
        msg::Presenter* p;
        ~Restore() { msg::install(p); }
    } restore {previous};

    Invocation inv;
    try {
        inv = parseCommandLine(args, commandNames());
    } catch (const UsageError& e) {
        err << "piecework-batch: " << e.text() << Qt::endl;
        return Usage;
    }
    // Help is answered before any connection is tried, so it works without a reachable server.
    if (inv.help) {
        out << helpText();
        out.flush();
        return Ok;
    }
    const Command* command = nullptr;
    for (const auto& c : commands())
        if (c.name == inv.command)
            command = &c;

    db::Connection conn;
    try {
        // Any failure to connect, whether a database error or another exception, ends with
        // Database before a command runs.
        conn.open(db::Connection::composeConnectionString(inv.database, inv.server));
    } catch (const db::DbError& e) {
        err << "piecework-batch: нет связи с базой данных: " << e.message().trimmed() << Qt::endl;
        return Database;
    } catch (const std::exception& e) {
        err << "piecework-batch: нет связи с базой данных: " << e.what() << Qt::endl;
        return Database;
    }
    Context ctx {conn, inv, out, err};
    try {
        // Marks the session with the batch role before the version check and before any command
        // work.
        journal::setSessionRole(conn, journal::kRoleBatch);
        // Every other command works on the database this build was made for.
        if (command->name != QLatin1String("upgrade-db")) {
            const int version = schema::databaseVersion(conn);
            if (version < schema::requiredVersion()) {
                err << "piecework-batch: "
                    << schema::upgradeNeededText(
                           schema::requiredVersion(), version,
                           inv.server.isEmpty() ? db::Connection::kDefaultDatabase : inv.database,
                           inv.server.isEmpty() ? db::Connection::kDefaultServer : inv.server)
                    << Qt::endl;
                return Database;
            }
            if (version > schema::requiredVersion()) {
                err << "piecework-batch: база данных версии " << version << " новее этой программы (она знает до "
                    << schema::requiredVersion() << "); обновите программу." << Qt::endl;
                return Database;
            }
        }
        // The command's own return value becomes the exit status. Output is flushed first because
        // the stream may still hold buffered text.
        const int rc = command->run(ctx);
        out.flush();
        return rc;
    } catch (const UsageError& e) {
        err << "piecework-batch: " << e.text() << Qt::endl;
        return Usage;
    } catch (const db::DbError& e) {
        // A write refused because the month is closed gets its own status 5 and no "database
        // error" lead, so scripts can tell it apart from other database failures.
        if (closed_months::isClosedMonthError(e)) {
            printDbError(err, QString(), e);
            return MonthClosed;
        }
        printDbError(err, QStringLiteral("ошибка базы данных: "), e);
        return Database;
    } catch (const std::exception& e) {
        // Anything else (out of memory, a bug) still ends with a status the
        // caller's script knows, never in std::terminate.
        err << "piecework-batch: ошибка: " << e.what() << Qt::endl;
        return Database;
    } catch (...) {
        err << "piecework-batch: непредвиденная ошибка" << Qt::endl;
        return Database;
    }
}

} // namespace batch
