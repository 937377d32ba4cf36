/*
 * Rewrites ":name" parameters into libpq's positional "$n" form in one left-to-right pass.
 * Whatever skipNonCode reports as a literal or comment is copied untouched.
 */
#include "data/sql_params.h"

#include "data/sql_scan.h"

namespace db {

static bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
static bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

TranslatedSql translateParams(const QString& sql)
{
    TranslatedSql out;
    const qsizetype n = sql.size();
    out.text.reserve(n + 8);
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (const qsizetype past = skipNonCode(sql, i); past > i) {
            // literals, quoted identifiers and comments are copied as they are
            out.text += QStringView(sql).mid(i, past - i);
            i = past;
        } else if (c == QLatin1Char(':')) {
            // A doubled colon is a cast and is copied whole, so in "x::int" the type name is never
            // taken for a parameter.
            if (i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
                out.text += QLatin1String("::");
                i += 2;
            } else if (i + 1 < n && isNameStart(sql[i + 1])) {
                qsizetype j = i + 1;
                while (j < n && isNameChar(sql[j]))
                    ++j;
                const QString name = sql.mid(i + 1, j - i - 1).toLower();
                // Repeated names share their first number: "a = :Id or b = :id" becomes "a = $1 or
                // b = $1", with names ["id"].
                qsizetype idx = out.names.indexOf(name);
                if (idx < 0) {
                    out.names << name;
                    idx = out.names.size() - 1;
                }
                out.text += QLatin1Char('$') + QString::number(idx + 1);
                i = j;
            } else {
                // A colon not followed by a letter or underscore, as in ":1", stays as text.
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
