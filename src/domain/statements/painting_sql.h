#pragma once
#include "domain/statements/named.h"

// Statements of the painting operator dialog and its choice of painting work.
namespace sql::painting {

// The query `painting_temp`: the operator's lines, each with its pay
// (pay per hour × hours), in the order they were added.
inline const QString kList = QStringLiteral(
    "SELECT id_p, id_i, pt.id, id_o, i.marka, vo.vid, pt.color, pt.f_time, (pt.f_count*pt.f_time)::t_money f_count\n"
    "FROM accounts_dep.painting_temp pt,accounts_dep.person p, accounts_dep.izdel i,accounts_dep.oper o,"
    "accounts_dep.vid_oper vo\n"
    "where p.id=pt.id_p and pt.id_p =:p_id and pt.id_i=i.id and pt.id_o=o.id and o.vid=vo.id order by pt.id;");

// The query `painting_temp_sum`: the operator's total pay and hours.
inline const QString kSum = QStringLiteral(
    "SELECT pt.id_p, sum(pt.f_count*pt.f_time)::t_money f_count,sum(pt.f_time)::t_money f_time\n"
    "FROM accounts_dep.painting_temp pt,accounts_dep.person p, accounts_dep.izdel i,accounts_dep.oper o,"
    "accounts_dep.vid_oper vo\n"
    "where p.id=pt.id_p and pt.id_p =:p_id and pt.id_i=i.id and pt.id_o=o.id and o.vid=vo.id group by pt.id_p;");

// The query `painting` of the choice list: the painting work of a day and
// shift grouped by product, operation and colour, with the group's pay and
// hours. Positions without hours are left out.
inline const QString kChoice = QStringLiteral(
    "select distinct s.data, s.smena, s.i_id, s.o_id, \n"
    " izdel.marka, vid_oper.vid, s.color, sum(s.cena*(s.kol_vo-s.brak))::numeric(100,2) as f_summ, "
    "sum(s.\"time\") as t_time\n"
    "from accounts_dep.izdel,accounts_dep.oper,accounts_dep.smena s,accounts_dep.vid_oper \n"
    "where s.i_id=izdel.id and s.o_id=oper.id and vid_oper.vid like 'ПОКРАСКА%' and s.smena =:i_smena "
    "and s.\"time\">0 and\n"
    "oper.vid=vid_oper.id and s.data=:d_date group by s.data, s.smena, s.i_id, s.o_id, izdel.marka, "
    "vid_oper.vid, s.color\n"
    "order by izdel.marka, vid_oper.vid, color");

inline const QString kAddLine = QStringLiteral(
    "insert into accounts_dep.painting_temp(id_i, id_p, id_o, f_count, f_time, color) "
    "values(:id_i, :id_p, :id_o, :f_count, :f_time, :color)");

inline const QString kDeleteLine = QStringLiteral("DELETE FROM accounts_dep.painting_temp WHERE id=:id");

// Every line of one operator.
inline const QString kClearOperator = QStringLiteral("DELETE FROM accounts_dep.painting_temp WHERE id_p=:id_p");

// The operator's lines a save pays, locked so that a second client saving
// the same operator waits and then finds nothing left to pay.
inline const QString kLockForSave = QStringLiteral(
    "select id from accounts_dep.painting_temp where id_p=:id_p for update");

// The positions of the day and shift whose painting groups the operator's
// lines pay for, held against a deletion until the save ends.
inline const QString kLockPaintedPositions = QStringLiteral(
    "select s.id from accounts_dep.smena s join accounts_dep.painting_temp pt "
    "on s.i_id=pt.id_i and s.o_id=pt.id_o and s.color=pt.color "
    "where pt.id_p=:id_p and s.data=:data and s.smena=:smena for key share of s");

// The operator's lines whose painting group has no position left that day
// and shift (another client deleted or moved them).
inline const QString kLinesWithoutPositions = QStringLiteral(
    "select count(*) as cnt from accounts_dep.painting_temp pt where pt.id_p=:id_p and not exists "
    "(select 1 from accounts_dep.smena s where s.i_id=pt.id_i and s.o_id=pt.id_o and s.color=pt.color "
    "and s.data=:data and s.smena=:smena)");

// The operator's production log row: product, operation and colour 7780,
// one piece priced at his total pay, his total hours, entered today, not
// accepted, no premium, no document links.
inline const QString kInsertLogRow = QStringLiteral(
    "insert into accounts_dep.SMENA(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod,ok, "
    "prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use) "
    "values(:w_id, 7780, 7780, :cena,1,0, :data, :smena, 7780,:time::numeric, :vvod, 'no', 0, 0, 0, 0, 0, 0)");

inline const NamedList& all()
{
    static const NamedList l = {
        {"kList", kList},           {"kSum", kSum},                   {"kChoice", kChoice},
        {"kAddLine", kAddLine},     {"kDeleteLine", kDeleteLine},     {"kClearOperator", kClearOperator},
        {"kLockForSave", kLockForSave}, {"kInsertLogRow", kInsertLogRow},
        {"kLockPaintedPositions", kLockPaintedPositions}, {"kLinesWithoutPositions", kLinesWithoutPositions},
    };
    return l;
}

} // namespace sql::painting
