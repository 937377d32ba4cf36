/*
 * skipNonCode looks at the character at i and hands off to one helper per kind of non-code text:
 * quoted text, block comment or dollar quote. It handles line comments inline.
 */
#include "data/sql_scan.h"

namespace db {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

qsizetype pastQuoted(const QString& sql, qsizetype i)
{
    const qsizetype n = sql.size();
    const QChar quote = sql[i];
    // Backslash escapes apply only to a single quote right after an E that does not end a longer
    // name. So in somee'x' the quote starts a plain literal.
    const bool escapes = quote == QLatin1Char('\'') && i > 0 && sql[i - 1].toLower() == QLatin1Char('e')
                         && (i < 2 || !isNameChar(sql[i - 2]));
    qsizetype j = i + 1;
    while (j < n) {
        if (escapes && sql[j] == QLatin1Char('\\')) {
            j += 2;
            continue;
        }
        if (sql[j] == quote) {
            if (j + 1 < n && sql[j + 1] == quote) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return n;
}

qsizetype pastBlockComment(const QString& sql, qsizetype i)
{
    const qsizetype n = sql.size();
    int depth = 1;
    qsizetype j = i + 2;
    while (j < n && depth > 0) {
        if (sql[j] == QLatin1Char('/') && j + 1 < n && sql[j + 1] == QLatin1Char('*')) {
            ++depth;
            j += 2;
        } else if (sql[j] == QLatin1Char('*') && j + 1 < n && sql[j + 1] == QLatin1Char('/')) {
            --depth;
            j += 2;
        } else {
            ++j;
        }
    }
    return j;
}

// A tag starts with a letter or "_" (a "$1" is a positional parameter), and
// a "$" inside a name ("a$b$") starts none.
qsizetype pastDollarQuoted(const QString& sql, qsizetype i)
{
    const qsizetype n = sql.size();
    if (i > 0 && isNameChar(sql[i - 1]))
        return i;
    qsizetype j = i + 1;
    while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
        ++j;
    // "$$" gives an empty tag. "$1" fails for lack of a closing "$", and "$1$" fails because the
    // tag begins with a digit, so both stay code.
    if (j >= n || sql[j] != QLatin1Char('$') || (j > i + 1 && sql[i + 1].isDigit()))
        return i;
    const QString tag = sql.mid(i, j - i + 1);
    const qsizetype end = sql.indexOf(tag, j + 1);
    return end < 0 ? n : end + tag.size();
}

} // namespace

qsizetype skipNonCode(const QString& sql, qsizetype i)
{
    const qsizetype n = sql.size();
    const QChar c = sql[i];
    const QChar next = i + 1 < n ? sql[i + 1] : QChar();
    if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
        return pastQuoted(sql, i);
    if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
        const qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
        // Ends at the newline itself, so the caller copies the comment and then reads the newline
        // as code.
        return j < 0 ? n : j;
    }
    if (c == QLatin1Char('/') && next == QLatin1Char('*'))
        return pastBlockComment(sql, i);
    if (c == QLatin1Char('$'))
        return pastDollarQuoted(sql, i);
    return i;
}

} // namespace db
