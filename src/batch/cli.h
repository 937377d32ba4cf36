#pragma once
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace batch {

// A calendar month as the commands take it: YYYY-MM.
struct Month {
    int year = 0;
    int month = 0;
    QDate first() const { return QDate(year, month, 1); }
    bool operator==(const Month&) const = default;
};

// The years the commands accept: beyond them a month or a date is a typing
// error, not work of the shop.
constexpr int kFirstYear = 2000;
constexpr int kLastYear = 2100;
inline const QString kYearsText = QStringLiteral("год должен быть от 2000 до 2100");

// "2026-12" → {2026, 12}; nothing for anything else (also months 0 and 13,
// and years outside kFirstYear..kLastYear).
std::optional<Month> parseMonth(const QString& text);
// "01.12.2026" → the day; nothing for a malformed text, a day that does not
// exist or a year outside kFirstYear..kLastYear.
std::optional<QDate> parseDay(const QString& text);

// A command line that cannot be run; the text tells the user why.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// The command line split up: the connection (as the client takes it), the
// command word, its plain arguments and its --options with their values.
struct Invocation {
    QString database;
    QString server;
    QString command;
    QStringList arguments;
    QMap<QString, QString> options; // "--pdf" → "out.pdf"
    bool help = false;

    QString option(const QString& name) const { return options.value(name); }
    bool hasOption(const QString& name) const { return options.contains(name); }
};

// Splits argv (without the program name). The database and the server come
// first unless the first word is already a command; every --option takes a
// value except --help and --check. Throws UsageError.
Invocation parseCommandLine(const QStringList& args, const QStringList& commands);

// The options a command may take; anything else is refused.
void requireOnly(const Invocation& inv, const QStringList& allowed);
// A required option's value, or UsageError naming it.
QString requireOption(const Invocation& inv, const QString& name);
// The one month argument of a month command, or UsageError.
Month requireMonth(const Invocation& inv);

} // namespace batch
