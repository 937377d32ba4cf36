#pragma once
// Statements of the production log entry: the position dialog's duplicate
// check, insert and update, the timesheet cell upkeep, deletion and
// acceptance of positions, and the position dialog's helper list.
//
// Every value is a bound ":name" parameter. Only the day column of a
// timesheet line (d1..d31) is part of the text, made from a day number.

#include "domain/statements/named.h"

#include <QString>

namespace sql::entry {

// Same worker, operation, product, day, shift and colour.
inline const QString kDuplicateNew = QStringLiteral(
    "select count(id) as cnt from accounts_dep.SMENA where w_id=:w_id and o_id=:o_id and i_id=:i_id "
    "and data=:data and smena=:smena and color=:color");

// The same, leaving out the row being changed.
inline const QString kDuplicateChange = QStringLiteral(
    "select count(id) as cnt from accounts_dep.SMENA where w_id=:w_id and o_id=:o_id and i_id=:i_id "
    "and data=:data and smena=:smena and id<>:id and color=:color");

inline const QString kInsert = QStringLiteral(
    "insert into accounts_dep.SMENA(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod,ok, "
    "prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use) "
    "values(:w_id, :i_id, :o_id, :cena, :kol_vo, :brak, :data, :smena, :color, :time, :vvod, :ok, 0, "
    ":id_doc, :id_doc_item, :f_gds_qty_use, :id_gds_use, :id_cons_use) returning id as cur_id");

// The acceptance mark is left as it is.
inline const QString kUpdate = QStringLiteral(
    "update accounts_dep.SMENA set w_id=:w_id, i_id=:i_id, o_id=:o_id, cena=:cena, kol_vo=:kol_vo, brak=:brak, "
    "data=:data, smena=:smena, color=:color, time=:time, vvod=:vvod, prize=0, id_doc=:id_doc, "
    "id_doc_item=:id_doc_item, f_gds_qty_use=:f_gds_qty_use, id_gds_use=:id_gds_use, id_cons_use=:id_cons_use "
    "where id=:id");

// Where a position stood before it is changed or deleted; the row stays
// locked until the action ends.
inline const QString kPositionPlace = QStringLiteral(
    "select w_id, data, smena from accounts_dep.smena where id=:id for update");

// Positions and timesheet lines of one worker are written by one action at a
// time, across all clients: the lock lasts until the action's transaction ends.
// The columns of a position a change dialog shows, read once the row is
// locked, to tell whether another client changed them after the dialog opened.
inline const QString kPositionValues = QStringLiteral(
    "select w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, \"time\" from accounts_dep.smena where id=:id");

inline const QString kLockWorker = QStringLiteral("select pg_advisory_xact_lock(:ns::int, :w_id::int)");

inline const QString kDelete = QStringLiteral("delete from accounts_dep.smena where id=:id");

// updtOK of the main window.
inline const QString kUpdtOK = QStringLiteral("update accounts_dep.smena set ok=:ok where id=:id");

// Timesheet upkeep of one worker, shift and day.
inline const QString kLineCount = QStringLiteral(
    "select count(w_id) as cnt from accounts_dep.h_tabel where w_id=:w_id and smena=:smena and month=:month "
    "and year=:year");

inline const QString kDayTotal = QStringLiteral(
    "select sum(time) as tim from accounts_dep.smena where w_id=:w_id and smena=:smena and data=:data "
    "group by w_id, smena, data");

inline QString lineUpdate(int day)
{
    return QStringLiteral("update accounts_dep.h_tabel set d%1=:tim where w_id=:w_id and smena=:smena "
                          "and month=:month and year=:year")
        .arg(day);
}

inline QString lineInsert(int day)
{
    return QStringLiteral("insert into accounts_dep.h_tabel(smena, w_id, month, year, d%1) "
                          "values(:smena, :w_id, :month, :year, :tim)")
        .arg(day);
}

// The lowest norm price of a priced operation (what "Цена база" shows for a
// position opened for a change).
inline const QString kListPrice = QStringLiteral(
    "select min(price) as cena from accounts_dep.norm where o_id=:o_id");

// Helper list `person` of the position dialog.
inline const QString kPerson = QStringLiteral(
    "select pt.id as pt_id, pt.f_time, pt.f_time*pt.f_count as f_count,  p.* from accounts_dep.person p, "
    "accounts_dep.person_temp pt where p.id=pt.id_person and pt.id_smena =:s_id");

// Helpers not saved are dropped when the dialog closes.
inline const QString kPersonTempDrop = QStringLiteral(
    "DELETE FROM accounts_dep.person_temp WHERE id_smena=:id");

inline const NamedList& all()
{
    static const NamedList l = {
        {"kDuplicateNew", kDuplicateNew},   {"kDuplicateChange", kDuplicateChange},
        {"kInsert", kInsert},               {"kUpdate", kUpdate},
        {"kPositionPlace", kPositionPlace}, {"kPositionValues", kPositionValues},
        {"kLockWorker", kLockWorker},
        {"kDelete", kDelete},               {"kUpdtOK", kUpdtOK},
        {"kLineCount", kLineCount},         {"kDayTotal", kDayTotal},
        {"lineUpdate(1)", lineUpdate(1)},   {"lineUpdate(31)", lineUpdate(31)},
        {"lineInsert(1)", lineInsert(1)},   {"lineInsert(31)", lineInsert(31)},
        {"kListPrice", kListPrice},         {"kPerson", kPerson},
        {"kPersonTempDrop", kPersonTempDrop},
    };
    return l;
}

} // namespace sql::entry
