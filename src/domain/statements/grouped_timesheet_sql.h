#pragma once
// Statements of the grouped timesheets: the general payroll timesheet
// (PayrollTimesheetWindow) and the timesheet by nomenclature groups (GroupTimesheetWindow).
//
// Texts are kept as the windows send them (line breaks included); ":name"
// parameters are bound by the data layer.  The year list of both windows is
// sql::timesheets::kQ_year.

#include "domain/statements/named.h"

#include <QString>
#include <QStringList>

namespace sql::grouped {

// ---------------------------------------------------------------------------
// General payroll timesheet (PayrollTimesheetWindow)
// ---------------------------------------------------------------------------
// H_Tabel: the month's pay per nomenclature group and worker, piecework and
// hour-paid together, with and without the regional coefficient 1.2.
// Parameters: data1, data3 the first day of the month; data2, data4 the first
// day of the following month (excluded).
//
// Each source is summed per worker, group and day, the two day lists are
// appended (UNION ALL: a day of hour-paid pay equal to a day of piecework pay
// of the same worker, group and day is still counted twice, once per
// source), and the days are summed per worker and group.  Workers are told
// apart by their id, so two workers of one name stay two lines.  Lines come
// by group name, then worker name; ties (groups or workers of one name) keep
// a fixed order by id.
inline const QString kPayroll = QStringLiteral(
    "select slct.fio, slct.s_caption s_nom, slct.id id_nom, sum(slct.sum)::numeric(15,2) sum_all, (sum(slct.sum)/1.2)::numeric(15,2) sum_all_12, slct.id_p from \n"
    "(SELECT p.id id_p, p.fio,\n"
    "    i.s_caption,\n"
    "    i.id,\n"
    "    sum(nf.f_sum)::numeric(15,2) AS sum,\n"
    "    nf.d_date\n"
    "   FROM accounts_dep.v_nom_f nf,\n"
    "    cmn_classifier.item i,\n"
    "    accounts_dep.person p\n"
    "  WHERE i.id = nf.id_nom AND p.id::numeric = nf.id_p::numeric and nf.d_date<:data2 and nf.d_date>=:data1 \n"
    "  GROUP BY i.id, i.s_caption, p.id, p.fio, nf.d_date\n"
    "UNION ALL\n"
    " SELECT p.id id_p, p.fio,\n"
    "    i.s_caption,\n"
    "    i.id,\n"
    "    sum(ns.f_sum)::numeric(15,2) AS sum,\n"
    "    ns.d_date\n"
    "   FROM accounts_dep.v_nom_s ns,\n"
    "    cmn_classifier.item i,\n"
    "    accounts_dep.person p\n"
    "  WHERE i.id::numeric = ns.id_nom::numeric AND p.id = ns.id_p and ns.d_date<:data4 and ns.d_date>=:data3 \n"
    "  GROUP BY i.id, i.s_caption, p.id, p.fio, ns.d_date) slct  group by slct.id_p, slct.fio, slct.s_caption, slct.id order by slct.s_caption collate \"ru-RU-x-icu\", slct.id, slct.fio collate \"ru-RU-x-icu\", slct.id_p;");

// ---------------------------------------------------------------------------
// Timesheet by nomenclature groups (GroupTimesheetWindow)
// ---------------------------------------------------------------------------
// H_Tabel_7777 / H_Tabel_7778: the hour-paid lines of one kind per group,
// worker and day-or-night flag, with the month's hours and pay of the line,
// the worker's pay per hour over all groups, and the group's pay.  Lines come
// by group name, then worker name; groups or workers of one name are kept
// apart by id, and a worker's day line comes before his night line.
// Parameters: d_date1, d_date3, d_date5, d_date7 the first day of the
// following month (excluded); d_date2, d_date4, d_date6, d_date8 the first day
// of the month; i_year, i_month integers.
inline QString hTabelNomKind(int kind)
{
    const QString k = QString::number(kind);
    QStringList sums;
    for (int d = 1; d <= 31; ++d)
        sums << QStringLiteral("sum(h.d%1) as d%1,").arg(d);
    return QStringLiteral("\n")
        + QStringLiteral("select distinct Trim(i.s_caption) collate \"ru-RU-x-icu\" as s_nom, Trim(p.s_caption) collate \"ru-RU-x-icu\" as fio, h.id_nom, \n")
        + QStringLiteral("case when h.i_night=0 then 'дн.' else 'ноч.' end as s_night, h.i_night,\n")
        + QStringLiteral("(select sum(f.cnt) from accounts_dep.fatigue f where f.d_date<:d_date1 and f.d_date>=:d_date2 and f.id_p=p.id and f.id_o=")
        + k + QStringLiteral(" and f.i_night=h.i_night and f.id_nom=h.id_nom) i_time,\n")
        + QStringLiteral("(select sum(f.cnt*f.price)::numeric(1000,2) from accounts_dep.fatigue f where f.d_date<:d_date3 and f.d_date>=:d_date4 and f.id_p=p.id and f.id_o=")
        + k + QStringLiteral(" and f.i_night=h.i_night and f.id_nom=h.id_nom) f_price,\n")
        + QStringLiteral("(select case when coalesce(sum(f.cnt),0)::numeric(1000,2)=0 then 0 else coalesce(sum((f.cnt*f.price))/sum(f.cnt),0)::numeric(1000,2) end \n")
        + QStringLiteral("from accounts_dep.fatigue f where f.d_date<:d_date5 and f.d_date>=:d_date6 and f.id_p=p.id and f.id_o=")
        + k + QStringLiteral(" and f.i_night=h.i_night) average_price,\n")
        + QStringLiteral("(select sum(coalesce(f3.cnt*f3.price,0))::numeric(1000,2) from accounts_dep.fatigue f3 where f3.d_date<:d_date7 and f3.d_date>=:d_date8 and f3.id_nom=h.id_nom and f3.id_o=")
        + k + QStringLiteral(") f_price_nom,\n")
        + sums.join(QString()) + QStringLiteral("\n")
        + QStringLiteral("p.id, h.i_type\n")
        + QStringLiteral("from  cmn_contractor.person p, accounts_dep.h_tabel h, cmn_classifier.item i\n")
        + QStringLiteral("where h.year=:i_year and h.month=:i_month and h.w_id=p.id and i_type=") + k
        + QStringLiteral(" and h.id_nom=i.id\n")
        + QStringLiteral("group by p.id, p.s_caption, h.i_type, h.i_night, h.id_nom, i.s_caption\n")
        + QStringLiteral("order by s_nom, h.id_nom, fio, p.id, h.i_night");
}

inline const QString kH_Tabel_7777 = hTabelNomKind(7777);
inline const QString kH_Tabel_7778 = hTabelNomKind(7778);

// Every statement above.
inline const NamedList& all()
{
    static const NamedList l = {
        {"kPayroll", kPayroll},
        {"kH_Tabel_7777", kH_Tabel_7777},
        {"kH_Tabel_7778", kH_Tabel_7778},
    };
    return l;
}

} // namespace sql::grouped
