#pragma once
#include <QString>

namespace db {
class DbError;
}

// What the directory windows tell the user when another client got to a row
// first: it was deleted meanwhile, or the database refused a duplicate or a
// row still referred to.
namespace shared_rows {

// True, after telling the user in an error box, when a write keyed by an id
// changed no row: another client deleted it. The caller reloads its list.
bool gone(int affected);
// The text of that box.
QString goneText();

// SQLSTATE 23505: a unique index refused the row.
bool isDuplicate(const db::DbError& e);
// SQLSTATE 23503: a foreign key refused the row or the delete.
bool isReferenced(const db::DbError& e);

} // namespace shared_rows
