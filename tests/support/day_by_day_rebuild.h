#pragma once
#include <QStringList>
#include <libpq-fe.h>

// The month rebuilds of the timesheet table done the long way, day by day:
// for every day the day's sums are read and, for every sum, a count decides
// between an update of the line's day column and the insert of a new line;
// no transaction. Kept as the reference the set-based rebuilds must match,
// and as the baseline of the rebuild benchmark. Plain libpq; throws
// std::runtime_error with the server's message.
namespace reference {

void pieceworkDayByDay(PGconn* conn, int month, int year);
void hourlyDayByDay(PGconn* conn, int month, int year);

// The month's lines of the timesheet table as sorted texts (every column but
// the id), for comparing two tables.
QStringList monthLines(PGconn* conn, int month, int year);

} // namespace reference
