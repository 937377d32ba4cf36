#pragma once
// Statements of the month check that compares the timesheet table with what
// the month rebuilds would write.

#include "domain/statements/named.h"

#include <QString>

namespace sql::reconciliation {

// The month's timesheet lines, the days of lines that share a key added up.
inline QString monthLines()
{
    QString days;
    for (int d = 1; d <= 31; ++d)
        days += QStringLiteral(", sum(d%1) as d%1").arg(d);
    return QStringLiteral("select coalesce(w_id, 0) as w_id, smena, i_type, coalesce(i_night, 0) as i_night, "
                          "coalesce(id_nom::text, '') as id_nom")
           + days
           + QStringLiteral(" from accounts_dep.h_tabel where month = :mnth and year = :yea "
                            "group by 1, 2, 3, 4, 5");
}
inline const QString kMonthLines = monthLines();

// The check rebuilds the month in a transaction it always rolls back.  In a
// closed month it lifts the closing inside that transaction, so the rebuild
// may run; no other session sees the lifted row, and the rollback puts it
// back.
inline const QString kLiftClosingForCheck = QStringLiteral(
    "delete from accounts_dep.closed_month where year = :yea and month = :mnth");

// Names of the workers with a difference; :ids is an integer array literal.
inline const QString kWorkerNames = QStringLiteral(
    "select id, trim(fio) as fio from accounts_dep.person where id = any(cast(:ids as integer[]))");

inline const NamedList& all()
{
    static const NamedList l = {
        {"kMonthLines", kMonthLines},
        {"kWorkerNames", kWorkerNames},
        {"kLiftClosingForCheck", kLiftClosingForCheck},
    };
    return l;
}

} // namespace sql::reconciliation
