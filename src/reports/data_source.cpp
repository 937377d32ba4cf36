/*
 * Two row sources for reports. QueryData forwards to a db::Query and converts each value with
 * fromDb. TableData serves rows held in memory, found by position.
 */
#include "reports/data_source.h"

#include "data/query.h"
#include "data/value.h"

namespace reports {

Val fromDb(const db::Value& v)
{
    switch (v.kind()) {
    case db::Value::Kind::Null:
        return Val::null();
    case db::Value::Kind::Integer:
    case db::Value::Kind::Float:
    case db::Value::Kind::Numeric:
        return Val::num(v.toDouble());
    case db::Value::Kind::Bool:
        return Val::boolean(v.toBool());
    case db::Value::Kind::Date:
    case db::Value::Kind::Timestamp:
    case db::Value::Kind::Text:
        // Dates, timestamps and text fall through to the value's own text, as does any kind not
        // listed.
        break;
    }
    return Val::str(v.toString());
}

int QueryData::rowCount() const
{
    return m_q.recordCount();
}

int QueryData::column(const QString& name) const
{
    return m_q.column(name);
}

Val QueryData::value(int row, int column) const
{
    return fromDb(m_q.value(row, column));
}

int TableData::column(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Val TableData::value(int row, int column) const
{
    // at() throws std::out_of_range for a row outside the table; a column outside the row,
    // including -1 or a short row, gives null.
    const auto& r = m_rows.at(size_t(row));
    return column >= 0 && size_t(column) < r.size() ? r[size_t(column)] : Val::null();
}

} // namespace reports
