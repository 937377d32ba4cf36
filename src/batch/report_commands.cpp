/*
 * Registers two batch commands that write printed layouts to PDF: a period report chosen by one
 * argument, and the month's printed timesheet. Each handler first refuses unknown options through
 * requireOnly and checks its arguments, throwing UsageError with a hint on bad input. It then
 * resolves the --pdf path to an absolute one, prints a progress line to the error stream and hands
 * the connection to the layout writer. The helper `written` turns the writer's success flag into
 * an exit code and prints the path on success, so standard output carries only the names of files
 * produced.
 */
#include "batch/report_commands.h"

#include "reports/layouts/period_reports.h"
#include "reports/layouts/timesheet_print.h"

#include <QFileInfo>

namespace batch {

QDate requireDay(const Invocation& inv, const QString& name)
{
    const QString text = requireOption(inv, name);
    const auto day = parseDay(text);
    // parseDay gives an empty optional for text it cannot read; the error quotes both the option
    // name and the text given.
    if (!day)
        throw UsageError(QStringLiteral("Неверная дата %1 «%2»: нужна ДД.ММ.ГГГГ, например 01.12.2026; %3.")
                             .arg(name, text, kYearsText));
    return *day;
}

int requireProductKind(const Invocation& inv)
{
    const QString kind = inv.option(QStringLiteral("--kind"));
    // An absent --kind reads as an empty string and, like "all", gives 0; the match is
    // case-sensitive, so "Finished" is refused.
    if (kind.isEmpty() || kind == QLatin1String("all"))
        return 0;
    if (kind == QLatin1String("finished"))
        return 1;
    if (kind == QLatin1String("blanks"))
        return 2;
    throw UsageError(QStringLiteral("Неверный вид продукции «%1»: all, finished или blanks.").arg(kind));
}

namespace {

int written(Context& ctx, bool ok, const QString& path)
{
    if (!ok) {
        ctx.err << "piecework-batch: не удалось записать " << path << Qt::endl;
        // Output is the exit code for a failed write, and the message names the path that could
        // not be written.
        return Output;
    }
    ctx.out << path << Qt::endl;
    return Ok;
}

int report(Context& ctx)
{
    requireOnly(ctx.inv, {QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--kind"), QStringLiteral("--pdf")});
    // Exactly one positional argument selects the report; none or two are refused before any date
    // is parsed.
    if (ctx.inv.arguments.size() != 1)
        throw UsageError(QStringLiteral("Команде report нужен один вид отчёта: workers, products, workers-detail или products-detail."));
    const QString which = ctx.inv.arguments.first();
    reports::PeriodReport kind;
    if (which == QLatin1String("workers"))
        kind = reports::PeriodReport::Workers;
    else if (which == QLatin1String("products"))
        kind = reports::PeriodReport::Products;
    else if (which == QLatin1String("workers-detail"))
        kind = reports::PeriodReport::WorkerDetail;
    else if (which == QLatin1String("products-detail"))
        kind = reports::PeriodReport::ProductDetail;
    else
        throw UsageError(QStringLiteral("Неизвестный отчёт «%1»: workers, products, workers-detail или products-detail.").arg(which));
    reports::PeriodParams params;
    params.from = requireDay(ctx.inv, QStringLiteral("--from"));
    params.to = requireDay(ctx.inv, QStringLiteral("--to"));
    params.productKind = requireProductKind(ctx.inv);
    // The absolute path is what `written` prints, so the line names the file whatever the working
    // directory.
    const QString path = QFileInfo(requireOption(ctx.inv, QStringLiteral("--pdf"))).absoluteFilePath();
    ctx.err << "Отчёт " << which << " за период " << params.from.toString(QStringLiteral("dd.MM.yyyy")) << " – "
            << params.to.toString(QStringLiteral("dd.MM.yyyy")) << "…" << Qt::endl;
    return written(ctx, reports::writePeriodReportPdf(ctx.conn, kind, params, path), path);
}

int timesheetPrint(Context& ctx)
{
    requireOnly(ctx.inv, {QStringLiteral("--pdf")});
    const Month m = requireMonth(ctx.inv);
    const QString path = QFileInfo(requireOption(ctx.inv, QStringLiteral("--pdf"))).absoluteFilePath();
    ctx.err << "Печатный табель за " << m.year << '-' << QString::number(m.month).rightJustified(2, QLatin1Char('0'))
            << "…" << Qt::endl;
    return written(ctx, reports::writeTimesheetPrintPdf(ctx.conn, m.month, m.year, path), path);
}

} // namespace

void addReportCommands(std::vector<Command>& list)
{
    list.push_back({QStringLiteral("report"),
                    QStringLiteral("report workers|products|workers-detail|products-detail --from ДД.ММ.ГГГГ "
                                   "--to ДД.ММ.ГГГГ [--kind all|finished|blanks] --pdf ФАЙЛ\n"
                                   "                                 отчёт за период в PDF"),
                    report});
    list.push_back({QStringLiteral("timesheet-print"),
                    QStringLiteral("timesheet-print ГГГГ-ММ --pdf ФАЙЛ   печатный табель месяца в PDF"),
                    timesheetPrint});
}

} // namespace batch
