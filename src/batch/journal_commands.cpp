/*
 * Implements journal, close-month and reopen-month. journal checks the --from/--to period, reads
 * up to a million change-journal entries through journal::read, and either writes them to a
 * semicolon-separated UTF-8 CSV file with a header or prints them tab-separated on standard
 * output. close-month and reopen-month pass one checked month to the closed_months layer and
 * report whether its state actually changed; neither outcome is an error.
 */
#include "batch/journal_commands.h"

#include "domain/journal/change_journal.h"
#include "domain/journal/closed_months.h"

#include <QFile>
#include <QSaveFile>

namespace batch {
namespace {

QString monthText(const Month& m)
{
    // Zero-pads the month: {2026, 3} gives "2026-03".
    return QStringLiteral("%1-%2").arg(m.year).arg(m.month, 2, 10, QLatin1Char('0'));
}

QDate requireDay(const Invocation& inv, const QString& option)
{
    // A missing option raises requireOption's error; a present but malformed or out-of-range date
    // raises an error that quotes both the text and the option.
    const QString text = requireOption(inv, option);
    const auto day = parseDay(text);
    if (!day)
        throw UsageError(QStringLiteral("Неверная дата «%1» в %2: нужна ДД.ММ.ГГГГ, например 01.12.2026.").arg(text, option));
    return *day;
}

// One CSV field: quoted when it holds a separator, a quote or a line break.
QString csvField(const QString& text)
{
    // Fields without any of these characters pass unchanged. Others are wrapped in quotes with
    // inner quotes doubled: a"b;c becomes "a""b;c".
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString entryLine(const journal::Entry& e, const QString& sep)
{
    // The field order must match kHeader. The worker field is "id name", or empty when workerId is
    // 0.
    const QStringList fields = {e.at.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
                                journal::tableCaption(e.table),
                                e.rowKey,
                                journal::operationCaption(e.operation),
                                e.workerId ? QString::number(e.workerId) + QLatin1Char(' ') + e.workerName : QString(),
                                e.oldValues,
                                e.newValues,
                                e.dbUser,
                                e.clientHost,
                                e.role,
                                e.note};
    // Quoting is applied only for the semicolon separator; tab output goes out as it is.
    if (sep == QLatin1String(";")) {
        QStringList quoted;
        for (const auto& f : fields)
            quoted << csvField(f);
        return quoted.join(sep);
    }
    return fields.join(sep);
}

const QString kHeader = QStringLiteral(
    "Когда;Таблица;Ключ;Действие;Работник;Было;Стало;Пользователь БД;Компьютер;Роль;Примечание");

int journalCommand(Context& ctx)
{
    requireOnly(ctx.inv, {QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--csv")});
    if (!ctx.inv.arguments.isEmpty())
        throw UsageError(QStringLiteral("Команде journal нужны только --from и --to (и --csv)."));
    const QDate from = requireDay(ctx.inv, QStringLiteral("--from"));
    const QDate to = requireDay(ctx.inv, QStringLiteral("--to"));
    // Equal dates are accepted and give a single day.
    if (to < from)
        throw UsageError(QStringLiteral("Дата --to раньше даты --from."));
    journal::Filter f;
    f.from = from;
    f.to = to;
    // A cap on the entries read in one call; all entries are held in memory before any output is
    // written.
    f.limit = 1000000;
    const auto entries = journal::read(ctx.conn, f);
    if (ctx.inv.hasOption(QStringLiteral("--csv"))) {
        const QString path = ctx.inv.option(QStringLiteral("--csv"));
        // QSaveFile replaces the target only on commit, so a failed write leaves any existing file
        // at the path unchanged.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            ctx.err << "piecework-batch: не удалось записать файл " << path << ": " << file.errorString() << Qt::endl;
            return Output;
        }
        // Starts with the UTF-8 byte order mark and ends every line with CRLF.
        QByteArray bytes = "\xEF\xBB\xBF" + kHeader.toUtf8() + "\r\n";
        for (const auto& e : entries)
            bytes += entryLine(e, QStringLiteral(";")).toUtf8() + "\r\n";
        file.write(bytes);
        if (!file.commit()) {
            ctx.err << "piecework-batch: не удалось записать файл " << path << ": " << file.errorString() << Qt::endl;
            return Output;
        }
        ctx.out << "Записей журнала: " << entries.size() << ", файл " << path << Qt::endl;
        return Ok;
    }
    // The header is the CSV header with tabs. The count goes to standard error, so standard output
    // holds only the table.
    ctx.out << QString(kHeader).replace(QLatin1Char(';'), QLatin1Char('\t')) << Qt::endl;
    for (const auto& e : entries)
        ctx.out << entryLine(e, QStringLiteral("\t")) << Qt::endl;
    ctx.err << "Записей журнала: " << entries.size() << Qt::endl;
    return Ok;
}

int closeMonth(Context& ctx)
{
    requireOnly(ctx.inv, {});
    const Month m = requireMonth(ctx.inv);
    // close returns whether the month changed state; a month that was already closed still exits
    // Ok.
    if (closed_months::close(ctx.conn, m.month, m.year))
        ctx.out << "Месяц " << monthText(m) << " закрыт." << Qt::endl;
    else
        ctx.out << "Месяц " << monthText(m) << " уже был закрыт." << Qt::endl;
    return Ok;
}

int reopenMonth(Context& ctx)
{
    requireOnly(ctx.inv, {QStringLiteral("--reason")});
    const Month m = requireMonth(ctx.inv);
    // Trimmed so that a reason made only of spaces is refused.
    const QString reason = requireOption(ctx.inv, QStringLiteral("--reason")).trimmed();
    if (reason.isEmpty())
        throw UsageError(QStringLiteral("Укажите причину: --reason \"…\"."));
    if (closed_months::reopen(ctx.conn, m.month, m.year, reason))
        ctx.out << "Месяц " << monthText(m) << " открыт снова." << Qt::endl;
    else
        ctx.out << "Месяц " << monthText(m) << " не был закрыт." << Qt::endl;
    return Ok;
}

} // namespace

void addJournalCommands(std::vector<Command>& list)
{
    list.push_back({QStringLiteral("journal"),
                    QStringLiteral("journal --from ДД.ММ.ГГГГ --to ДД.ММ.ГГГГ [--csv ФАЙЛ]  журнал изменений за период"),
                    journalCommand});
    list.push_back({QStringLiteral("close-month"),
                    QStringLiteral("close-month ГГГГ-ММ            закрыть месяц: его данные больше не меняются"),
                    closeMonth});
    list.push_back({QStringLiteral("reopen-month"),
                    QStringLiteral("reopen-month ГГГГ-ММ --reason \"…\"  открыть закрытый месяц снова, с причиной"),
                    reopenMonth});
}

} // namespace batch
