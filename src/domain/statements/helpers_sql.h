#pragma once
#include "domain/statements/named.h"

// Statements of the helper workers of a position: their temporary rows and
// the production log rows they become. The dialog's list and its clean-up on
// closing are with the position dialog's statements.
namespace sql::helpers {

inline const QString kInsertTemp = QStringLiteral(
    "insert into accounts_dep.person_temp(id_smena, id_person, f_count, f_time, type) "
    "values(:id_smena, :id_person, :f_count, :f_time, 1)");

inline const QString kDeleteTemp = QStringLiteral("DELETE FROM accounts_dep.person_temp WHERE id=:id");

// The rows a save turns into log rows, locked so that a second client saving
// the same position waits and then finds them gone instead of paying twice.
inline const QString kLockForSave = QStringLiteral(
    "select pt.id as pt_id from accounts_dep.person p, accounts_dep.person_temp pt "
    "where p.id=pt.id_person and pt.id_smena =:s_id order by pt.id for update of pt");

// The position the helpers belong to, held against a deletion until the save
// ends (no row: another client deleted it).
inline const QString kLockPosition = QStringLiteral(
    "select id from accounts_dep.smena where id=:s_id for key share");

// One helper's production log row: helper work (7779) on the position's
// product, day, shift and colour, one piece priced at his total pay, his
// hours, entered now, not accepted. Values come from his temporary row as
// the server holds it.
inline const QString kInsertLogRow = QStringLiteral(
    "insert into accounts_dep.SMENA(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod,ok, "
    "prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use) "
    "select pt.id_person, :i_id::integer, 7779, pt.f_time*pt.f_count, 1, 0, :data::date, :smena::integer, "
    ":color::integer, pt.f_time, now(), "
    "'no', 0, 0, 0, 0, 0, 0 from accounts_dep.person_temp pt where pt.id=:pt_id");

inline const NamedList& all()
{
    static const NamedList l = {
        {"kInsertTemp", kInsertTemp},   {"kDeleteTemp", kDeleteTemp},
        {"kLockForSave", kLockForSave}, {"kInsertLogRow", kInsertLogRow},
        {"kLockPosition", kLockPosition},
    };
    return l;
}

} // namespace sql::helpers
