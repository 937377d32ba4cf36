/*
 * Checks that each named statement is accepted by the server: it translates the named parameters,
 * prepares the text, collects "name: server message" for each failure and deallocates each
 * success.
 */
#include "support/prepare_statements.h"

#include "data/sql_params.h"

namespace testing {

QStringList prepareAll(db::Connection& conn, const sql::NamedList& statements)
{
    QStringList failures;
    int n = 0;
    for (const sql::Named& s : statements) {
        const db::TranslatedSql t = db::translateParams(s.text);
        // A running counter gives every statement a distinct prepared name within the session.
        const QByteArray name = "pw_check_" + QByteArray::number(n++);
        db::PGresultPtr res(PQprepare(conn.raw(), name.constData(), t.text.toUtf8().constData(), 0, nullptr));
        if (!res || PQresultStatus(res.get()) != PGRES_COMMAND_OK)
            failures << QString::fromLatin1(s.name) + QStringLiteral(": ")
                            + QString::fromUtf8(res ? PQresultErrorMessage(res.get()) : PQerrorMessage(conn.raw())).trimmed();
        else
            db::PGresultPtr(PQexec(conn.raw(), ("DEALLOCATE " + name).constData()));
    }
    return failures;
}

} // namespace testing
