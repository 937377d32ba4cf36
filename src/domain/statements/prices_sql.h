#pragma once
#include "domain/statements/named.h"

// Statements of the price list, the priced operation dialog, the norms
// dialog, the selection for a position and the export of the price list.
// Values that the list and the dialogs put into a statement are bound as
// ":name" parameters.
namespace sql::prices {

// Oper: one row per priced operation with at least one norm and a product
// in a nomenclature group; norma = number of norms, cena = lowest norm price.
inline const QString kOper = QString::fromUtf8(
    "select izdel.MARKA, vid_oper.VID, oper.NAIMEN, i.s_caption  , (SELECT (CASE naimen WHEN 0 THEN 'Готовая продукция' ELSE 'Заготовки' END)) as nmn,\n"
    "count(o_id) norma, min(price)::numeric cena, oper.id, oper.i_id, oper.VID as oper_vid \n"
    "from accounts_dep.norm,accounts_dep.OPER,accounts_dep.IZDEL,accounts_dep.VID_OPER, cmn_classifier.item i\n"
    "where OPER.i_id=IZDEL.id and norm.o_id=oper.id and oper.vid=vid_oper.id and i.id =izdel.id_class_item\n"
    "group by izdel.MARKA, vid_oper.VID, oper.NAIMEN, oper.id, oper.i_id, oper.VID, i.s_caption  \n"
    "order by izdel.marka collate \"ru-RU-x-icu\", vid_oper.vid collate \"ru-RU-x-icu\", oper.naimen");

// XLS_Rep of the price list: every priced operation, with or without norms,
// with its stored cena_new.
inline const QString kXLS_Rep = QString::fromUtf8(
    "select izdel.MARKA, vid_oper.VID, oper.NAIMEN,(SELECT (CASE naimen WHEN 0 THEN 'Готовая продукция' ELSE 'Заготовки' END)) as nmn, oper.CENA_new as cena, oper.id, oper.i_id,\n"
    " oper.VID as oper_vid from accounts_dep.OPER,accounts_dep.IZDEL,accounts_dep.VID_OPER where OPER.i_id=IZDEL.id \n"
    "and oper.vid=vid_oper.id order by izdel.marka collate \"ru-RU-x-icu\", vid_oper.vid collate \"ru-RU-x-icu\", oper.naimen");

// Duplicate checks of the operation dialog (a column cnt for CheckExists).
inline const QString kCheckAdd = QStringLiteral(
    "select count(ID) as cnt from accounts_dep.OPER where vid=:vid and naimen=:naimen and i_id=:i_id");
inline const QString kCheckChange = QStringLiteral(
    "select count(*) as cnt from accounts_dep.OPER where vid=:vid and naimen=:naimen and i_id=:i_id and id<>:id");

// Taken before the duplicate check and held until the write is committed:
// two clients adding or changing an operation of the same kind go one
// after the other, so the second one's check sees the first one's row.
// Parameter: vid.
inline const QString kLockKind = QStringLiteral("select id from accounts_dep.vid_oper where id=:vid for update");

// Oper_ins, Oper_ed, Oper_del. The insert hands back the new id so that the
// operation's first norm can be written with it.
inline const QString kOperIns = QStringLiteral(
    "insert into accounts_dep.oper(vid, naimen, i_id, cena_new)values (:vid, :naimen, :i_id, 0) returning id");
inline const QString kOperEd = QStringLiteral(
    "update accounts_dep.oper set vid=:vid, naimen=:naimen,  i_id=:i_id where id=:id");
inline const QString kOperDel = QStringLiteral("delete from accounts_dep.oper where id=:id");

// The first norm of a new operation: without a norm the operation would not
// be in the list, so the user could not find it to set its price.
inline const QString kFirstNorm = QStringLiteral(
    "insert into accounts_dep.norm (o_id, norma, price, prize) values (:o_id, 0, 0, 0)");
// The norms go together with their operation.
inline const QString kNormsOfOperDel = QStringLiteral("delete from accounts_dep.norm where o_id=:id");

// Product mark of the selection's operation text.
inline const QString kProductMark = QStringLiteral("select marka from accounts_dep.izdel where id=:id");

// The norms of one operation, in norma order, as the norms dialog edits them.
inline const QString kNormSelect = QStringLiteral(
    "select id, o_id, norma, price, prize from accounts_dep.norm where o_id=:o_id order by norma, id");
inline const QString kNormInsert = QStringLiteral(
    "insert into accounts_dep.norm (o_id, norma, price, prize) values (:o_id, :norma, :price, coalesce(:prize, 0)) "
    "returning id");
// A value left null (a cell the user did not change) keeps what the row
// holds now.
inline const QString kNormUpdate = QStringLiteral(
    "update accounts_dep.norm set norma=coalesce(:norma, norma), price=coalesce(:price, price), "
    "prize=coalesce(:prize, prize) where id=:id");
inline const QString kNormDelete = QStringLiteral("delete from accounts_dep.norm where id=:id");

inline const NamedList& all()
{
    static const NamedList l = {
        {"Oper", kOper},
        {"XLS_Rep", kXLS_Rep},
        {"kCheckAdd", kCheckAdd},
        {"kCheckChange", kCheckChange},
        {"kLockKind", kLockKind},
        {"Oper_ins", kOperIns},
        {"Oper_ed", kOperEd},
        {"Oper_del", kOperDel},
        {"kFirstNorm", kFirstNorm},
        {"kNormsOfOperDel", kNormsOfOperDel},
        {"kProductMark", kProductMark},
        {"kNormSelect", kNormSelect},
        {"kNormInsert", kNormInsert},
        {"kNormUpdate", kNormUpdate},
        {"kNormDelete", kNormDelete},
    };
    return l;
}

} // namespace sql::prices
