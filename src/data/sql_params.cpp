#include "data/sql_params.h"

namespace db {

static bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
static bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Length of a dollar-quote tag ("$$" or "$tag$") starting at i, or 0.
static int dollarTagLength(const QString& sql, int i)
{
    const int n = sql.size();
    if (sql[i] != QLatin1Char('$') || (i > 0 && (isNameChar(sql[i - 1]) || sql[i - 1] == QLatin1Char('$'))))
        return 0;
    int j = i + 1;
    if (j < n && isNameStart(sql[j])) {
        while (j < n && isNameChar(sql[j]))
            ++j;
    }
    return j < n && sql[j] == QLatin1Char('$') ? j - i + 1 : 0;
}

TranslatedSql translateParams(const QString& sql)
{
    TranslatedSql out;
    const int n = sql.size();
    out.text.reserve(n + 8);
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // quoted literal or identifier; a doubled quote stays inside, and
            // in an E'...' literal a backslash escapes the next character
            const bool escapes = c == QLatin1Char('\'') && i > 0
                                 && (sql[i - 1] == QLatin1Char('E') || sql[i - 1] == QLatin1Char('e'))
                                 && (i < 2 || !isNameChar(sql[i - 2]));
            int j = i + 1;
            while (j < n) {
                if (escapes && sql[j] == QLatin1Char('\\')) {
                    j += 2;
                    continue;
                }
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            j = qMin(j, n - 1);
            out.text += sql.mid(i, j - i + 1);
            i = j + 1;
        } else if (const int tag = dollarTagLength(sql, i); tag > 0) {
            // dollar-quoted text runs to the same tag
            int j = sql.indexOf(sql.mid(i, tag), i + tag);
            j = j < 0 ? n : j + tag;
            out.text += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            int j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            out.text += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            // block comments nest
            int depth = 1;
            int j = i + 2;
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
            out.text += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char(':')) {
            if (i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
                out.text += QLatin1String("::");
                i += 2;
            } else if (i + 1 < n && isNameStart(sql[i + 1])) {
                int j = i + 1;
                while (j < n && isNameChar(sql[j]))
                    ++j;
                const QString name = sql.mid(i + 1, j - i - 1).toLower();
                int idx = out.names.indexOf(name);
                if (idx < 0) {
                    out.names << name;
                    idx = out.names.size() - 1;
                }
                out.text += QLatin1Char('$') + QString::number(idx + 1);
                i = j;
            } else {
                out.text += c;
                ++i;
            }
        } else {
            out.text += c;
            ++i;
        }
    }
    return out;
}

} // namespace db
