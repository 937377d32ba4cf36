/*
 * Builds the monthly windows', reports' and exports' statement texts, where each aggregate is a
 * correlated subquery evaluated per worker or per output row; monthParam gives each named
 * parameter its value for a month. Every date bound has a name of its own, and the two prefixes
 * pair an excluded upper bound with an included lower one by opposite parity, so values are bound
 * by name, not by position. Kind-dependent texts are functions that splice the kind's number into
 * the SQL. Day columns come from daySums() or, in the group-split text, from sums of h_tabel's d1
 * to d31.
 */
#pragma once
// The monthly windows', reports' and exports' statements as they were first
// written: a correlated subquery per worker or per output row.  The program
// now sends set-based texts; these stay as the reference that the
// equivalence test and month_windows_bench compare them with.

#include "domain/statements/named.h"
#include "domain/statements/timesheet_sql.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace reference {

using sql::timesheets::detail::daySums;

// Piecework timesheet (i_type 0). The join with h_tabel is grouped by worker, so there is one row
// per worker with a line of that type in the month, and a worker with log rows but no line is
// absent. Hours and pay come from accounts_dep.smena over [even d_date, odd d_date), and pay is
// (pieces - scrap) x price. average_price is pay per hour, and 0 when the hours sum to 0, so it
// never divides by zero: 8 hours with 40 pieces, 0 scrap, at 10.00 give f_price 400.00 and
// average_price 50.00.
inline const QString kH_Tabel0 =
    QStringLiteral("select p.s_caption fio, p.id,h.i_type,\n"
                   "(select sum(s.time) from accounts_dep.smena s where s.data<:d_date1 and s.data>=:d_date2 and s.w_id=p.id) i_time,\n"
                   "(select sum((s.kol_vo-s.brak)*s.cena)::numeric(10,2)from accounts_dep.smena s where s.data<:d_date3 and s.data>=:d_date4 and s.w_id=p.id) f_price,\n"
                   "(select case when coalesce(sum(s.time),0)::numeric(10,2)=0 then 0 else coalesce(sum((s.kol_vo-s.brak)*s.cena)/sum(time),0)::numeric(10,2) end from accounts_dep.smena s where s.data<:d_date5 and s.data>=:d_date6 and s.w_id=p.id) average_price,\n")
    + daySums()
    + QStringLiteral("\n"
                     "from  cmn_contractor.person p, accounts_dep.h_tabel h\n"
                     "where h.year=:i_year and h.month=:i_month and h.w_id=p.id and i_type=0\n"
                     "group by p.id, p.s_caption, h.i_type\n"
                     "order by p.s_caption collate \"ru-RU-x-icu\"");

// H_Tabel7777 / H_Tabel7778: hour-paid lines of one kind, day and night apart.
inline QString hTabelKind(int kind)
{
    // The kind is an int, so only its digits enter the text; the same number filters fatigue.id_o
    // and h_tabel.i_type.
    const QString k = QString::number(kind);
    // One row per worker and night flag among the month's lines of the kind: grouping takes
    // h.i_night and every subquery matches f.i_night to it, so day and night hours are summed
    // apart. s_night labels 0 as 'дн.' and any other value as 'ноч.'. Example: day work of 5 hours
    // at 100 and 3 hours at 120 gives i_time 8, f_price 860.00 and average_price 107.50.
    return QStringLiteral("select p.s_caption fio, p.id,h.i_type, case when h.i_night=0 then 'дн.' else 'ноч.' end as s_night, h.i_night,\n")
        + QStringLiteral("(select sum(f.cnt) from accounts_dep.fatigue f where f.d_date<:d_date1 and f.d_date>=:d_date2 and f.id_p=p.id and f.id_o=")
        + k + QStringLiteral(" and f.i_night=h.i_night) i_time,\n")
        + QStringLiteral("(select sum(f.cnt*f.price)::numeric(10,2) from accounts_dep.fatigue f where f.d_date<:d_date3 and f.d_date>=:d_date4 and f.id_p=p.id and f.id_o=")
        + k + QStringLiteral(" and f.i_night=h.i_night) f_price,\n")
        + QStringLiteral("(select case when coalesce(sum(f.cnt),0)::numeric(10,2)=0 then 0 else coalesce(sum((f.cnt*f.price))/sum(f.cnt),0)::numeric(10,2) end \n")
        + QStringLiteral("from accounts_dep.fatigue f where f.d_date<:d_date5 and f.d_date>=:d_date6 and f.id_p=p.id and f.id_o=")
        + k + QStringLiteral(" and f.i_night=h.i_night) average_price,\n")
        + daySums()
        + QStringLiteral("\nfrom  cmn_contractor.person p, accounts_dep.h_tabel h\n")
        + QStringLiteral("where h.year=:i_year and h.month=:i_month and h.w_id=p.id and i_type=") + k + QStringLiteral(" \n")
        + QStringLiteral("group by p.id, p.s_caption, h.i_type, h.i_night\n")
        + QStringLiteral("order by p.s_caption collate \"ru-RU-x-icu\"");
}


