#pragma once
#include "data/connection.h"
#include "data/query.h"

#include <climits>

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// Writing the production log: checking a position's input, adding, changing
// and deleting positions with their timesheet cells, the duplicate rule and
// the acceptance mark. Each write is one transaction; the positions and
// timesheet lines of a worker are written by one client at a time.
namespace entry {

inline const QString kAllFieldsMessage = QStringLiteral("Все поля должны быть заполнены!");
inline const QString kDuplicateMessage = QStringLiteral("Позиция с такими параметрами уже заведена!");
inline const QString kScrapAboveQuantityMessage = QStringLiteral("Брак не может быть больше количества!");
inline const QString kGoneMessage =
    QStringLiteral("Позиция не найдена: её уже удалил другой пользователь. Список обновлён.");
inline const QString kDayHoursTooLargeMessage =
    QStringLiteral("В этой смене у работника за день получается больше 24 часов. Позиция не сохранена.");
inline const QString kChangedMeanwhileMessage =
    QStringLiteral("Позиция изменена другим пользователем. Данные обновлены.");

// Hours in a day: the most a position, or a worker's cell of one timesheet
// line, may hold.
constexpr int kMaxDayHours = 24;

// The stored columns of a position a change dialog shows and writes back, as
// the server gives them as text: what the dialog loaded is compared with the
// row under its lock before the change is written.
QStringList storedValues(const db::Query& row);
QStringList storedValues(const db::Result& rows, int row);

// Kinds of operations whose name holds "КРАСКА" (any case) are painting:
// their positions need a colour.
bool isPainting(const QString& text);

// The position's boxes as the dialog holds them.
struct PositionInput {
    QString worker;    // the worker's name box (Edit1)
    QString operation; // the operation box (Edit2)
    QString quantity;  // Edit3
    // The quantity of the position being changed or copied, as stored. Older
    // rows may hold a fraction; a box still showing it writes it back as it is.
    QString storedQuantity;
    QString scrap;     // Edit4
    QString hours;     // Edit6
    QString colour;    // Edit5
    bool painting = false;
    int workerId = 0;
    int productId = 0;
    int operationId = 0;
    QDate day;
    int shiftNo = 1;
    double price = 0;
    QDate entered; // today
};

// A position ready to be written.
struct Position {
    int workerId = 0;
    int productId = 0;
    int operationId = 0;
    QDate day;
    int shiftNo = 1;
    qint64 quantity = 0;
    // Set when the stored quantity is written back untouched: the exact
    // numeric text bound in place of quantity.
    QString keptQuantity;
    int scrap = 0;
    int hours = 0;
    int colour = 0;
    double price = 0; // to 4 decimals
    QDate entered;
    QString mark = QStringLiteral("no");
    // Links to the enterprise system; this client writes zeros.
    int idDoc = 0;
    int idDocItem = 0;
    QString fGdsQtyUse = QStringLiteral("0");
    QString idGdsUse = QStringLiteral("0");
    QString idConsUse = QStringLiteral("0");
};

// The input checked: a position, or the message that says what is wrong.
struct Checked {
    std::optional<Position> position;
    QString problem;
};
Checked check(const PositionInput& in);

enum class Outcome {
    Saved,
    Duplicate,         // kDuplicateMessage
    Gone,              // the position was deleted meanwhile: kGoneMessage
    DayHoursTooLarge,  // kDayHoursTooLargeMessage
    ChangedMeanwhile,  // another client changed the position after it was loaded: kChangedMeanwhileMessage
};

struct SaveResult {
    Outcome outcome = Outcome::Saved;
    int positionId = 0;
};

// Adds a position (also a copy) unless the same one exists, and sets the
// worker's timesheet cell of that day and shift to the day's hours.
SaveResult addPosition(db::Connection& conn, const Position& p);
// Rewrites position id (its acceptance mark stays) unless another position has
// its key; corrects the timesheet cell it is in now and the one it left.
// With `loaded` (storedValues of the row the dialog opened), nothing is
// written when the stored row differs from it now.
SaveResult changePosition(db::Connection& conn, int id, const Position& p, const QStringList& loaded = {});
// Deletes a position and corrects its worker's cell of that day and shift.
Outcome deletePosition(db::Connection& conn, int id);

// Sets a timesheet cell to the hours of the worker's positions of that day in
// that shift, or empties it when he has none; a missing line is added when
// there are positions. Returns false (nothing written) when the hours exceed
// maxHours or the cell's range.
bool upkeepCell(db::Connection& conn, int workerId, int shiftNo, const QDate& day, qint64 maxHours = INT_MAX);

// The acceptance mark a double click gives: "ok" to a position not accepted,
// "no" to one accepted ("ok" or "да").
QString toggledMark(const QString& mark);

// The lowest norm price of a priced operation; nothing when it has no norm.
std::optional<double> listPriceOf(db::Connection& conn, int operationId);

// The advisory-lock namespace of the worker locks.
constexpr int kWorkerLockSpace = 28791;

} // namespace entry
