#include "data/collation_fallback.h"

#include <QRegularExpression>

namespace db {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Index just past the quoted text, comment or dollar-quoted text starting at
// i, or i when none starts there. Quoted identifiers are skipped too: the
// clause itself is matched before this is asked.
int skipNonCode(const QString& sql, int i)
{
    const int n = sql.size();
    const QChar c = sql[i];
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        const bool escapes = c == QLatin1Char('\'') && i > 0 && sql[i - 1].toLower() == QLatin1Char('e')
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
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
        const int j = sql.indexOf(QLatin1Char('\n'), i);
        return j < 0 ? n : j;
    }
    if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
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
        return j;
    }
    if (c == QLatin1Char('$') && (i == 0 || !isNameChar(sql[i - 1]))) {
        int j = i + 1;
        while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
            ++j;
        if (j < n && sql[j] == QLatin1Char('$') && !(j > i + 1 && sql[i + 1].isDigit())) {
            const QString tag = sql.mid(i, j - i + 1);
            const int end = sql.indexOf(tag, j + 1);
            return end < 0 ? n : end + int(tag.size());
        }
    }
    return i;
}

} // namespace

QString withoutCollation(const QString& sql, const QString& collation)
{
    if (!sql.contains(collation, Qt::CaseInsensitive))
        return sql;
    const QRegularExpression clause(
        QStringLiteral("collate\\s+(?:\"?pg_catalog\"?\\s*\\.\\s*)?\"%1\"").arg(QRegularExpression::escape(collation)),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    out.reserve(sql.size());
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if ((c == QLatin1Char('c') || c == QLatin1Char('C')) && (i == 0 || !isNameChar(sql[i - 1]))) {
            const QRegularExpressionMatch m =
                clause.match(sql, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (m.hasMatch()) {
                while (!out.isEmpty() && out.back().isSpace())
                    out.chop(1);
                i = m.capturedEnd();
                continue;
            }
        }
        const int past = skipNonCode(sql, i);
        if (past > i) {
            out += QStringView(sql).mid(i, past - i);
            i = past;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QString collationFallbackNotice(const QString& collation)
{
    return QStringLiteral("На сервере нет сопоставления «%1»: списки упорядочены по сопоставлению базы данных "
                          "по умолчанию.")
        .arg(collation);
}

} // namespace db

// The connection's side of the fallback.
#include "data/connection.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCollation, "piecework.db")

namespace db {

void Connection::checkCollation()
{
    // A collation can be named when it is visible on the search path and made
    // for the database's encoding (or for any).
    bool found = true;
    try {
        const Result r = exec(QStringLiteral(
            "select exists (select 1 from pg_catalog.pg_collation c where c.collname = :name "
            "and pg_catalog.pg_collation_is_visible(c.oid) "
            "and c.collencoding in (-1, pg_catalog.pg_char_to_encoding(pg_catalog.getdatabaseencoding())))"),
            {{QStringLiteral("name"), kRussianCollation}});
        found = r.rowCount() == 0 || r.value(0, 0).toBool();
    } catch (const DbError&) {
        // A server that cannot answer this cannot be judged; the statements
        // keep their clause and the server says what it lacks.
        found = true;
    }
    m_russianCollation = found;
    if (!found && !m_collationNoticeGiven) {
        m_collationNoticeGiven = true;
        qCWarning(lcCollation).noquote() << collationFallbackNotice();
    }
}

QString Connection::serverSql(const QString& sql) const
{
    return m_russianCollation ? sql : withoutCollation(sql);
}

} // namespace db
