#pragma once
// Statements of the monthly timesheet windows: the timesheet by shifts and
// its month rebuild, the piecework / maintenance / average-piecework /
// general timesheets with their totals and rebuild.  The grouped timesheets
// have theirs in grouped_timesheet_sql.h.
//
// Texts are kept exactly as the windows send them (line breaks included);
// ":name" parameters are bound by the data layer.  Statements that the
// windows assemble from numbers are built by the functions below; all()
// lists them with sample values.

#include "domain/statements/named.h"

#include <QString>
#include <QStringList>

namespace sql::timesheets {

namespace detail {

// "coalesce(d1::bigint,0)+...+coalesce(d31::bigint,0)": the hours of a line
// (added as bigint: 31 full integer cells do not fit an integer).
inline QString lineHours()
{
    QStringList terms;
    for (int d = 1; d <= 31; ++d)
        terms << QStringLiteral("coalesce(d%1::bigint,0)").arg(d);
    return terms.join(QLatin1Char('+'));
}

// "sum(h.d1) as d1,...,sum(h.d31) as d31": the day columns summed over the
// lines a grouped query selects, each under the name of its column.
inline QString daySums()
{
    QStringList terms;
    for (int d = 1; d <= 31; ++d)
        terms << QStringLiteral("sum(h.d%1) as d%1").arg(d);
    return terms.join(QLatin1Char(','));
}

// "h.d1,h.d2,...,h.d31": the day columns of a line, in order.
inline QString dayColumns()
{
    QStringList terms;
    for (int d = 1; d <= 31; ++d)
        terms << QStringLiteral("h.d%1").arg(d);
    return terms.join(QLatin1Char(','));
}

} // namespace detail

// ---------------------------------------------------------------------------
// Timesheet by shifts (ShiftsTimesheetWindow)
// ---------------------------------------------------------------------------

// H_Tabel_1 .. H_Tabel_3: the piecework lines of one shift (1..3) for the
// month, listed for workers with production positions between date1 and date2.
// Parameters: mnth, yea (integers), date1, date2 (dates).
inline QString hTabelShift(int shift)
{
    const QString d = detail::lineHours();
    return QStringLiteral("select person.s_caption fio, \n")
        + QStringLiteral("(") + d + QStringLiteral(") as summ, \n")
        + QStringLiteral("case when (") + d + QStringLiteral(")=0 then 0 else\n")
        + QStringLiteral("(sum(s.cena*(kol_vo-brak))/(") + d
        + QStringLiteral(")) end ::numeric(1000,2) as average_price, sum(s.cena*(kol_vo-brak))::numeric(1000,2) as cena_all,\n")
        + QStringLiteral("h_tabel.*\n")
        + QStringLiteral("from accounts_dep.h_tabel, cmn_contractor.person, accounts_dep.smena s where \n")
        + QStringLiteral("h_tabel.w_id=" PW_SQL_PERSON_CODE_NUMBER " and h_tabel.smena=") + QString::number(shift)
        + QStringLiteral(" and month=:mnth and s.w_id = h_tabel.w_id and\n")
        + QStringLiteral("h_tabel.year=:yea and s.data >=:date1 and s.data <:date2\n")
        + QStringLiteral("group by person.s_caption,h_tabel.w_id,h_tabel.month,h_tabel.year,h_tabel.smena,h_tabel.id \n")
        + QStringLiteral("order by person.s_caption collate \"ru-RU-x-icu\"");
}

inline const QString kH_Tabel_1 = hTabelShift(1);
inline const QString kH_Tabel_2 = hTabelShift(2);
inline const QString kH_Tabel_3 = hTabelShift(3);

// dt of the rebuild: hours of every worker in every shift of one day.
// Parameter: data (date).
inline const QString kShiftDayHours = QStringLiteral(
    " select smena, w_id, sum(time) as tim from accounts_dep.smena where data=:data group by smena,w_id;");

// Rebuild of the piecework lines of a month (all values are plain numbers).
inline QString shiftRebuildDelete(int month, int year)
{
    return QStringLiteral("delete from accounts_dep.h_tabel where smena>0 and month=%1 and year=%2")
        .arg(month).arg(year);
}

inline QString shiftRebuildCount(qint64 workerId, int shift, int month, int year)
{
    return QStringLiteral("select count(w_id) as cnt from accounts_dep.h_tabel h_tabel where w_id=%1 and smena=%2 and month=%3 and year=%4")
        .arg(workerId).arg(shift).arg(month).arg(year);
}

// The hours are written in quotes.
inline QString shiftRebuildUpdate(int day, qint64 hours, qint64 workerId, int shift, int month, int year)
{
    return QStringLiteral("update accounts_dep.h_tabel set d%1='%2' where w_id=%3 and smena=%4 and month=%5 and year=%6")
        .arg(day).arg(hours).arg(workerId).arg(shift).arg(month).arg(year);
}

inline QString shiftRebuildInsert(int day, int shift, qint64 workerId, int month, int year, qint64 hours)
{
    return QStringLiteral("insert into accounts_dep.h_tabel(smena, w_id, month, year, d%1) ").arg(day)
        + QStringLiteral("values(%1, %2, %3, %4, %5)").arg(shift).arg(workerId).arg(month).arg(year).arg(hours);
}

// ---------------------------------------------------------------------------
// Piecework, maintenance, average-piecework and general timesheets (PieceworkTimesheetWindow)
// ---------------------------------------------------------------------------
// Date pairs: d_date1/3/5/7 the first day of the following month (excluded),
// d_date2/4/6/8 the first day of the chosen month; i_year, i_month integers.
// The window binds all eight; the statements below read the first pair.

// Each statement reads the month once: the timesheet lines are summed per
// worker (and kind and night flag), the log or the work records per worker,
// and the sums are joined to the lines by the worker's id.  A worker without
// log rows or work records in the month gets empty hours and pay, and an
// average price of 0.  Workers of one name come in the order of their ids.

// The month's log per worker: hours and pay (pay is float8, as cena).
inline const QString kMonthLogPerWorker = QStringLiteral(
    "select s.w_id, sum(s.time) as i_time, sum((s.kol_vo-s.brak)*s.cena) as f_sum\n"
    "from accounts_dep.smena s where s.data<:d_date1 and s.data>=:d_date2\n"
    "group by s.w_id");

inline const QString kH_Tabel0 =
    QStringLiteral("select p.s_caption fio, p.id, h.i_type,\n"
                   "s.i_time,\n"
                   "s.f_sum::numeric(1000,2) f_price,\n"
                   "case when coalesce(s.i_time,0)::numeric(1000,2)=0 then 0 else coalesce(s.f_sum/s.i_time,0)::numeric(1000,2) end average_price,\n")
    + detail::dayColumns()
    + QStringLiteral("\n"
                     "from (select h.w_id, h.i_type, ") + detail::daySums()
    + QStringLiteral("\n"
                     "      from accounts_dep.h_tabel h where h.year=:i_year and h.month=:i_month and h.i_type=0\n"
                     "      group by h.w_id, h.i_type) h\n"
                     "join cmn_contractor.person p on p.id=h.w_id\n"
                     "left join (") + kMonthLogPerWorker + QStringLiteral(") s on s.w_id=h.w_id\n"
                     "order by p.s_caption collate \"ru-RU-x-icu\", p.id");

// H_Tabel7777 / H_Tabel7778: hour-paid lines of one kind, day and night apart.
inline QString hTabelKind(int kind)
{
    const QString k = QString::number(kind);
    return QStringLiteral("select p.s_caption fio, p.id, h.i_type, case when h.i_night=0 then 'дн.' else 'ноч.' end as s_night, h.i_night,\n")
        + QStringLiteral("f.i_time,\n")
        + QStringLiteral("f.f_sum::numeric(1000,2) f_price,\n")
        + QStringLiteral("case when coalesce(f.i_time,0)::numeric(1000,2)=0 then 0 else coalesce(f.f_sum/f.i_time,0)::numeric(1000,2) end average_price,\n")
        + detail::dayColumns()
        + QStringLiteral("\nfrom (select h.w_id, h.i_type, h.i_night, ") + detail::daySums()
        + QStringLiteral("\n      from accounts_dep.h_tabel h where h.year=:i_year and h.month=:i_month and h.i_type=") + k
        + QStringLiteral("\n      group by h.w_id, h.i_type, h.i_night) h\n")
        + QStringLiteral("join cmn_contractor.person p on p.id=h.w_id\n")
        + QStringLiteral("left join (select f.id_p, f.i_night, sum(f.cnt) as i_time, sum(f.cnt*f.price) as f_sum\n")
        + QStringLiteral("      from accounts_dep.fatigue f where f.d_date<:d_date1 and f.d_date>=:d_date2 and f.id_o=") + k
        + QStringLiteral("\n      group by f.id_p, f.i_night) f on f.id_p=p.id and f.i_night=h.i_night\n")
        + QStringLiteral("order by p.s_caption collate \"ru-RU-x-icu\", p.id, h.i_night");
}

inline const QString kH_Tabel7777 = hTabelKind(7777);
inline const QString kH_Tabel7778 = hTabelKind(7778);

// All lines of a worker, whatever their kind; hours and pay of the log and of
// the work records together.
inline const QString kH_Tabel_all =
    QStringLiteral("select p.s_caption fio, p.id,\n"
                   "coalesce(s.i_time,0)+coalesce(f.i_time,0) i_time,\n"
                   "coalesce(s.f_sum::numeric(1000,2),0)+coalesce(f.f_sum::numeric(1000,2),0) f_price,\n")
    + detail::dayColumns()
    + QStringLiteral("\n"
                     "from (select h.w_id, ") + detail::daySums()
    + QStringLiteral("\n"
                     "      from accounts_dep.h_tabel h where h.year=:i_year and h.month=:i_month\n"
                     "      group by h.w_id) h\n"
                     "join cmn_contractor.person p on p.id=h.w_id\n"
                     "left join (") + kMonthLogPerWorker + QStringLiteral(") s on s.w_id=h.w_id\n"
                     "left join (select f.id_p, sum(f.cnt) as i_time, sum(f.cnt*f.price) as f_sum\n"
                     "      from accounts_dep.fatigue f where f.d_date<:d_date1 and f.d_date>=:d_date2\n"
                     "      group by f.id_p) f on f.id_p=p.id\n"
                     "order by p.s_caption collate \"ru-RU-x-icu\", p.id");

// Month totals under the grid; each one row with the field price.
inline const QString kPrice = QStringLiteral(
    "select sum((s.kol_vo-s.brak)*s.cena)::numeric(100,2) as price from accounts_dep.smena s where s.data<:d_date1 and s.data>=:d_date2 and s.cena>0 and s.kol_vo>0");

inline const QString kPrice7 = QStringLiteral(
    "select sum(f.cnt*f.price)::numeric(100,2) as price from accounts_dep.fatigue f where f.d_date<:d_date1 and f.d_date>=:d_date2 and f.cnt>0 and f.price>0 and f.id_o=7777");

inline const QString kPrice8 = QStringLiteral(
    "select sum(f.cnt*f.price)::numeric(100,2) as price from accounts_dep.fatigue f where f.d_date<:d_date1 and f.d_date>=:d_date2 and f.cnt>0 and f.price>0 and f.id_o=7778");

inline const QString kAll_price = QStringLiteral(
    "select(\n"
    "((select sum((s.kol_vo-s.brak)*s.cena) from accounts_dep.smena s where s.data<:d_date1 and s.data>=:d_date2 and s.cena>0 and s.kol_vo>0)+\n"
    "(select sum(f.cnt*f.price) from accounts_dep.fatigue f where f.d_date<:d_date3 and f.d_date>=:d_date4 and f.cnt>0 and f.price>0))::numeric(20,2)) price");

// Years offered by the year lists of the timesheet windows.
inline const QString kQ_year = QStringLiteral(
    "select distinct ht.year from accounts_dep.h_tabel ht order by year");

// dt of the hour-paid rebuild: the day's work rows per worker, kind, night
// flag and group.  Parameter: data (date).
inline const QString kWorkDayHours = QStringLiteral(
    " select f.id_p, f.id_o, f.i_night, sum(f.cnt) as tim, f.id_nom from accounts_dep.fatigue f where f.d_date =:data group by f.id_p, f.id_o, f.i_night, f.id_nom order by id_p;");

// Rebuild of the maintenance and average-piecework lines of a month.
inline QString workRebuildDelete(int month, int year)
{
    return QStringLiteral("delete from accounts_dep.h_tabel where smena=0 and month=%1 and year=%2")
        .arg(month).arg(year);
}

inline QString workRebuildCount(qint64 workerId, qint64 kind, int night, int month, int year, qint64 groupId)
{
    return QStringLiteral("select count(w_id) as cnt from accounts_dep.h_tabel h_tabel where w_id=%1 and i_type=%2 and i_night=%3 and month=%4 and year=%5 and id_nom=%6")
        .arg(workerId).arg(kind).arg(night).arg(month).arg(year).arg(groupId);
}

inline QString workRebuildUpdate(int day, qint64 hours, qint64 workerId, qint64 kind, int night, int month, int year, qint64 groupId)
{
    return QStringLiteral("update accounts_dep.h_tabel set d%1=%2 where w_id=%3 and i_type=%4 and i_night=%5 and month=%6 and year=%7 and id_nom=%8")
        .arg(day).arg(hours).arg(workerId).arg(kind).arg(night).arg(month).arg(year).arg(groupId);
}

inline QString workRebuildInsert(int day, qint64 kind, qint64 workerId, int night, int month, int year, qint64 hours, qint64 groupId)
{
    return QStringLiteral("insert into accounts_dep.h_tabel(i_type, w_id, i_night, month, year, d%1, id_nom) ").arg(day)
        + QStringLiteral("values(%1, %2, %3, %4, %5, %6,%7)")
              .arg(kind).arg(workerId).arg(night).arg(month).arg(year).arg(hours).arg(groupId);
}

// Every statement above; the assembled ones with sample values.
inline const NamedList& all()
{
    static const NamedList l = {
        {"kH_Tabel_1", kH_Tabel_1},
        {"kH_Tabel_2", kH_Tabel_2},
        {"kH_Tabel_3", kH_Tabel_3},
        {"kShiftDayHours", kShiftDayHours},
        {"shiftRebuildDelete", shiftRebuildDelete(3, 2024)},
        {"shiftRebuildCount", shiftRebuildCount(10005, 1, 3, 2024)},
        {"shiftRebuildUpdate", shiftRebuildUpdate(14, 8, 10005, 1, 3, 2024)},
        {"shiftRebuildInsert", shiftRebuildInsert(14, 1, 10005, 3, 2024, 8)},
        {"kMonthLogPerWorker", kMonthLogPerWorker},
        {"kH_Tabel0", kH_Tabel0},
        {"kH_Tabel7777", kH_Tabel7777},
        {"kH_Tabel7778", kH_Tabel7778},
        {"kH_Tabel_all", kH_Tabel_all},
        {"kPrice", kPrice},
        {"kPrice7", kPrice7},
        {"kPrice8", kPrice8},
        {"kAll_price", kAll_price},
        {"kQ_year", kQ_year},
        {"kWorkDayHours", kWorkDayHours},
        {"workRebuildDelete", workRebuildDelete(3, 2024)},
        {"workRebuildCount", workRebuildCount(10039, 7777, 0, 3, 2024, 10001)},
        {"workRebuildUpdate", workRebuildUpdate(14, 8, 10039, 7777, 0, 3, 2024, 10001)},
        {"workRebuildInsert", workRebuildInsert(14, 7777, 10039, 0, 3, 2024, 8, 10001)},
    };
    return l;
}

} // namespace sql::timesheets
