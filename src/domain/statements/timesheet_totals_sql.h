#pragma once
// The shop's month total of pay under the piecework and combined timesheets,
// with a kind of work that has no rows in the month counting 0.
// Parameters: d_date1, d_date3 the first day of the following month
// (excluded), d_date2, d_date4 the first day of the month.

#include "domain/statements/named.h"

#include <QString>

namespace sql::timesheet_totals {

inline const QString kAll_price = QStringLiteral(
    "select(\n"
    "(coalesce((select sum((s.kol_vo-s.brak)*s.cena) from accounts_dep.smena s where s.data<:d_date1 and s.data>=:d_date2 and s.cena>0 and s.kol_vo>0),0)+\n"
    "coalesce((select sum(f.cnt*f.price) from accounts_dep.fatigue f where f.d_date<:d_date3 and f.d_date>=:d_date4 and f.cnt>0 and f.price>0),0))::numeric(20,2)) price");

inline const NamedList& all()
{
    static const NamedList l = {
        {"kAll_price", kAll_price},
    };
    return l;
}

} // namespace sql::timesheet_totals
