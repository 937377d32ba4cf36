#pragma once
// Statements of the reports: the product summary sent to the spreadsheet by
// the reports window, the report by workers and by products, the detailed
// reports by workers and by products, and the printed monthly timesheet
// (also used by the spreadsheet export of the timesheet by shifts).
//
// Texts are kept exactly as the reports send them (line breaks included);
// ":name" parameters are bound by the data layer.  Date parameters come in
// pairs: an odd-numbered one holds the first day of the period (included),
// the next even-numbered one its end (excluded).

#include "domain/statements/named.h"

#include <QString>

namespace sql::reports {

// XLS_Rep of the reports window: good pieces and boxes per group, kind,
// stage and colour.  Parameters: data1, data2.
inline const QString kXLS_Rep = QStringLiteral(
    "select sum(smena.kol_vo-smena.brak)::numeric as kolvo, vid_oper.vid,\n"
    "izdel.nom, oper.naimen, color,izdel.massa*sum(smena.kol_vo-smena.brak) as mass \n"
    "from accounts_dep.smena,accounts_dep.izdel,accounts_dep.vid_oper, accounts_dep.oper where izdel.id=smena.i_id and vid_oper.id=oper.vid\n"
    "and oper.id=smena.o_id and smena.data<:data2 and smena.data>=:data1 \n"
    "group by izdel.nom,color, oper.naimen, vid_oper.vid, izdel.massa order by izdel.nom collate \"ru-RU-x-icu\"");

// t_Report of the report by workers (WorkersReportLayout).  Parameters: data1 .. data12.
// The log is summed per worker, group, kind, stage and colour, then the
// worker's hour-paid money of the period (per group and in all) is joined
// from the work records summed once.  Workers of one name, and the lines of
// one worker and group, come in a fixed order.
inline const QString kT_Report_Workers = QStringLiteral(
    "select r.fio, r.kolvo, r.vid, r.summa, r.nom, r.naimen, r.color,\n"
    "coalesce(fn.f_sum7,0)::numeric(10,2) f_sum7,\n"
    "coalesce(fn.f_sum8,0)::numeric(10,2) f_sum8,\n"
    "coalesce(fw.f_sum78,0)::numeric(10,2) f_sum78,\n"
    "(select coalesce(sum(f.cnt*f.price),0)::numeric(10,2) f_sum7_all from accounts_dep.fatigue f where f.d_date<:data10 and f.d_date>=:data9 and f.id_o=7777),\n"
    "(select coalesce(sum(f.cnt*f.price),0)::numeric(10,2) f_sum8_all from accounts_dep.fatigue f where f.d_date<:data12 and f.d_date>=:data11 and f.id_o=7778)\n"
    "from (select person.s_caption fio, sum(smena.kol_vo-smena.brak)::numeric(10,2) as kolvo,vid_oper.vid, \n"
    "      sum((kol_vo-brak)*smena.cena)::numeric(10,2) as summa,izdel.nom, oper.naimen, color, smena.w_id, izdel.id_nom\n"
    "      from cmn_contractor.person person,accounts_dep.smena,accounts_dep.izdel,accounts_dep.vid_oper,\n"
    "      accounts_dep.oper where w_id=" PW_SQL_PERSON_CODE_NUMBER " and izdel.id=smena.i_id and vid_oper.id=oper.vid\n"
    "      and oper.id=smena.o_id and smena.data<:data2 and smena.data>=:data1\n"
    "      group by fio, izdel.nom, vid_oper.vid, smena.w_id, izdel.id_nom, oper.naimen, color) r\n"
    "left join (select f.id_p, f.id_nom, sum(f.cnt*f.price) filter (where f.id_o=7777) as f_sum7,\n"
    "      sum(f.cnt*f.price) filter (where f.id_o=7778) as f_sum8\n"
    "      from accounts_dep.fatigue f where f.d_date<:data4 and f.d_date>=:data3 and f.id_o in (7777, 7778)\n"
    "      group by f.id_p, f.id_nom) fn on fn.id_p=r.w_id and fn.id_nom=r.id_nom\n"
    "left join (select f.id_p, sum(f.cnt*f.price) as f_sum78\n"
    "      from accounts_dep.fatigue f where f.d_date<:data8 and f.d_date>=:data7\n"
    "      group by f.id_p) fw on fw.id_p=r.w_id\n"
    "order by r.fio collate \"ru-RU-x-icu\", r.nom collate \"ru-RU-x-icu\", r.w_id, r.id_nom, r.vid, r.naimen, r.color");

// t_Report of the report by products (ProductsReportLayout).  Parameters: data1, data2.
inline const QString kT_Report_Products = QStringLiteral(
    "select sum(smena.kol_vo-smena.brak)::numeric as kolvo, vid_oper.vid,\n"
    "izdel.nom, oper.naimen, color,  round((izdel.massa*sum(smena.kol_vo-smena.brak))::numeric,2) as mass\n"
    "from accounts_dep.smena,accounts_dep.izdel,accounts_dep.vid_oper, accounts_dep.oper where izdel.id=smena.i_id and vid_oper.id=oper.vid\n"
    "and oper.id=smena.o_id and smena.data<:data2 and smena.data>=:data1 \n"
    "group by izdel.nom,color, oper.naimen, vid_oper.vid, izdel.massa order by izdel.nom collate \"ru-RU-x-icu\"");

// w_Report of the detailed report by workers (WorkerDetailReportLayout).  Parameters: data1 ..
// data22; the main period is data9 .. data10.  The log is summed per worker,
// product, kind, stage and colour; the worker's hour-paid money and hours of
// the period, day and night apart, are joined from the work records summed
// once per worker.  Workers of one name come in a fixed order.
inline const QString kW_Report = QStringLiteral(
    "select r.fio, r.marka, r.vid, r.naimen, r.sum_time, r.kolvo, r.brk, r.summa, r.color, r.s_prize,\n"
    "coalesce(f.f_sum7,0)::numeric(10,2) f_sum7,\n"
    "coalesce(f.f_sum7_n,0)::numeric(10,2) f_sum7_n,\n"
    "coalesce(f.f_sum8,0)::numeric(10,2) f_sum8,\n"
    "coalesce(f.f_sum8_n,0)::numeric(10,2) f_sum8_n,\n"
    "coalesce(f.f_sum7h,0)::numeric(10,2) f_sum7h,\n"
    "coalesce(f.f_sum7h_n,0)::numeric(10,2) f_sum7h_n,\n"
    "coalesce(f.f_sum8h,0)::numeric(10,2) f_sum8h,\n"
    "coalesce(f.f_sum8h_n,0)::numeric(10,2) f_sum8h_n,\n"
    "(select coalesce(sum(f.cnt*f.price),0)::numeric(10,2) f_sum7_all from accounts_dep.fatigue f where f.d_date<:data20 and f.d_date>=:data19 and f.id_o=7777),\n"
    "(select coalesce(sum(f.cnt*f.price),0)::numeric(10,2) f_sum8_all from accounts_dep.fatigue f where f.d_date<:data22 and f.d_date>=:data21 and f.id_o=7778)\n"
    "from (select s_caption fio, izdel.marka, vid_oper.vid, oper.naimen, sum(time) as sum_time,\n"
    "      sum(smena.kol_vo)::numeric(10,2) as kolvo, sum(smena.brak) as brk, sum((kol_vo-brak)*\n"
    "      smena.cena)::numeric(10,2) as summa, color, sum(prize*(kol_vo-brak)*cena/100)::numeric(10,2) as s_prize, w_id\n"
    "      from cmn_contractor.person person,accounts_dep.izdel,accounts_dep.oper,accounts_dep.smena,accounts_dep.vid_oper \n"
    "      where smena.o_id=oper.id and smena.w_id=" PW_SQL_PERSON_CODE_NUMBER " and smena.i_id=izdel.id \n"
    "      and oper.vid=vid_oper.id \n"
    "      and smena.data<:data10 and smena.data>=:data9 \n"
    "      group by fio, marka,vid_oper.vid, oper.naimen, color, w_id) r\n"
    "left join (select f.id_p,\n"
    "      sum(f.cnt*f.price) filter (where f.id_o=7777 and f.i_night=0) as f_sum7,\n"
    "      sum(f.cnt*f.price) filter (where f.id_o=7777 and f.i_night=1) as f_sum7_n,\n"
    "      sum(f.cnt*f.price) filter (where f.id_o=7778 and f.i_night=0) as f_sum8,\n"
    "      sum(f.cnt*f.price) filter (where f.id_o=7778 and f.i_night=1) as f_sum8_n,\n"
    "      sum(f.cnt) filter (where f.id_o=7777 and f.i_night=0) as f_sum7h,\n"
    "      sum(f.cnt) filter (where f.id_o=7777 and f.i_night=1) as f_sum7h_n,\n"
    "      sum(f.cnt) filter (where f.id_o=7778 and f.i_night=0) as f_sum8h,\n"
    "      sum(f.cnt) filter (where f.id_o=7778 and f.i_night=1) as f_sum8h_n\n"
    "      from accounts_dep.fatigue f where f.d_date<:data2 and f.d_date>=:data1 and f.id_o in (7777, 7778)\n"
    "      group by f.id_p) f on f.id_p=r.w_id\n"
    "order by r.fio collate \"ru-RU-x-icu\", r.marka collate \"ru-RU-x-icu\", r.vid collate \"ru-RU-x-icu\", r.naimen, r.w_id, r.color");

// i_Report of the detailed report by products (ProductDetailReportLayout).  Parameters: data1,
// data2.
inline const QString kI_Report = QStringLiteral(
    "select izdel.marka, vid_oper.vid vid, oper.naimen, izdel.nom,\n"
    "sum(smena.kol_vo)::numeric as kolvo, sum(smena.brak) as brk, \n"
    "sum((kol_vo-brak)*smena.cena) as summa, color, round((izdel.massa*sum(smena.kol_vo))::numeric,2) as mass \n"
    "from accounts_dep.izdel,accounts_dep.oper,accounts_dep.smena,accounts_dep.vid_oper where smena.o_id=oper.id and smena.i_id=izdel.id \n"
    "and smena.o_id=oper.id and oper.vid=vid_oper.id and smena.data<:data2 and \n"
    "smena.data>=:data1 group by izdel.nom, marka, vid_oper.vid, oper.naimen, color,massa \n"
    "order by izdel.nom collate \"ru-RU-x-icu\", izdel.marka collate \"ru-RU-x-icu\", vid_oper.vid collate \"ru-RU-x-icu\", oper.naimen");

// H_Tabel of the printed monthly timesheet (TimesheetPrintLayout): all lines of a worker
// summed per day.  Parameters: mnth, yea (integers).
inline const QString kH_Tabel = QStringLiteral(
    "select person.s_caption fio,sum(d1) as sd1,sum(d2) as sd2,sum(d3) as sd3,sum(d4) as sd4,\n"
    "sum(d5) as sd5,sum(d6) as sd6,sum(d7) as sd7,sum(d8) as sd8,sum(d9) as sd9,\n"
    "sum(d10) as sd10,sum(d11) as sd11,sum(d12) as sd12,sum(d13) as sd13,\n"
    "sum(d14) as sd14,sum(d15) as sd15,sum(d16) as sd16,sum(d17) as sd17,\n"
    "sum(d18) as sd18,sum(d19) as sd19,sum(d20) as sd20,sum(d21) as sd21,\n"
    "sum(d22) as sd22,sum(d23) as sd23,sum(d24) as sd24,sum(d25) as sd25,\n"
    "sum(d26) as sd26,sum(d27) as sd27,sum(d28) as sd28,sum(d29) as sd29,\n"
    "sum(d30) as sd30,sum(d31) as sd31 from accounts_dep.h_tabel, cmn_contractor.person person where\n"
    "h_tabel.w_id=" PW_SQL_PERSON_CODE_NUMBER " and month=:mnth and\n"
    // one row per worker: namesakes stay two rows
    "year=:yea group by h_tabel.w_id, fio order by person.s_caption collate \"ru-RU-x-icu\", h_tabel.w_id");

// The shop's maintenance and average-piecework money of a period, for the
// reports by workers when the period has no log rows to carry it.
// Parameters: data1, data2.
inline const QString kFatigueTotals = QStringLiteral(
    "select (select coalesce(sum(f.cnt*f.price),0)::numeric(10,2) from accounts_dep.fatigue f where f.d_date<:data2 and f.d_date>=:data1 and f.id_o=7777) as f_sum7_all,\n"
    "(select coalesce(sum(f.cnt*f.price),0)::numeric(10,2) from accounts_dep.fatigue f where f.d_date<:data2 and f.d_date>=:data1 and f.id_o=7778) as f_sum8_all");

inline const NamedList& all()
{
    static const NamedList l = {
        {"kXLS_Rep", kXLS_Rep},
        {"kT_Report_Workers", kT_Report_Workers},
        {"kT_Report_Products", kT_Report_Products},
        {"kW_Report", kW_Report},
        {"kI_Report", kI_Report},
        {"kH_Tabel", kH_Tabel},
        {"kFatigueTotals", kFatigueTotals},
    };
    return l;
}

} // namespace sql::reports