// Covers all of the month's lines whatever their type, one row per worker. Hours add piecework
// time to hour-paid counts, and pay adds both pays. Each term is wrapped in coalesce, so a worker
// with only one kind of work still gets a number instead of a null sum. Hours use the bound pairs
// 1/2 and 7/8, pay uses 3/4 and 5/6, and there is no average.
inline const QString kH_Tabel_all =
    QStringLiteral("select p.s_caption fio, p.id,\n"
                   "coalesce((select sum(s.time) from accounts_dep.smena s where s.data<:d_date1 and s.data>=:d_date2 and s.w_id=p.id),0)+\n"
                   "coalesce((select sum(f.cnt) from accounts_dep.fatigue f where f.d_date<:d_date7 and f.d_date>=:d_date8 and f.id_p=p.id),0) i_time,\n"
                   "coalesce((select sum((s.kol_vo-s.brak)*s.cena)::numeric(10,2)from accounts_dep.smena s where s.data<:d_date3 and s.data>=:d_date4 and s.w_id=p.id),0)+ \n"
                   "coalesce((select sum(f.cnt*f.price)::numeric(10,2)from accounts_dep.fatigue f where f.d_date<:d_date5 and f.d_date>=:d_date6 and f.id_p=p.id),0) f_price,\n")
    + daySums()
    + QStringLiteral("\n"
                     "from  cmn_contractor.person p, accounts_dep.h_tabel h\n"
                     "where h.year=:i_year and h.month=:i_month and h.w_id=p.id\n"
                     "group by p.id, p.s_caption\n"
                     "order by p.s_caption collate \"ru-RU-x-icu\"");

// Hour-paid lines of the kind, split by nomenclature group, worker and night flag, sorted by
// trimmed group caption, group id, worker name, worker id and flag. i_time and f_price match the
// line's group and flag. f_price_nom sums the pay of the whole group for the kind over every
// worker and both flags, so the same value repeats on each of the group's rows.
inline QString hTabelNomKind(int kind)
{
    const QString k = QString::number(kind);
    QStringList sums;
    // Each of the 31 pieces ends in a comma, e.g. "sum(h.d7) as d7,". They are joined with no
    // separator and followed by p.id, so the last comma stays valid in the select list.
    for (int d = 1; d <= 31; ++d)
        sums << QStringLiteral("sum(h.d%1) as d%1,").arg(d);
    return QStringLiteral("\n")
        + QStringLiteral("select distinct Trim(i.s_caption) collate \"ru-RU-x-icu\" as s_nom, Trim(p.s_caption) collate \"ru-RU-x-icu\" as fio, h.id_nom, \n")
        + QStringLiteral("case when h.i_night=0 then 'дн.' else 'ноч.' end as s_night, h.i_night,\n")
        + QStringLiteral("(select sum(f.cnt) from accounts_dep.fatigue f where f.d_date<:d_date1 and f.d_date>=:d_date2 and f.id_p=p.id and f.id_o=")
        + k + QStringLiteral(" and f.i_night=h.i_night and f.id_nom=h.id_nom) i_time,\n")
        + QStringLiteral("(select sum(f.cnt*f.price)::numeric(10,2) from accounts_dep.fatigue f where f.d_date<:d_date3 and f.d_date>=:d_date4 and f.id_p=p.id and f.id_o=")
        + k + QStringLiteral(" and f.i_night=h.i_night and f.id_nom=h.id_nom) f_price,\n")
        + QStringLiteral("(select case when coalesce(sum(f.cnt),0)::numeric(10,2)=0 then 0 else coalesce(sum((f.cnt*f.price))/sum(f.cnt),0)::numeric(10,2) end \n")
        + QStringLiteral("from accounts_dep.fatigue f where f.d_date<:d_date5 and f.d_date>=:d_date6 and f.id_p=p.id and f.id_o=")
        + k + QStringLiteral(" and f.i_night=h.i_night) average_price,\n")
        + QStringLiteral("(select sum(coalesce(f3.cnt*f3.price,0))::numeric(10,2) from accounts_dep.fatigue f3 where f3.d_date<:d_date7 and f3.d_date>=:d_date8 and f3.id_nom=h.id_nom and f3.id_o=")
        + k + QStringLiteral(") f_price_nom,\n")
        + sums.join(QString()) + QStringLiteral("\n")
        + QStringLiteral("p.id, h.i_type\n")
        + QStringLiteral("from  cmn_contractor.person p, accounts_dep.h_tabel h, cmn_classifier.item i\n")
        + QStringLiteral("where h.year=:i_year and h.month=:i_month and h.w_id=p.id and i_type=") + k
        + QStringLiteral(" and h.id_nom=i.id\n")
        + QStringLiteral("group by p.id, p.s_caption, h.i_type, h.i_night, h.id_nom, i.s_caption\n")
        + QStringLiteral("order by s_nom, h.id_nom, fio, p.id, h.i_night");
}

