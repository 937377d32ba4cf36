#pragma once
#include "data/connection.h"
#include "core/reserved_ids.h"

#include <QDate>

// The helpers of a position while its dialog is open: they wait in a
// temporary list and become production log rows of helper work when saved.
namespace helper_work {

inline const QString kPositionGoneMessage =
    QStringLiteral("Позицию, к которой относятся подсобные рабочие, удалил другой пользователь. "
                   "Подсобные рабочие не сохранены.");

// Helper work, the operation (and kind) of a helper's log row.
constexpr int kHelperOperation = reserved::kHelperWork;

// What a helper's log row takes from the position he helped.
struct Position {
    int id = 0; // the position's row in the log
    int productId = 0;
    QDate day;
    int shiftNo = 1;
    int colour = 0;
};

// Puts a helper with his pay per hour and hours on the position's list.
void addHelper(db::Connection& conn, int positionId, int workerId, double rate, double hours);
// Takes one helper (his temporary row) off the list.
void removeHelper(db::Connection& conn, int tempId);
// Writes one production log row for every helper on the position's list —
// helper work on the position's product, day, shift and colour, one piece
// priced at his total pay, his hours — and empties the list. All or nothing:
// a failure leaves the log and the list as they were; so does a position
// another client deleted meanwhile (db::RowGone with kPositionGoneMessage).
// Returns the number of rows written.
int saveHelpers(db::Connection& conn, const Position& position);

} // namespace helper_work
