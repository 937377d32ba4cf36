#pragma once
#include <QDate>
#include <QString>

// Rules shared by the reference directories (products, operation kinds,
// nomenclature groups): the reserved rows and the product deletion check.
namespace directory {

// The rows of maintenance work (7777) and average-piecework work (7778): the
// directories never change, delete or hand them out.
bool isReserved(qlonglong id);

// From which day on the production log rows of a product are counted before
// it is deleted: the first day of the month before today's month, in the year
// 2000 (December 2000 when today is in January).
QDate productionCheckDate(const QDate& today);

// A number typed into a value box (digits and one point or comma) in the form
// bound to the database: the comma becomes a point, blanks go.
QString plainNumber(const QString& typed);

// A stored decimal as a person reads it: no trailing zeros after the point,
// no point when nothing follows it ("12.500000" -> "12.5", "3.000" -> "3").
QString shortDecimal(const QString& stored);

} // namespace directory
