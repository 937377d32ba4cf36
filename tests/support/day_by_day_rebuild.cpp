/*
 * Rebuilds a month's timesheet rows day by day over a raw libpq connection. Each rebuild first
 * deletes the month's rows. It then runs the day-hours statement for every calendar day, with the
 * ISO date as its single parameter. For each result row it counts the matching timesheet row and
 * updates it or inserts a new one. monthLines flattens the month's h_tabel rows into ordered
 * pipe-joined strings so that two rebuilds can be compared as text. Any statement that fails
 * throws std::runtime_error.
 */
#include "support/day_by_day_rebuild.h"

#include "domain/statements/timesheet_sql.h"

#include <QDate>
#include <memory>
#include <stdexcept>

namespace reference {
namespace {

using ResultPtr = std::unique_ptr<PGresult, decltype(&PQclear)>;

// A null param runs the text as is; otherwise the text runs with one text parameter as $1.
// ResultPtr frees the result with PQclear on every exit, including the throw, after the error
// message has been copied into the exception.
ResultPtr run(PGconn* conn, const QString& sql, const QByteArray& param = {})
{
    const QByteArray text = sql.toUtf8();
    const char* values[1] = {param.constData()};
    ResultPtr r(param.isNull() ? PQexec(conn, text.constData())
                               : PQexecParams(conn, text.constData(), 1, nullptr, values, nullptr, nullptr, 0),
                &PQclear);
    const ExecStatusType st = PQresultStatus(r.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw std::runtime_error(PQresultErrorMessage(r.get()));
    return r;
}

QString text(const PGresult* r, int row, const char* field)
{
    return QString::fromUtf8(PQgetvalue(r, row, PQfnumber(r, field)));
}

// The day's statement with its one parameter as $1.
QString withDollarParam(QString sql)
{
    // The statements name their parameter :data, which libpq does not accept; it needs $1.
    return sql.replace(QStringLiteral(":data"), QStringLiteral("$1"));
}

} // namespace

void pieceworkDayByDay(PGconn* conn, int month, int year)
{
    namespace t = sql::timesheets;
    run(conn, t::shiftRebuildDelete(month, year));
    const QString day = withDollarParam(t::kShiftDayHours);
    // Every calendar day is visited, for example 29 for February 2024, including days that return
    // no rows.
    const int days = QDate(year, month, 1).daysInMonth();
    for (int d = 1; d <= days; ++d) {
        const ResultPtr dt = run(conn, day, QDate(year, month, d).toString(Qt::ISODate).toLatin1());
        for (int i = 0; i < PQntuples(dt.get()); ++i) {
            const int s = text(dt.get(), i, "smena").toInt();
            const qint64 w = text(dt.get(), i, "w_id").toLongLong();
            const qint64 tim = text(dt.get(), i, "tim").toLongLong();
            const ResultPtr c = run(conn, t::shiftRebuildCount(w, s, month, year));
            // A count other than zero for this worker, shift, month and year means the row exists
            // and the day's hours are written into it; otherwise a row is inserted.
            if (text(c.get(), 0, "cnt").toInt() != 0)
                run(conn, t::shiftRebuildUpdate(d, tim, w, s, month, year));
            else
                run(conn, t::shiftRebuildInsert(d, s, w, month, year, tim));
        }
    }
}

void hourlyDayByDay(PGconn* conn, int month, int year)
{
    namespace t = sql::timesheets;
    run(conn, t::workRebuildDelete(month, year));
    const QString day = withDollarParam(t::kWorkDayHours);
    const int days = QDate(year, month, 1).daysInMonth();
    for (int d = 1; d <= days; ++d) {
        const ResultPtr dt = run(conn, day, QDate(year, month, d).toString(Qt::ISODate).toLatin1());
        for (int i = 0; i < PQntuples(dt.get()); ++i) {
            const qint64 p = text(dt.get(), i, "id_p").toLongLong();
            const qint64 o = text(dt.get(), i, "id_o").toLongLong();
            const int n = text(dt.get(), i, "i_night").toInt();
            const qint64 tim = text(dt.get(), i, "tim").toLongLong();
            const qint64 g = text(dt.get(), i, "id_nom").toLongLong();
            // An hourly row is matched on person, id_o, night flag, id_nom, month and year.
            const ResultPtr c = run(conn, t::workRebuildCount(p, o, n, month, year, g));
            if (text(c.get(), 0, "cnt").toInt() != 0)
                run(conn, t::workRebuildUpdate(d, tim, p, o, n, month, year, g));
            else
                run(conn, t::workRebuildInsert(d, o, p, n, month, year, tim, g));
        }
    }
}

QStringList monthLines(PGconn* conn, int month, int year)
{
    QString days;
    // Days 1 to 31 are always selected, and nulls, such as days past the month's end, appear as
    // '-'.
    for (int d = 1; d <= 31; ++d)
        days += QStringLiteral(",coalesce(d%1::text,'-')").arg(d);
    const ResultPtr r = run(conn, QStringLiteral(
        "select concat_ws('|', w_id, month, year, smena, i_type, coalesce(i_night::text,'-'), "
        "coalesce(id_nom::text,'-')%1) as line from accounts_dep.h_tabel where month=%2 and year=%3 order by 1")
                                      .arg(days).arg(month).arg(year));
    QStringList lines;
    for (int i = 0; i < PQntuples(r.get()); ++i)
        lines << text(r.get(), i, "line");
    return lines;
}

} // namespace reference
