#pragma once
#include "data/connection.h"
#include "core/reserved_ids.h"

#include <QDate>
#include <QList>

// The painting operator's work of a day and shift: lines collected in a
// temporary table, one per painting group he served, and paid as one
// production log row.
namespace painting_work {

inline const QString kPositionGoneMessage =
    QStringLiteral("Позиции покраски, за которую платят оператору, больше нет в этот день и смену: её удалил "
                   "или изменил другой пользователь. Оператор не сохранён; уберите эту строку из списка.");

// The product, operation and colour of the operator's log row.
constexpr int kOperatorWork = reserved::kOperatorWork;

// A line: the operator served a painting group (product, operation, colour)
// for some hours at a pay per hour.
void addLine(db::Connection& conn, int operatorId, int productId, int operationId, int colour, double rate,
             double hours);
void removeLine(db::Connection& conn, int lineId);
// Drops every line of the given operators (an unfinished entry), together.
void clearOperators(db::Connection& conn, const QList<int>& operatorIds);

// Pays the operator for his lines: one production log row with his total pay
// as the price of one piece and his total hours, on the given day and shift,
// entered `today`; his lines are then dropped. All or nothing. Returns false
// (and writes nothing) when he has no lines. A line whose painting group has
// no position left that day and shift writes nothing either (db::RowGone
// with kPositionGoneMessage).
bool saveOperator(db::Connection& conn, int operatorId, const QDate& day, int shiftNo, const QDate& today);

} // namespace painting_work
