/*
 * Wraps a libpq result and reads its cells as Values typed by column. The constructor records each
 * column's name and kind once, from the type OID the server reports. Name lookups ignore case, and
 * a NULL or out-of-range cell yields an empty Value.
 */
#include "data/result.h"

#include <cstdlib>

namespace db {

static Value::Kind kindOf(Oid oid)
{
    switch (oid) {
    case 20: case 21: case 23: case 26:
        return Value::Kind::Integer;
    case 700: case 701:
        return Value::Kind::Float;
    case 1700:
        return Value::Kind::Numeric;
    case 16:
        return Value::Kind::Bool;
    case 1082:
        return Value::Kind::Date;
    case 1114: case 1184:
        return Value::Kind::Timestamp;
    default:
        return Value::Kind::Text;
    }
}

// The server describes a column of a domain type (t_id, t_money…) by its
// base type, so the OID alone tells the kind.
static Value::Kind kindOfType(PGresult* res, int col)
{
    return kindOf(PQftype(res, col));
}

// The result is moved from the unique_ptr into a shared_ptr with PQclear as deleter, so copies of
// this Result share one PGresult and value() can hand it to each Value.
Result::Result(PGresultPtr r) : m_res(r.release(), PQclear)
{
    const int n = PQnfields(m_res.get());
    for (int i = 0; i < n; ++i) {
        m_names << QString::fromUtf8(PQfname(m_res.get(), i));
        m_kinds.push_back(kindOfType(m_res.get(), i));
    }
}

int Result::rowCount() const { return m_res ? PQntuples(m_res.get()) : 0; }
int Result::columnCount() const { return int(m_names.size()); }
QString Result::columnName(int col) const { return m_names.value(col); }

int Result::column(const QString& name) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Value Result::value(int row, int col) const
{
    // A name that matches no column arrives here as col -1, so it gives an empty Value, the same
    // as a NULL.
    if (!m_res || row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return {};
    if (PQgetisnull(m_res.get(), row, col))
        return {};
    return Value(m_res, PQgetvalue(m_res.get(), row, col), PQgetlength(m_res.get(), row, col), m_kinds[col]);
}

Value Result::value(int row, const QString& name) const
{
    return value(row, column(name));
}

int Result::affectedRows() const
{
    if (!m_res)
        return 0;
    // PQcmdTuples gives an empty string for statements without a row count, which atoi turns into
    // 0.
    return std::atoi(PQcmdTuples(m_res.get()));
}

} // namespace db
