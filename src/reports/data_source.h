#pragma once
#include "reports/expression.h"

#include <QStringList>
#include <vector>

namespace db {
class Query;
class Value;
} // namespace db

namespace reports {

// The rows a report is prepared from.
class DataSource {
public:
    virtual ~DataSource() = default;
    virtual int rowCount() const = 0;
    // Column of a field name (any case); -1 when absent.
    virtual int column(const QString& name) const = 0;
    virtual Val value(int row, int column) const = 0;
};

// A database value in the expression language: numbers as numbers, dates and
// texts as texts, NULL as nothing.
Val fromDb(const db::Value& v);

// The visible rows of an open query (its client-side filter applies).
class QueryData : public DataSource {
public:
    explicit QueryData(const db::Query& q) : m_q(q) {}
    int rowCount() const override;
    int column(const QString& name) const override;
    Val value(int row, int column) const override;

private:
    const db::Query& m_q;
};

// Rows held in memory (tests, and reports built from computed figures).
class TableData : public DataSource {
public:
    TableData(const QStringList& columns, std::vector<std::vector<Val>> rows)
        : m_columns(columns), m_rows(std::move(rows))
    {
    }
    int rowCount() const override { return int(m_rows.size()); }
    int column(const QString& name) const override;
    Val value(int row, int column) const override;

private:
    QStringList m_columns;
    std::vector<std::vector<Val>> m_rows;
};

} // namespace reports
