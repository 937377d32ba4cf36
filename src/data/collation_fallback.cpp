/*
 * Lets statements ordered by the Russian ICU collation run on a server that lacks it.
 * checkCollation asks the server whether the collation exists, is visible and fits the database
 * encoding, and records the answer in m_russianCollation. serverSql then passes statements through
 * unchanged or strips their COLLATE clauses with withoutCollation. The first time the collation is
 * found missing a warning is logged, and m_collationNoticeGiven keeps it from repeating on later
 * checks.
 */
#include "data/collation_fallback.h"

#include "data/sql_scan.h"

#include <QRegularExpression>

namespace db {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

} // namespace

QString withoutCollation(const QString& sql, const QString& collation)
{
    // A statement that never mentions the collation name cannot hold the clause, so it is returned
    // untouched.
    if (!sql.contains(collation, Qt::CaseInsensitive))
        return sql;
    const QRegularExpression clause(
        QStringLiteral("collate\\s+(?:\"?pg_catalog\"?\\s*\\.\\s*)?\"%1\"").arg(QRegularExpression::escape(collation)),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        // A clause is tried only where a "c" starts a word, so an identifier ending in "collate"
        // is never cut.
        if ((c == QLatin1Char('c') || c == QLatin1Char('C')) && (i == 0 || !isNameChar(sql[i - 1]))) {
            const QRegularExpressionMatch m =
                clause.match(sql, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (m.hasMatch()) {
                // Blanks already copied before the clause are dropped too, so a name followed by a
                // COLLATE clause comes out as just the name.
                while (!out.isEmpty() && out.back().isSpace())
                    out.chop(1);
                i = m.capturedEnd();
                continue;
            }
        }
        // Text that skipNonCode steps over is copied whole, so a clause inside a string literal or
        // comment stays as written.
        const qsizetype past = skipNonCode(sql, i);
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
        // An empty result counts as found, as does a true answer.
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
