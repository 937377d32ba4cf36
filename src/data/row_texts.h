#pragma once
#include <QStringList>

namespace db {

class Query;
class Result;

// The texts of the named columns of one row, in the order named, as the
// server gives them (NULL as an empty text). A change dialog keeps them for
// the row it opened and compares them with the row under its lock before it
// writes, so a change another client made meanwhile is not overwritten.
QStringList rowTexts(const Query& current, const QStringList& columns);
// Of row `row` of the result; empty when the result has no such row (the
// record is gone).
QStringList rowTexts(const Result& rows, int row, const QStringList& columns);

} // namespace db
