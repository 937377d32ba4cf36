#pragma once
#include "domain/statements/named.h"

// Statements of the products directory: the list, the production and price
// counts of a product before it is deleted, the groups offered by the edit
// dialog, the duplicate check, the writes into the goods catalogue and the
// deletes.  Values are bound as ":name" parameters where the texts once
// carried them spliced in.
namespace sql::products {

// Izdel of the data module.
inline const QString kIzdel = QStringLiteral("select *  from accounts_dep.IZDEL order by marka collate \"ru-RU-x-icu\"");

// Izdel_Smena: production log rows of a product since a day.  Parameters:
// id_ii (product id), dt (date).
inline const QString kIzdel_Smena = QStringLiteral(
    "select count(*) as cnt from accounts_dep.smena s where s.i_id =:id_ii and s.\"data\">=:dt");

// ii_oper: priced operations of a product.  Parameter: id_ii.
inline const QString kIi_oper = QStringLiteral(
    "select count(*) as cnt from accounts_dep.oper o where o.i_id =:id_ii");

// item of the edit dialog: the classifier items; the dialog keeps the
// nomenclature groups in use (level 2, not excluded) on the client.
inline const QString kItem = QStringLiteral(
    "select id_classifier, id_level, s_code, s_caption, s_description, d_excluded_date, id_parent, id, b_excluded "
    "from cmn_classifier.item order by s_caption collate \"ru-RU-x-icu\"");

// Duplicate marks.  Parameters: marka (the trimmed mark in upper case) and,
// when changing, id (the product's own row, not counted).
inline const QString kMarkaExistsAdd = QStringLiteral(
    "select count(*) as cnt from accounts_dep.izdel where upper(marka)=:marka");
inline const QString kMarkaExistsChange = QStringLiteral(
    "select count(*) as cnt from accounts_dep.izdel where upper(marka)=:marka and id<>:id");

// Parameters: marka, massa (number), id_class_item (group id), id.  The
// update writes only what the user changed: a value left null keeps what
// the row holds now, whoever wrote it.
inline const QString kInsert = QStringLiteral(
    "INSERT INTO cmn_gds_and_srv.gds_and_srv(s_caption, s_description, id_msm_bs, massa, id_class_item)"
    "VALUES(:marka, '', 6, :massa,:id_class_item)");
inline const QString kUpdate = QStringLiteral(
    "UPDATE cmn_gds_and_srv.gds_and_srv SET s_caption=coalesce(:marka, s_caption), s_description='', id_msm_bs=6, "
    "massa=coalesce(:massa, massa), id_class_item=coalesce(:id_class_item, id_class_item) where id=:id");

// Deletes of a product with its prices and production rows.  Parameter: id.
inline const QString kDeleteOper = QStringLiteral("delete from accounts_dep.oper o where o.i_id =:id");
inline const QString kDeleteSmena = QStringLiteral("delete from accounts_dep.smena s where s.i_id =:id");
inline const QString kDeleteProduct = QStringLiteral("delete from cmn_gds_and_srv.gds_and_srv  where id=:id");

inline const NamedList& all()
{
    static const NamedList l = {
        {"kIzdel", kIzdel},
        {"kIzdel_Smena", kIzdel_Smena},
        {"kIi_oper", kIi_oper},
        {"kItem", kItem},
        {"kMarkaExistsAdd", kMarkaExistsAdd},
        {"kMarkaExistsChange", kMarkaExistsChange},
        {"kInsert", kInsert},
        {"kUpdate", kUpdate},
        {"kDeleteOper", kDeleteOper},
        {"kDeleteSmena", kDeleteSmena},
        {"kDeleteProduct", kDeleteProduct},
    };
    return l;
}

} // namespace sql::products
