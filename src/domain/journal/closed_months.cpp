/*
 * Asks the database whether a month is closed, closes and reopens months, and lists the closed
 * ones. Each call sends one statement with month and year parameters built by monthParams.
 * refuseIfClosed raises MonthClosed, which carries the same SQLSTATE the database uses, so
 * isClosedMonthError recognises both the client's refusal and the database's.
 */
#include "domain/journal/closed_months.h"

#include "domain/statements/journal_sql.h"

namespace closed_months {

namespace {
db::Params monthParams(int month, int year)
{
    return {{QStringLiteral("mnth"), month}, {QStringLiteral("yea"), year}};
}
} // namespace

QString closedText(int month, int year)
{
    // Pads the month to two digits.
    return QStringLiteral("Месяц %1.%2 закрыт. Изменения не записаны.").arg(month, 2, 10, QLatin1Char('0')).arg(year);
}

bool isClosedMonthError(const db::DbError& e)
{
    // Compares only the SQLSTATE; the message is not checked.
    return e.sqlState() == kClosedState;
}

bool isClosed(db::Connection& conn, int month, int year)
{
    return conn.exec(sql::journal::kIsClosed, monthParams(month, year)).value(0, QStringLiteral("closed")).toBool();
}

void refuseIfClosed(db::Connection& conn, int month, int year)
{
    // The exception leaves the caller's transaction uncommitted.
    if (isClosed(conn, month, year))
        throw MonthClosed(month, year);
}

bool close(db::Connection& conn, int month, int year)
{
    return conn.exec(sql::journal::kClose, monthParams(month, year)).value(0, QStringLiteral("done")).toBool();
}

bool reopen(db::Connection& conn, int month, int year, const QString& reason)
{
    db::Params p = monthParams(month, year);
    // The reason is trimmed, so a reason of only spaces is sent blank.
    p.insert(QStringLiteral("reason"), reason.trimmed());
    return conn.exec(sql::journal::kReopen, p).value(0, QStringLiteral("done")).toBool();
}

std::vector<ClosedMonth> list(db::Connection& conn)
{
    const db::Result r = conn.exec(sql::journal::kClosedMonths);
    std::vector<ClosedMonth> out;
    for (int i = 0; i < r.rowCount(); ++i)
        out.push_back({r.value(i, QStringLiteral("year")).toInt(), r.value(i, QStringLiteral("month")).toInt(),
                       r.value(i, QStringLiteral("closed_at")).toDateTime(),
                       r.value(i, QStringLiteral("closed_by")).toString()});
    return out;
}

} // namespace closed_months
