#pragma once
// Set-based statements of the month rebuilds of the timesheet table: each
// rebuild is a delete of the month's lines of its kind and one insert that
// sums the month's source rows per line and day.
//
// Parameters: mnth, yea (integers), date1 the first day of the month, date2
// the first day of the following month (excluded).

#include "domain/statements/named.h"

#include <QString>
#include <QStringList>

namespace sql::timesheet_rebuild {

namespace detail {

// "d1,...,d31"
inline QString dayColumns()
{
    QStringList c;
    for (int d = 1; d <= 31; ++d)
        c << QStringLiteral("d%1").arg(d);
    return c.join(QLatin1Char(','));
}

// The day sums of `value` over the rows of a group whose `date` falls on day
// 1 … 31; empty for a day without rows. A sum beyond what an integer cell
// holds (rows other clients wrote) is written as the nearest value it holds,
// so that the month still rebuilds (the server sums each day once).
inline QString daySums(const QString& value, const QString& date)
{
    QStringList c;
    for (int d = 1; d <= 31; ++d) {
        const QString sum = QStringLiteral("sum(%1) filter (where extract(day from %2)=%3)").arg(value, date).arg(d);
        c << QStringLiteral("case when %1>2147483647 then 2147483647 when %1<-2147483648 then -2147483648 else %1 end")
                 .arg(sum);
    }
    return c.join(QStringLiteral(",\n"));
}

} // namespace detail

// Serialises the rebuilds of one month across clients until the end of the
// transaction. Parameters: space (the kind of rebuild), month_key (year*100+month).
inline const QString kLockMonth = QStringLiteral("select pg_advisory_xact_lock(:space, :month_key)");
// The same lock shared: taken by the cell upkeep of a position or a work record.
inline const QString kShareMonth = QStringLiteral("select pg_advisory_xact_lock_shared(:space, :month_key)");
// The lock of kLockMonth when it is free now (locked false: another client holds it).
inline const QString kTryLockMonth =
    QStringLiteral("select pg_try_advisory_xact_lock(:space, :month_key) as locked");
// How long the statements of this transaction wait for a lock (ms as text).
inline const QString kLockWaitInTransaction = QStringLiteral("select set_config('lock_timeout', :ms, true)");

inline const QString kDeletePiecework = QStringLiteral(
    "delete from accounts_dep.h_tabel where smena>0 and month=:mnth and year=:yea");

// One line per worker and shift number of the month's production log; the
// day columns hold the hours of his positions in that shift on that day.
inline const QString kInsertPiecework =
    QStringLiteral("insert into accounts_dep.h_tabel(smena, w_id, month, year, ") + detail::dayColumns()
    + QStringLiteral(")\nselect s.smena, s.w_id, cast(:mnth as integer), cast(:yea as integer),\n") + detail::daySums(QStringLiteral("s.time"), QStringLiteral("s.data"))
    + QStringLiteral("\nfrom accounts_dep.smena s\n"
                     "where s.data>=:date1 and s.data<:date2 and s.smena>0 and s.w_id is not null\n"
                     "group by s.smena, s.w_id");

inline const QString kDeleteHourly = QStringLiteral(
    "delete from accounts_dep.h_tabel where smena=0 and month=:mnth and year=:yea");

// One line per worker, kind of work, night flag and nomenclature group of the
// month's work records (a record without a group or night flag makes a line of
// its own with the value empty); the day columns hold the day's hours.
inline const QString kInsertHourly =
    QStringLiteral("insert into accounts_dep.h_tabel(i_type, w_id, i_night, month, year, id_nom, ") + detail::dayColumns()
    + QStringLiteral(")\nselect f.id_o, f.id_p, f.i_night, cast(:mnth as integer), cast(:yea as integer), f.id_nom,\n")
    + detail::daySums(QStringLiteral("f.cnt"), QStringLiteral("f.d_date"))
    + QStringLiteral("\nfrom accounts_dep.fatigue f\n"
                     "where f.d_date>=:date1 and f.d_date<:date2 and f.id_p is not null and f.id_o is not null\n"
                     "group by f.id_p, f.id_o, f.i_night, f.id_nom");

// Work records of the month the hour-paid rebuild cannot place as the
// records say: without a group or night flag (rebuilt as they are), and
// without a worker or kind of work (left out: a line needs both).
inline const QString kHourlyIncomplete = QStringLiteral(
    "select count(*) filter (where f.id_p is not null and f.id_o is not null and (f.id_nom is null or f.i_night is null)) as as_is,\n"
    "count(*) filter (where f.id_p is null or f.id_o is null) as left_out\n"
    "from accounts_dep.fatigue f where f.d_date>=:date1 and f.d_date<:date2");

inline const NamedList& all()
{
    static const NamedList l = {
        {"kLockMonth", kLockMonth},
        {"kTryLockMonth", kTryLockMonth},
        {"kLockWaitInTransaction", kLockWaitInTransaction},
        {"kDeletePiecework", kDeletePiecework},
        {"kInsertPiecework", kInsertPiecework},
        {"kDeleteHourly", kDeleteHourly},
        {"kInsertHourly", kInsertHourly},
        {"kHourlyIncomplete", kHourlyIncomplete},
    };
    return l;
}

} // namespace sql::timesheet_rebuild
