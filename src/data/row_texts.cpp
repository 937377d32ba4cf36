/*
 * Turns one row into the texts of the named columns, taken from a query's current record or from a
 * result row.
 */
#include "data/row_texts.h"

#include "data/query.h"
#include "data/result.h"

namespace db {

QStringList rowTexts(const Query& current, const QStringList& columns)
{
    QStringList out;
    for (const QString& c : columns)
        out << current.field(c).toString();
    return out;
}

QStringList rowTexts(const Result& rows, int row, const QStringList& columns)
{
    QStringList out;
    // A row past the end gives an empty list rather than empty texts.
    if (row < rows.rowCount())
        for (const QString& c : columns)
            out << rows.value(row, c).toString();
    return out;
}

} // namespace db
