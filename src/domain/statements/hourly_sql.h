#pragma once
// Statements of the hour-paid work: the work kinds of the entry dialog, the
// day's list, the writes of one record, the upkeep of its timesheet line and
// the month's average-piecework prices.
//
// Every value is a bound ":name" parameter; the only text put together is the
// day column d1..d31 of a timesheet line, from a day number.

#include "domain/statements/named.h"

#include <QString>

namespace sql::hourly {

// type_work of the entry dialog: the norm prices of the maintenance (7777)
// and average-piecework (7778) operations.  Parameter cnt (the summ column).
inline const QString kTypeWork = QStringLiteral(
    "select vo.id, vo.vid, n.price, (n.price*:cnt) as summ from accounts_dep.vid_oper vo,accounts_dep.norm n, accounts_dep.oper o \n"
    "where n.o_id =o.id and o.vid=vo.id and (vo.id = 7777 or vo.id = 7778)");

// fatigue of the daily list: the records of one day.  Parameter d_date.
// The priced operations of the reserved kinds are only asked for once: joined
// row by row, every record came back once per priced operation of the shop
// and had to be made distinct again.
inline const QString kFatigue = QStringLiteral(
    "select vo.vid, p.fio, i.s_caption, (f.cnt*f.price) as summ,  f.*, case when f.i_holiday=0 then '' else '+' end as s_holiday, case when f.i_night=0 then '' else '+' end as s_night\n"
    "from accounts_dep.fatigue f, cmn_classifier.item i, accounts_dep.person p,accounts_dep.vid_oper vo \n"
    "where f.id_nom =i.id and p.id=f.id_p and vo.id = f.id_o and exists (select 1 from accounts_dep.oper o where o.i_id >=7777 and o.vid >=7777) and f.d_date = :d_date\n"
    "order by p.fio, f.id");

// A new record; gives its id.
inline const QString kInsert = QStringLiteral(
    "INSERT INTO accounts_dep.fatigue(id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price, i_holiday, i_night)"
    "VALUES(:id_nom, :id_o ,:id_p, :d_date, :i_mnth, :i_year, :i_smena, :cnt, :price, :i_holiday, :i_night) RETURNING id");

// The line a record belongs to before it is changed; the row stays locked
// until the change is committed.
// Its stored values come along, to be compared with what the change dialog loaded.
inline const QString kLineOfRecord = QStringLiteral(
    "select id_p, id_o, i_night, id_nom, d_date, cnt, price, i_holiday from accounts_dep.fatigue where id=:id for update");

// A change keeps the record's date, month, year and shift.
inline const QString kUpdate = QStringLiteral(
    "UPDATE accounts_dep.fatigue SET id_nom=:id_nom, id_o=:id_o, id_p=:id_p, cnt=:cnt, price=:price, "
    "i_holiday=:i_holiday, i_night=:i_night where id=:id");

// A deletion gives the line the record belonged to (nothing when another
// client deleted it first).
inline const QString kDelete = QStringLiteral(
    "delete from accounts_dep.fatigue where id=:id returning id_p, id_o, i_night, id_nom, d_date");

// Serialises the clients that write one timesheet line: whoever sums a day
// after taking it sees every record committed before.  Parameter line: the
// line's key as text.
inline const QString kLockLine = QStringLiteral("select pg_advisory_xact_lock(7777, hashtext(:line))");

// Lines of a worker, kind, night flag, group and month.
inline const QString kLineCount = QStringLiteral(
    "select count(w_id) as cnt from accounts_dep.h_tabel where w_id=:w_id and i_type=:i_type and month=:month "
    "and year=:year and id_nom=:id_nom and i_night=:i_night");

// Hours of a worker, kind, night flag and group on a day (no row when none).
inline const QString kDayTotal = QStringLiteral(
    "select sum(f.cnt) as tim from accounts_dep.fatigue f where f.id_p =:id_p  and f.id_o=:id_o and i_night=:i_night "
    "and id_nom=:id_nom and f.d_date =:d_date group by f.id_p, f.d_date");

// The day's cell of the line (tim NULL empties it).
inline QString cellUpdate(int day)
{
    return QStringLiteral("update accounts_dep.h_tabel set d%1=:tim where w_id=:w_id and i_type=:i_type and month=:month "
                          "and year=:year and i_night=:i_night and id_nom=:id_nom")
        .arg(day);
}

// A new line holding the day's hours; smena keeps its default 0.
inline QString lineInsert(int day)
{
    return QStringLiteral("insert into accounts_dep.h_tabel(i_type, w_id, month, year, d%1, i_night, id_nom) "
                          "values(:i_type, :w_id, :month, :year, :tim, :i_night, :id_nom)")
        .arg(day);
}

// The month's average-piecework prices: every 7778 record of the month gets
// its worker's piecework earnings per hour over the calendar month, +20 % at
// night, ×2 on a day off, to two decimals; 0 without piecework hours.
// Parameters month_start, next_month (dates), i_mnth, i_year.
inline const QString kAveragePrice = QStringLiteral(
    "UPDATE accounts_dep.fatigue f SET price=coalesce((select case when coalesce(sum(s.time),0)=0 then 0 else "
    "coalesce(sum((s.kol_vo-s.brak)*((s.cena+s.cena*f.i_night*0.2)*(case when f.i_holiday = 0 then 1 else 2 end)))"
    "/sum(s.time),0)::numeric(1000,2) end as price from accounts_dep.smena s, accounts_dep.person p "
    "where s.data<:next_month and s.data>=:month_start and p.id=s.w_id and p.id=f.id_p group by p.id),0) "
    "where i_mnth = :i_mnth and i_year = :i_year and id_o =7778");

inline const NamedList& all()
{
    static const NamedList l = {
        {"kTypeWork", kTypeWork},         {"kFatigue", kFatigue},       {"kInsert", kInsert},
        {"kLineOfRecord", kLineOfRecord}, {"kUpdate", kUpdate},         {"kDelete", kDelete},
        {"kLockLine", kLockLine},         {"kLineCount", kLineCount},   {"kDayTotal", kDayTotal},
        {"cellUpdate(1)", cellUpdate(1)}, {"cellUpdate(31)", cellUpdate(31)},
        {"lineInsert(1)", lineInsert(1)}, {"lineInsert(31)", lineInsert(31)},
        {"kAveragePrice", kAveragePrice},
    };
    return l;
}

} // namespace sql::hourly
