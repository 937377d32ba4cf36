#pragma once
#include "data/db_error.h"

#include <QString>

namespace db {

// What the user reads about a failed statement: a Russian sentence for the
// refusals an office meets (a record still in use, a duplicate, a row held by
// another client, a timeout, a lost connection), with the server's own words
// as details. Any other failure of the server says that the action was
// cancelled and nothing written, the server's words again as details; the
// program's own refusals (RowGone, or no SQLSTATE and no statement) are
// shown as they are.
struct ErrorText {
    QString text;
    QString details; // empty when the text is the whole story
};

// From the SQLSTATE, the server's message and detail line, and the failing
// statement (whose first word tells a refused delete from a refused save).
ErrorText describeError(const QString& sqlState, const QString& serverMessage, const QString& serverDetail = {},
                        const QString& statement = {});
ErrorText describeError(const DbError& e);

} // namespace db
