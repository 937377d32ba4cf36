/*
 * Holds the SQL texts sent at start-up: reading, updating or inserting the row of accounts_dep.ver
 * that holds d, t and delim, and the production-log queries of one date per shift. The shift
 * queries join smena with person, izdel, oper and vid_oper, drop rows whose ok equals :ok, and
 * order them by worker name, product, kind and operation under the ru-RU ICU collation.
 * smenaStatement derives each shift's query from these texts, and all() gathers every text under a
 * name.
 */
#pragma once
#include "domain/statements/named.h"

// Statements of start-up, the build-stamp check and the daily production log.
namespace sql::startup {

// Reads one row only; kVerUpdate picks its row the same way, through limit 1.
inline const QString kVerRead = QStringLiteral("select d, t, delim from accounts_dep.ver limit 1");
// Works on the first row only, as the check reads it.
inline const QString kVerUpdate = QStringLiteral(
    "update accounts_dep.ver set d = :d, t = :t "
    "where ctid = (select ctid from accounts_dep.ver limit 1)");
// Binds only :d and :t; delim is set by the statement itself, not by a parameter.
inline const QString kVerInsert = QStringLiteral(
    "insert into accounts_dep.ver (d, t, delim) values (:d, :t, '')");

// summa is (kol_vo - brak) * cena rounded to 2 places, e.g. kol_vo 10, brak 2, cena 1.5 gives
// 12.00. Its columns come in a different order than kSmena2's (id first, brak before kol_vo).
inline const QString kSmena1 = QString::fromUtf8(
    "select smena.id, smena.data, smena.smena, smena.i_id, smena.o_id, smena.w_id, \n"
    "smena.cena,person.s_caption fio, izdel.marka, vid_oper.vid, (SELECT (CASE naimen WHEN 0 THEN 'Готовая продукция' ELSE 'Заготовки' END)) as nmn, oper.naimen,  smena.brak, smena.kol_vo::numeric,\n"
    "round((kol_vo-brak)*smena.cena::numeric, 2) as summa, smena.prize, color,time, smena.ok, vvod, smena.id_doc, smena.id_doc_item, smena.f_gds_qty_use, smena.id_gds_use, smena.id_cons_use\n"
    "from cmn_contractor.person person, accounts_dep.izdel,accounts_dep.oper,accounts_dep.smena,accounts_dep.vid_oper \n"
    "where smena.i_id=izdel.id and smena.o_id=oper.id and (w_id=person.id or " PW_SQL_PERSON_CODE_NUMBER "=w_id) and \n"
    "oper.vid=vid_oper.id and smena.smena=1 and smena.data=:data and ok!=:ok order by \n"
    "person.s_caption collate \"ru-RU-x-icu\", izdel.marka collate \"ru-RU-x-icu\", vid_oper.vid collate \"ru-RU-x-icu\", oper.naimen, color, smena.id");

// The template of every shift but 1; its filter text smena.smena=2 is what smenaStatement
// rewrites.
inline const QString kSmena2 = QString::fromUtf8(
    "select smena.data, smena.smena, smena.i_id, smena.o_id, smena.w_id, \n"
    "smena.cena, s_caption fio, izdel.marka, vid_oper.vid, (SELECT (CASE naimen WHEN 0 THEN 'Готовая продукция' ELSE 'Заготовки' END)) as nmn, oper.naimen, smena.kol_vo::numeric, smena.brak, \n"
    "round((kol_vo-brak)*smena.cena::numeric, 2) as summa, smena.prize, smena.id, color,time,smena.ok,vvod, smena.id_doc, smena.id_doc_item, smena.f_gds_qty_use, smena.id_gds_use, smena.id_cons_use  \n"
    "from cmn_contractor.person person,accounts_dep.izdel,accounts_dep.oper,accounts_dep.smena,accounts_dep.vid_oper \n"
    "where smena.i_id=izdel.id and smena.o_id=oper.id and (w_id=person.id or " PW_SQL_PERSON_CODE_NUMBER "=w_id) and \n"
    "oper.vid=vid_oper.id and smena.smena=2 and smena.data=:data and ok<>:ok order by person.s_caption collate \"ru-RU-x-icu\", \n"
    // one worker's rows in the order of the first shift, so that a reload never reshuffles them
    "izdel.marka collate \"ru-RU-x-icu\", vid_oper.vid collate \"ru-RU-x-icu\", oper.naimen, color, smena.id");

// Shift 1 gets kSmena1 as it stands; any other number gets a copy of kSmena2, so shifts 3 and 4
// share shift 2's columns and order.
inline QString smenaStatement(int shift)
{
    if (shift == 1)
        return kSmena1;
    QString s = kSmena2;
    // Works only while kSmena2 holds exactly "smena.smena=2"; changed spacing there would leave
    // every shift reading shift 2. Shift 3 gives smena.smena=3.
    if (shift != 2)
        s.replace(QStringLiteral("smena.smena=2"), QStringLiteral("smena.smena=%1").arg(shift));
    return s;
}

inline const NamedList& all()
{
    // Built once on the first call; the Smena entries are computed texts.
    static const NamedList l = {
        {"kVerRead", kVerRead},     {"kVerUpdate", kVerUpdate},       {"kVerInsert", kVerInsert},
        {"Smena1", smenaStatement(1)}, {"Smena2", smenaStatement(2)}, {"Smena3", smenaStatement(3)},
        {"Smena4", smenaStatement(4)},
    };
    return l;
}

} // namespace sql::startup
