#include "batch/exports.h"

#include "spreadsheet/exports/price_list_export.h"
#include "spreadsheet/spreadsheet_program.h"
#include "spreadsheet/spreadsheet_session.h"

#include <QFileInfo>
#include <QLocale>

namespace batch {
namespace {

// Runs fill with a session whose shown workbook is saved to the --xlsx file.
int toXlsx(Context& ctx, const std::function<bool(spreadsheet::SpreadsheetSession&)>& fill)
{
    const QString path = QFileInfo(requireOption(ctx.inv, QStringLiteral("--xlsx"))).absoluteFilePath();
    spreadsheet::saveWorkbooksTo(path);
    struct Restore {
        ~Restore() { spreadsheet::saveWorkbooksTo(QString()); }
    } restore;
    spreadsheet::SpreadsheetSession session;
    if (!fill(session) || session.lastWrittenPath() != path) {
        ctx.err << "piecework-batch: книга не записана в " << path << Qt::endl;
        return Output;
    }
    ctx.out << path << Qt::endl;
    return Ok;
}

int exportCommand(Context& ctx)
{
    if (ctx.inv.arguments.isEmpty())
        throw UsageError(QStringLiteral("Команде export нужен вид выгрузки (piecework-batch --help)."));
    const QString kind = ctx.inv.arguments.first();
    if (kind == QLatin1String("prices")) {
        requireOnly(ctx.inv, {QStringLiteral("--xlsx")});
        if (ctx.inv.arguments.size() != 1)
            throw UsageError(QStringLiteral("export prices не принимает аргументов."));
        return toXlsx(ctx, [&](spreadsheet::SpreadsheetSession& s) {
            return spreadsheet::exportPriceList(ctx.conn, s, QLocale().decimalPoint().at(0));
        });
    }
    throw UsageError(QStringLiteral("Неизвестный вид выгрузки «%1».").arg(kind));
}

} // namespace

void addExportCommands(std::vector<Command>& list)
{
    list.push_back({QStringLiteral("export"),
                    QStringLiteral("export prices --xlsx ФАЙЛ        прейскурант, как его выгружает окно цен"),
                    exportCommand});
}

} // namespace batch
