/*
 * Implements the month commands rebuild-shifts, rebuild-hourly, average-price and check. Each
 * takes exactly one YYYY-MM argument and no options. Progress and wait notices go to standard
 * error and results to standard output, so a script can capture the results alone. The rebuilds
 * and the price calculation call the timesheets and hourly layers and exit Ok when those return;
 * check compares the month through reconcileMonth and exits Differences (1) when any cell
 * disagrees.
 */
#include "batch/month_commands.h"

#include "batch/reconciliation.h"
#include "domain/hourly/average_price.h"
#include "domain/timesheets/month_rebuild.h"

#include <QElapsedTimer>

namespace batch {
namespace {

QString monthText(const Month& m)
{
    return QStringLiteral("%1-%2").arg(m.year).arg(m.month, 2, 10, QLatin1Char('0'));
}

// Another client rebuilding the month is waited for, and the wait is said.
timesheets::WaitNotice waitNotice(Context& ctx)
{
    // Printed each time the rebuild reports that it is waiting for another client: the text
    // followed by an ellipsis.
    return [&ctx](const QString& text) { ctx.err << text << QStringLiteral("…") << Qt::endl; };
}

int rebuildShifts(Context& ctx)
{
    requireOnly(ctx.inv, {});
    const Month m = requireMonth(ctx.inv);
    ctx.err << "Перестроение табеля по сменам за " << monthText(m) << "…" << Qt::endl;
    const int lines = timesheets::rebuildPieceworkMonth(ctx.conn, m.month, m.year, waitNotice(ctx));
    ctx.out << "Табель по сменам за " << monthText(m) << " перестроен: строк " << lines << Qt::endl;
    return Ok;
}

int rebuildHourly(Context& ctx)
{
    requireOnly(ctx.inv, {});
    const Month m = requireMonth(ctx.inv);
    ctx.err << "Перестроение табеля хоз. работ и среднесдельной за " << monthText(m) << "…" << Qt::endl;
    const auto r = timesheets::rebuildHourlyMonth(ctx.conn, m.month, m.year, waitNotice(ctx));
    ctx.out << "Табель хоз. работ и среднесдельной за " << monthText(m) << " перестроен: строк " << r.lines << Qt::endl;
    // The two counts are printed only when nonzero; leftOut counts records that were not placed in
    // the timesheet.
    if (r.withoutGroupOrNight > 0)
        ctx.out << "Записей без номенклатурной группы или признака ночи: " << r.withoutGroupOrNight << Qt::endl;
    if (r.leftOut > 0)
        ctx.out << "Записей без работника или вида работы (в табель не попали): " << r.leftOut << Qt::endl;
    return Ok;
}

int averagePrice(Context& ctx)
{
    requireOnly(ctx.inv, {});
    const Month m = requireMonth(ctx.inv);
    ctx.err << "Расчёт среднесдельной цены за " << monthText(m) << "…" << Qt::endl;
    const int priced = hourly::recomputeAveragePrices(ctx.conn, m.month, m.year);
    ctx.out << "Среднесдельная цена за " << monthText(m) << " расчитана: записей " << priced << Qt::endl;
    return Ok;
}

QString cellText(const QVariant& v)
{
    // A null cell becomes "-", so a missing cell is told apart from a stored 0.
    return v.isNull() ? QStringLiteral("-") : QString::number(v.toLongLong());
}

int check(Context& ctx)
{
    requireOnly(ctx.inv, {});
    const Month m = requireMonth(ctx.inv);
    ctx.err << "Сверка табеля за " << monthText(m) << " с журналом выработки и записями работ…" << Qt::endl;
    const auto diffs = reconcileMonth(ctx.conn, m.month, m.year);
    if (diffs.empty()) {
        ctx.out << "Табель за " << monthText(m) << " совпадает с журналом выработки и записями работ." << Qt::endl;
        return Ok;
    }
    // Tab-separated table whose worker column joins id and name, for example "17 Name".
    ctx.out << "Работник\tСтрока\tДень\tВ табеле\tДолжно быть" << Qt::endl;
    for (const auto& d : diffs)
        ctx.out << d.workerId << ' ' << d.workerName << '\t' << d.lineKind << '\t' << d.day << '\t'
                << cellText(d.stored) << '\t' << cellText(d.expected) << Qt::endl;
    ctx.out << "Расхождений: " << diffs.size() << Qt::endl;
    // Differences found give exit 1 rather than an error status.
    return Differences;
}

} // namespace

void addMonthCommands(std::vector<Command>& list)
{
    list.push_back({QStringLiteral("rebuild-shifts"),
                    QStringLiteral("rebuild-shifts ГГГГ-ММ         перестроить табель по сменам из журнала выработки"),
                    rebuildShifts});
    list.push_back({QStringLiteral("rebuild-hourly"),
                    QStringLiteral("rebuild-hourly ГГГГ-ММ         перестроить строки хоз. работ и среднесдельной"),
                    rebuildHourly});
    list.push_back({QStringLiteral("average-price"),
                    QStringLiteral("average-price ГГГГ-ММ          расчитать среднесдельную цену месяца"),
                    averagePrice});
    list.push_back({QStringLiteral("check"),
                    QStringLiteral("check ГГГГ-ММ                  сверить табель с журналом и записями работ "
                                   "(код 1 — есть расхождения)"),
                    check});
}

} // namespace batch
