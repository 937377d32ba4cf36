#pragma once
#include "domain/statements/named.h"

// Statements of the operation kinds directory: the list, the duplicate
// check and the writes of one kind.
namespace sql::kinds {

// Vid_oper of the data module.
inline const QString kVid_oper = QStringLiteral("select * from accounts_dep.VID_OPER order by vid collate \"ru-RU-x-icu\"");

// Duplicate names.  Parameters: vid (the trimmed name in upper case) and,
// when changing, id (the kind's own row, not counted).
inline const QString kVidExistsAdd = QStringLiteral(
    "select count(*) as cnt from accounts_dep.vid_oper where upper(vid)=:vid");
inline const QString kVidExistsChange = QStringLiteral(
    "select count(*) as cnt from accounts_dep.vid_oper where upper(vid)=:vid and id<>:id");

// Parameters: vid (the trimmed name), id.  An unchanged name is bound as
// null, so the update only says whether the row is still there.
inline const QString kInsert = QStringLiteral("insert into accounts_dep.vid_oper(vid) values(:vid)");
inline const QString kUpdate = QStringLiteral("update accounts_dep.vid_oper set vid=coalesce(:vid, vid) where id=:id");
inline const QString kDelete = QStringLiteral("delete from accounts_dep.vid_oper where id=:id");

inline const NamedList& all()
{
    static const NamedList l = {
        {"kVid_oper", kVid_oper},   {"kVidExistsAdd", kVidExistsAdd}, {"kVidExistsChange", kVidExistsChange},
        {"kInsert", kInsert},       {"kUpdate", kUpdate},             {"kDelete", kDelete},
    };
    return l;
}

} // namespace sql::kinds
