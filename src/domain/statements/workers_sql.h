#pragma once
#include "domain/statements/named.h"

// Statements of the workers directory: the list, the lookup tables of the
// edit dialog, and the writes of a worker.
namespace sql::workers {

// The shared query Workers.
inline const QString kWorkers = QStringLiteral("select * from accounts_dep.person order by fio collate \"ru-RU-x-icu\"");

// Lookup tables of the edit dialog, read whole as tables are.
inline const QString kDepartments = QStringLiteral("select * from cmn_department.department");
inline const QString kStaffpos = QStringLiteral("select * from hrms_staffpos.staffpos");
inline const QString kRoles = QStringLiteral("select * from adm_role.roles");

// The department caption goes into s_staffpos_hl as text.
inline const QString kInsert = QStringLiteral(
    "INSERT INTO accounts_dep.person (fio, s_staffpos_hl)VALUES(:fio, :s_staffpos_hl)");
// A value left null (a name not retyped, a department list not touched)
// keeps what the row holds now.
inline const QString kUpdate = QStringLiteral(
    "UPDATE accounts_dep.person SET fio=coalesce(:fio, fio), s_staffpos_hl=coalesce(:s_staffpos_hl, s_staffpos_hl) "
    "where accounts_dep.person.id=:id");
inline const QString kDelete = QStringLiteral("delete from accounts_dep.person where id =:id");

inline const NamedList& all()
{
    static const NamedList l = {
        {"kWorkers", kWorkers}, {"kDepartments", kDepartments}, {"kStaffpos", kStaffpos},
        {"kRoles", kRoles},     {"kInsert", kInsert},           {"kUpdate", kUpdate},
        {"kDelete", kDelete},
    };
    return l;
}

} // namespace sql::workers