// t_Report of the report by workers (WorkersReportLayout).  Parameters: data1 .. data12.
inline const QString kT_Report_Workers = QStringLiteral(
    "select person.s_caption fio, sum(smena.kol_vo-smena.brak)::numeric(10,2) as kolvo,vid_oper.vid, \n"
    "sum((kol_vo-brak)*smena.cena)::numeric(10,2) as summa,izdel.nom, oper.naimen, color,\n"
    "(select coalesce(sum(f.cnt*f.price),0)::numeric(10,2) f_sum7 from accounts_dep.fatigue f where f.d_date<:data4 and f.d_date>=:data3 and f.id_p=smena.w_id and f.id_nom=izdel.id_nom and f.id_o=7777),\n"
    "(select coalesce(sum(f.cnt*f.price),0)::numeric(10,2) f_sum8 from accounts_dep.fatigue f where f.d_date<:data6 and f.d_date>=:data5 and f.id_p=smena.w_id and f.id_nom=izdel.id_nom and f.id_o=7778),\n"
    "(select coalesce(sum(f.cnt*f.price),0)::numeric(10,2) f_sum78 from accounts_dep.fatigue f where f.d_date<:data8 and f.d_date>=:data7 and f.id_p=smena.w_id),\n"
    "(select coalesce(sum(f.cnt*f.price),0)::numeric(10,2) f_sum7_all from accounts_dep.fatigue f where f.d_date<:data10 and f.d_date>=:data9 and f.id_o=7777),\n"
    "(select coalesce(sum(f.cnt*f.price),0)::numeric(10,2) f_sum8_all from accounts_dep.fatigue f where f.d_date<:data12 and f.d_date>=:data11 and f.id_o=7778)\n"
    "from cmn_contractor.person person,accounts_dep.smena,accounts_dep.izdel,accounts_dep.vid_oper,\n"
    "accounts_dep.oper where w_id=" PW_SQL_PERSON_CODE_NUMBER " and izdel.id=smena.i_id and vid_oper.id=oper.vid\n"
    "and oper.id=smena.o_id and smena.data<:data2 and smena.data>=:data1\n"
    "group by fio, izdel.nom, vid_oper.vid, smena.w_id, izdel.id_nom, oper.naimen, color\n"
    "order by person.s_caption collate \"ru-RU-x-icu\", izdel.nom collate \"ru-RU-x-icu\"");

