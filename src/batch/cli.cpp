/*
 * Parses the batch program's command line: an optional leading database and server, then options,
 * one command and its positional arguments. Month and day texts are checked against the kFirstYear
 * to kLastYear range. Every problem is thrown as UsageError with a Russian message.
 * parseCommandLine runs first, and the require helpers then check the resulting Invocation per
 * command.
 */
#include "batch/cli.h"

#include <QRegularExpression>

namespace batch {

// Accepts exactly four digits, a dash and two digits, after trimming. "2026-12" gives {2026, 12},
// while "2026-1" and "2026-13" give nullopt.
std::optional<Month> parseMonth(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int year = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12)
        return std::nullopt;
    return Month {year, month};
}

// Day and month may have one or two digits. "31.02.2026" passes the pattern, but QDate finds it
// invalid, so it yields nullopt.
std::optional<QDate> parseDay(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate day(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!day.isValid() || day.year() < kFirstYear || day.year() > kLastYear)
        return std::nullopt;
    return day;
}

Invocation parseCommandLine(const QStringList& args, const QStringList& commands)
{
    // Options that take no value.
    static const QStringList kFlags = {QStringLiteral("--check")};
    Invocation inv;
    int i = 0;
    auto isOption = [](const QString& a) { return a.startsWith(QLatin1String("--")); };
    // A first argument that is neither a command nor an option is the database, and the next must
    // then be a plain server name. In "db srv report", the database is db, the server is srv and
    // the command is report.
    if (!args.isEmpty() && !commands.contains(args.first()) && !isOption(args.first())) {
        if (args.size() < 2 || commands.contains(args.at(1)) || isOption(args.at(1)))
            throw UsageError(QStringLiteral("После имени базы данных нужен сервер: piecework-batch БАЗА СЕРВЕР КОМАНДА …"));
        inv.database = args.at(0);
        inv.server = args.at(1);
        i = 2;
    }
    for (; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            inv.help = true;
        } else if (kFlags.contains(a)) {
            inv.options.insert(a, QString());
        } else if (isOption(a)) {
            // A value may not begin with "--", so "--from --to" fails on --from.
            if (i + 1 >= args.size() || isOption(args.at(i + 1)))
                throw UsageError(QStringLiteral("У параметра %1 нет значения.").arg(a));
            inv.options.insert(a, args.at(++i));
        } else if (inv.command.isEmpty()) {
            inv.command = a;
        } else {
            inv.arguments << a;
        }
    }
    // Help skips the command checks, so "--help" alone is valid.
    if (inv.help)
        return inv;
    if (inv.command.isEmpty())
        throw UsageError(QStringLiteral("Не указана команда (список команд: piecework-batch --help)."));
    if (!commands.contains(inv.command))
        throw UsageError(QStringLiteral("Неизвестная команда «%1» (список команд: piecework-batch --help).").arg(inv.command));
    return inv;
}

// Rejects any option the command does not list, flags included.
void requireOnly(const Invocation& inv, const QStringList& allowed)
{
    for (auto it = inv.options.begin(); it != inv.options.end(); ++it)
        if (!allowed.contains(it.key()))
            throw UsageError(QStringLiteral("Команда %1 не знает параметра %2.").arg(inv.command, it.key()));
}

// An empty value counts as missing, so a flag such as --check never satisfies this.
QString requireOption(const Invocation& inv, const QString& name)
{
    const QString value = inv.option(name);
    if (value.isEmpty())
        throw UsageError(QStringLiteral("Команде %1 нужен параметр %2.").arg(inv.command, name));
    return value;
}

Month requireMonth(const Invocation& inv)
{
    // Exactly one positional argument is required, and it is parsed as the month.
    if (inv.arguments.size() != 1)
        throw UsageError(QStringLiteral("Команде %1 нужен месяц в виде ГГГГ-ММ, например 2026-12.").arg(inv.command));
    const auto month = parseMonth(inv.arguments.first());
    if (!month)
        throw UsageError(QStringLiteral("Неверный месяц «%1»: нужен ГГГГ-ММ, например 2026-12; %2.")
                             .arg(inv.arguments.first(), kYearsText));
    return *month;
}

} // namespace batch
