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
//
// The month's work records of the kind are summed once three ways (per
// worker, night flag and group; per worker and night flag; per group) and
// joined to the month's lines.
inline QString hTabelNomKind(int kind)
{
    const QString k = QString::number(kind);
    const QString records = QStringLiteral("from accounts_dep.fatigue f where f.d_date<:d_date1 and f.d_date>=:d_date2 and f.id_o=") + k;
    QStringList sums, days;
    for (int d = 1; d <= 31; ++d) {
        sums << QStringLiteral("sum(h.d%1) as d%1").arg(d);
        days << QStringLiteral("h.d%1 as d%1,").arg(d);
    }
    return QStringLiteral("\n")
        + QStringLiteral("select distinct Trim(i.s_caption) collate \"ru-RU-x-icu\" as s_nom, Trim(p.s_caption) collate \"ru-RU-x-icu\" as fio, h.id_nom, \n")
        + QStringLiteral("case when h.i_night=0 then 'дн.' else 'ноч.' end as s_night, h.i_night,\n")
        + QStringLiteral("fl.i_time,\n")
        + QStringLiteral("fl.f_sum::numeric(1000,2) f_price,\n")
        + QStringLiteral("case when coalesce(fw.i_time,0)::numeric(1000,2)=0 then 0 else coalesce(fw.f_sum/fw.i_time,0)::numeric(1000,2) end average_price,\n")
        + QStringLiteral("fg.f_sum::numeric(1000,2) f_price_nom,\n")
        + days.join(QString()) + QStringLiteral("\n")
        + QStringLiteral("p.id, h.i_type\n")
        + QStringLiteral("from (select h.w_id, h.i_type, h.i_night, h.id_nom, ") + sums.join(QLatin1Char(','))
        + QStringLiteral("\n      from accounts_dep.h_tabel h where h.year=:i_year and h.month=:i_month and h.i_type=") + k
        + QStringLiteral("\n      group by h.w_id, h.i_type, h.i_night, h.id_nom) h\n")
        + QStringLiteral("join cmn_contractor.person p on p.id=h.w_id\n")
        + QStringLiteral("join cmn_classifier.item i on i.id=h.id_nom\n")
        + QStringLiteral("left join (select f.id_p, f.i_night, f.id_nom, sum(f.cnt) as i_time, sum(f.cnt*f.price) as f_sum ")
        + records + QStringLiteral("\n      group by f.id_p, f.i_night, f.id_nom) fl on fl.id_p=p.id and fl.i_night=h.i_night and fl.id_nom=h.id_nom\n")
        + QStringLiteral("left join (select f.id_p, f.i_night, sum(f.cnt) as i_time, sum(f.cnt*f.price) as f_sum ")
        + records + QStringLiteral("\n      group by f.id_p, f.i_night) fw on fw.id_p=p.id and fw.i_night=h.i_night\n")
        + QStringLiteral("left join (select f.id_nom, sum(coalesce(f.cnt*f.price,0)) as f_sum ")
        + records + QStringLiteral("\n      group by f.id_nom) fg on fg.id_nom=h.id_nom\n")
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
