/*
 * Implements the export command. The first argument picks a spreadsheet kind, options give the
 * file and the period, and each kind calls an export routine with a spreadsheet session. toXlsx
 * wraps every kind: for the length of the call it points the spreadsheet layer's saving at the
 * absolute --xlsx path, runs the fill, and counts the export as written only when the routine
 * reports success and the session's last written path is that file. Month kinds go through
 * monthExport, which strips the kind word so the month is checked like any month command. Progress
 * goes to standard error and the saved path to standard output.
 */
#include "batch/exports.h"
#include "core/reserved_ids.h"

#include "domain/timesheets/timesheet_export.h"
#include "spreadsheet/exports/group_timesheet_export.h"
#include "spreadsheet/exports/payroll_export.h"
#include "spreadsheet/exports/price_list_export.h"
#include "spreadsheet/exports/summary_export.h"
#include "batch/report_commands.h"
#include "spreadsheet/spreadsheet_program.h"
#include "spreadsheet/spreadsheet_session.h"

#include <QFileInfo>
#include <QLocale>

namespace batch {
namespace {

// Runs fill with a session whose shown workbook is saved to the --xlsx file.
int toXlsx(Context& ctx, const std::function<bool(spreadsheet::SpreadsheetSession&)>& fill)
{
    // Made absolute so the comparison with the session's last written path below does not depend
    // on how the path was typed.
    const QString path = QFileInfo(requireOption(ctx.inv, QStringLiteral("--xlsx"))).absoluteFilePath();
    spreadsheet::saveWorkbooksTo(path);
    struct Restore {
        // Resets the save target to an empty path on every exit, including an exception thrown
        // from fill.
        ~Restore() { spreadsheet::saveWorkbooksTo(QString()); }
    } restore;
    spreadsheet::SpreadsheetSession session;
    // Both checks are needed. A routine may report success without the workbook landing at this
    // path, and that is treated as an Output failure (exit 4), not as success.
    if (!fill(session) || session.lastWrittenPath() != path) {
        ctx.err << "piecework-batch: книга не записана в " << path << Qt::endl;
        return Output;
    }
    ctx.out << path << Qt::endl;
    return Ok;
}

// Rows written, on standard error now and then.
timesheets::Progress progressTo(Context& ctx)
{
    // Captures ctx by reference, so the returned callback must not outlive the command's Context.
    // It prints every 200th row and the last one: with a total of 450 it prints at 200, 400 and
    // 450.
    return [&ctx](int written, int total) {
        if (written == total || written % 200 == 0)
            ctx.err << "  строк " << written << " из " << total << Qt::endl;
    };
}

int monthExport(Context& ctx, const QString& kind)
{
    requireOnly(ctx.inv, {QStringLiteral("--xlsx")});
    // A copy with the kind word removed, so requireMonth sees the month as the only argument:
    // "shifts 2026-12" becomes "2026-12".
    Invocation monthOnly = ctx.inv;
    monthOnly.arguments.removeFirst();
    const Month m = requireMonth(monthOnly);
    ctx.err << "Выгрузка " << kind << " за " << m.year << '-' << QString::number(m.month).rightJustified(2, QLatin1Char('0'))
            << "…" << Qt::endl;
    return toXlsx(ctx, [&](spreadsheet::SpreadsheetSession& s) {
        // The payroll and group exports report only a running count, so this callback prints every
        // 200th row without a total.
        const auto rows = [&ctx](int written) {
            if (written % 200 == 0)
                ctx.err << "  строк " << written << Qt::endl;
        };
        // These routines signal success by returning 1; any other value makes toXlsx report that
        // the workbook was not written.
        if (kind == QLatin1String("payroll"))
            return spreadsheet::exportPayroll(ctx.conn, m.month, m.year, s, rows) == 1;
        if (kind == QLatin1String("groups-maintenance") || kind == QLatin1String("groups-average"))
            return spreadsheet::exportGroupTimesheet(ctx.conn, kind == QLatin1String("groups-maintenance") ? reserved::kMaintenance : reserved::kAveragePiecework,
                                                     m.month, m.year, s, rows)
                == 1;
        timesheets::SessionSink<spreadsheet::SpreadsheetSession> sink(s);
        if (kind == QLatin1String("shifts"))
            return timesheets::exportShiftsTimesheet(ctx.conn, sink, m.month, m.year, progressTo(ctx)) == 1;
        // The chain falls through to General, which is reached here only by "general" because
        // exportCommand forwards only the listed kinds.
        const timesheets::Mode mode = kind == QLatin1String("piecework")     ? timesheets::Mode::Piecework
                                      : kind == QLatin1String("maintenance") ? timesheets::Mode::Maintenance
                                      : kind == QLatin1String("average")     ? timesheets::Mode::AveragePiecework
                                                                             : timesheets::Mode::General;
        return timesheets::exportModeTimesheet(ctx.conn, sink, mode, m.month, m.year, progressTo(ctx)) == 1;
    });
}

int exportCommand(Context& ctx)
{
    // No arguments at all is a usage error, raised before any option is checked.
    if (ctx.inv.arguments.isEmpty())
        throw UsageError(QStringLiteral("Команде export нужен вид выгрузки (piecework-batch --help)."));
    const QString kind = ctx.inv.arguments.first();
    if (kind == QLatin1String("prices")) {
        requireOnly(ctx.inv, {QStringLiteral("--xlsx")});
        if (ctx.inv.arguments.size() != 1)
            throw UsageError(QStringLiteral("export prices не принимает аргументов."));
        return toXlsx(ctx, [&](spreadsheet::SpreadsheetSession& s) {
            // The decimal separator is the first character of the default locale's decimal point.
            return spreadsheet::exportPriceList(ctx.conn, s, QLocale().decimalPoint().at(0));
        });
    }
    if (kind == QLatin1String("summary")) {
        // The period comes only from options, so the kind word must be the only plain argument.
        requireOnly(ctx.inv, {QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--kind"), QStringLiteral("--xlsx")});
        if (ctx.inv.arguments.size() != 1)
            throw UsageError(QStringLiteral("export summary берёт период параметрами --from и --to."));
        const QDate from = requireDay(ctx.inv, QStringLiteral("--from"));
        const QDate to = requireDay(ctx.inv, QStringLiteral("--to"));
        const int productKind = requireProductKind(ctx.inv);
        ctx.err << "Выгрузка итогов по продукции…" << Qt::endl;
        return toXlsx(ctx, [&](spreadsheet::SpreadsheetSession& s) {
            return spreadsheet::exportSummary(ctx.conn, from, to, productKind, s, QLocale().decimalPoint().at(0),
                                              progressTo(ctx));
        });
    }
    // Only these kinds take a month; any other word falls through to the unknown-kind error below.
    if (QStringList {"shifts", "piecework", "maintenance", "average", "general", "payroll", "groups-maintenance",
                     "groups-average"}
            .contains(kind))
        return monthExport(ctx, kind);
    throw UsageError(QStringLiteral("Неизвестный вид выгрузки «%1».").arg(kind));
}

} // namespace

void addExportCommands(std::vector<Command>& list)
{
    // The continuation lines carry their own leading spaces because helpText indents only the
    // first line of each synopsis.
    list.push_back({QStringLiteral("export"),
                    QStringLiteral("export summary --from ДД.ММ.ГГГГ --to ДД.ММ.ГГГГ [--kind all|finished|blanks] --xlsx ФАЙЛ\n"
                                   "                                 итоги по продукции, как их выгружает окно отчётов\n"
                                   "  export prices --xlsx ФАЙЛ        прейскурант, как его выгружает окно цен\n"
                                   "  export shifts ГГГГ-ММ --xlsx ФАЙЛ табель по сменам\n"
                                   "  export piecework|maintenance|average|general ГГГГ-ММ --xlsx ФАЙЛ\n"
                                   "                                 табели сделки, хоз. работ, ср. сдельной, общий\n"
                                   "  export payroll ГГГГ-ММ --xlsx ФАЙЛ  общий табель ЗП\n"
                                   "  export groups-maintenance|groups-average ГГГГ-ММ --xlsx ФАЙЛ\n"
                                   "                                 табели по ном. гр. хоз. работ и ср. сдельной"),
                    exportCommand});
}

} // namespace batch
