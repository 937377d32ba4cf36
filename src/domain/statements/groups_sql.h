#pragma once
#include "domain/statements/named.h"

// Statements of the nomenclature groups directory: the list, the usage
// counts that stop a delete, and the writes of one group.
namespace sql::groups {

// item of the list window: the level-2 classifier items, "V" when not in use.
inline const QString kItem = QStringLiteral(
    "select *, case when b_excluded=1  then 'V' else '' end as s_excl from cmn_classifier.item "
    "where id_level=2 order by s_caption collate \"ru-RU-x-icu\"");

// item_gds: goods of a group, hour-paid work booked to it, production log
// rows of its goods.  Parameters: id_nom3, id_nom1, id_nom2 (the group id).
inline const QString kItem_gds = QStringLiteral(
    "select (select count(gds.*) cnt_gds from cmn_gds_and_srv.gds_and_srv gds where gds.id_class_item = :id_nom3),\n"
    "(select count(f.*) cnt_f from accounts_dep.fatigue f where f.id_nom = :id_nom1),\n"
    "(select count(s.*) cnt_s from accounts_dep.smena s,cmn_gds_and_srv.gds_and_srv gds where gds.id = s.i_id and gds.id_class_item = :id_nom2)");

// Parameters: s_caption (the trimmed name), b_excluded (1 not in use, 0 in
// use), id.  A new group takes its level, classifier and parent from the
// database's defaults for classifier items.
inline const QString kInsert = QStringLiteral(
    "INSERT INTO cmn_classifier.item(s_caption, b_excluded) VALUES(:s_caption, :b_excluded)");
// The update keeps what the row holds now for a value left null (not
// changed by the user).
inline const QString kUpdate = QStringLiteral(
    "UPDATE cmn_classifier.item SET s_caption=coalesce(:s_caption, s_caption), "
    "b_excluded=coalesce(:b_excluded, b_excluded) where id=:id");
inline const QString kDelete = QStringLiteral("DELETE FROM cmn_classifier.item WHERE id=:id");

inline const NamedList& all()
{
    static const NamedList l = {
        {"kItem", kItem}, {"kItem_gds", kItem_gds}, {"kInsert", kInsert}, {"kUpdate", kUpdate}, {"kDelete", kDelete},
    };
    return l;
}

} // namespace sql::groups
