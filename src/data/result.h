#pragma once
#include "data/value.h"

#include <QStringList>
#include <libpq-fe.h>
#include <memory>

namespace db {

struct PGresultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using PGresultPtr = std::unique_ptr<PGresult, PGresultDeleter>;

// The rows of one statement, in the statement's order.
class Result {
public:
    Result() = default;
    explicit Result(PGresultPtr r);

    int rowCount() const;
    int columnCount() const;
    QString columnName(int col) const;
    // Column index of a name, without regard to case; -1 when absent.
    int column(const QString& name) const;
    Value value(int row, int col) const;
    Value value(int row, const QString& name) const;
    int affectedRows() const;
    bool isEmpty() const { return rowCount() == 0; }

private:
    std::shared_ptr<PGresult> m_res;
    QStringList m_names;
    std::vector<Value::Kind> m_kinds;
};

} // namespace db
