#pragma once
#include "data/db_error.h"

namespace testing {

// Runs fn, which must fail with a database error; gives that error (SQLSTATE
// "none" when nothing failed).
template <typename F>
db::DbError failure(F&& fn)
{
    try {
        fn();
    } catch (const db::DbError& e) {
        return e;
    }
    return db::DbError(QStringLiteral("no error"), QStringLiteral("none"));
}

} // namespace testing