// w_Report of the detailed report by workers (WorkerDetailReportLayout).  Parameters: data1 ..
// data22; the main period is data9 .. data10.
inline const QString kW_Report = QStringLiteral(
    "select s_caption fio, izdel.marka, vid_oper.vid, oper.naimen, sum(time) as sum_time,\n"
    "sum(smena.kol_vo)::numeric(10,2) as kolvo, sum(smena.brak) as brk, sum((kol_vo-brak)*\n"
    "smena.cena)::numeric(10,2) as summa, color, sum(prize*(kol_vo-brak)*cena/100)::numeric(10,2) as s_prize,\n"
    "(select coalesce(sum(f.cnt*f.price),0)::numeric(10,2) f_sum7 from accounts_dep.fatigue f where f.d_date<:data2 and f.d_date>=:data1 and f.id_p=smena.w_id and f.id_o=7777 and f.i_night=0),\n"
    "(select coalesce(sum(f.cnt*f.price),0)::numeric(10,2) f_sum7_n from accounts_dep.fatigue f where f.d_date<:data4 and f.d_date>=:data3 and f.id_p=smena.w_id and f.id_o=7777 and f.i_night=1),\n"
    "(select coalesce(sum(f.cnt*f.price),0)::numeric(10,2) f_sum8 from accounts_dep.fatigue f where f.d_date<:data6 and f.d_date>=:data5 and f.id_p=smena.w_id and f.id_o=7778 and f.i_night=0),\n"
    "(select coalesce(sum(f.cnt*f.price),0)::numeric(10,2) f_sum8_n from accounts_dep.fatigue f where f.d_date<:data8 and f.d_date>=:data7 and f.id_p=smena.w_id and f.id_o=7778 and f.i_night=1),\n"
    "(select coalesce(sum(f.cnt),0)::numeric(10,2) f_sum7h from accounts_dep.fatigue f where f.d_date<:data12 and f.d_date>=:data11 and f.id_p=smena.w_id and f.id_o=7777 and f.i_night=0),\n"
    "(select coalesce(sum(f.cnt),0)::numeric(10,2) f_sum7h_n from accounts_dep.fatigue f where f.d_date<:data14 and f.d_date>=:data13 and f.id_p=smena.w_id and f.id_o=7777 and f.i_night=1),\n"
    "(select coalesce(sum(f.cnt),0)::numeric(10,2) f_sum8h from accounts_dep.fatigue f where f.d_date<:data16 and f.d_date>=:data15 and f.id_p=smena.w_id and f.id_o=7778 and f.i_night=0),\n"
    "(select coalesce(sum(f.cnt),0)::numeric(10,2) f_sum8h_n from accounts_dep.fatigue f where f.d_date<:data18 and f.d_date>=:data17 and f.id_p=smena.w_id and f.id_o=7778 and f.i_night=1),\n"
    "(select coalesce(sum(f.cnt*f.price),0)::numeric(10,2) f_sum7_all from accounts_dep.fatigue f where f.d_date<:data20 and f.d_date>=:data19 and f.id_o=7777),\n"
    "(select coalesce(sum(f.cnt*f.price),0)::numeric(10,2) f_sum8_all from accounts_dep.fatigue f where f.d_date<:data22 and f.d_date>=:data21 and f.id_o=7778)\n"
    "from cmn_contractor.person person,accounts_dep.izdel,accounts_dep.oper,accounts_dep.smena,accounts_dep.vid_oper \n"
    "where smena.o_id=oper.id and smena.w_id=" PW_SQL_PERSON_CODE_NUMBER " and smena.i_id=izdel.id \n"
    "and smena.o_id=oper.id and w_id=" PW_SQL_PERSON_CODE_NUMBER " and oper.vid=vid_oper.id \n"
    "and smena.data<:data10 and smena.data>=:data9 \n"
    "group by fio, marka,vid_oper.vid, oper.naimen, color, w_id \n"
    "order by person.s_caption collate \"ru-RU-x-icu\", izdel.marka collate \"ru-RU-x-icu\", vid_oper.vid collate \"ru-RU-x-icu\", oper.naimen");

// The value a monthly statement's parameter takes for a month, as the
// windows bind them: dataN odd the first day (included), even the first day
// of the next month (excluded); d_dateN the other way round; date1 and date2
// the first days of the month and of the next one; mnth, i_month the month,
// yea, i_year the year.
inline QVariant monthParam(const QString& name, int month, int year)
{
    // The month's first day and, through addMonths, the first day of the next month; for month 12
    // that is the first of January of the following year.
    const QDate first(year, month, 1);
    const QDate next = first.addMonths(1);
    // Names are compared lowercased, so D_DATE3 and d_date3 get the same value.
    const QString n = name.toLower();
    // The number after the prefix; a suffix that is not a number gives 0 from toInt, which counts
    // as even.
    auto number = [&](const QString& prefix) { return n.mid(prefix.size()).toInt(); };
    // An odd d_date is the excluded upper bound the statements compare with "<", and an even one
    // is the included lower bound: d_date5 gives the next month's first day, d_date6 this month's
    // first day.
    if (n.startsWith(QLatin1String("d_date")))
        return number(QStringLiteral("d_date")) % 2 ? next : first;
    // data works the other way round: data9 gives the first day and data10 the next month's, which
    // kW_Report reads as smena.data >= :data9 and < :data10.
    if (n.startsWith(QLatin1String("data")))
        return number(QStringLiteral("data")) % 2 ? first : next;
    if (n == QLatin1String("date1"))
        return first;
    if (n == QLatin1String("date2"))
        return next;
    // Both spellings of the month, and below of the year, bind the same plain ints.
    if (n == QLatin1String("mnth") || n == QLatin1String("i_month"))
        return month;
    if (n == QLatin1String("yea") || n == QLatin1String("i_year"))
        return year;
    // Any other name gives a default-constructed, invalid QVariant.
    return {};
}

} // namespace reference
