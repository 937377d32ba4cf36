/*
 * Turns a position dialog's boxes into a checked Position and writes positions to the production
 * log together with the worker's timesheet cell. check tests the boxes in a fixed order and
 * returns the first problem. Each of addPosition, changePosition and deletePosition runs in one
 * transaction: it takes the month and worker locks, tests the duplicate key, writes the row, then
 * lets upkeepCell recount the cell from the day's positions. Any outcome other than Saved returns
 * before the commit.
 */
#include "domain/entry/position_entry.h"

#include "domain/timesheets/month_rebuild.h"
#include "data/row_texts.h"
#include "data/transaction.h"
#include "domain/entry/pricing.h"
#include "domain/shell/daily_log.h"
#include "domain/statements/entry_sql.h"

#include <algorithm>
#include <climits>
#include <set>

namespace entry {

namespace {

const QString kW = QStringLiteral("w_id");
const QString kId = QStringLiteral("id");

// What storedValues compares (kPositionValues reads them).
const QStringList kStoredColumns = {
    QStringLiteral("w_id"), QStringLiteral("i_id"), QStringLiteral("o_id"), QStringLiteral("cena"),
    QStringLiteral("kol_vo"), QStringLiteral("brak"), QStringLiteral("data"), QStringLiteral("smena"),
    QStringLiteral("color"), QStringLiteral("time"),
};

// A whole number typed into a digits-only box, within [0, max].
std::optional<qint64> wholeNumber(const QString& text, qint64 max)
{
    const QString t = text.trimmed();
    // More than 18 digits is refused before conversion, so every accepted text fits in qint64,
    // whose maximum has 19 digits.
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    // Only ASCII digits pass: "-1", "1.5" and "1 000" are all refused.
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const qint64 v = t.toLongLong();
    // Leading zeros are fine: "007" with max 24 gives 7, while "25" gives nothing.
    if (v > max)
        return std::nullopt;
    return v;
}

QString rangeMessage(const QString& what, bool masculine, qint64 max)
{
    // masculine sets the verb's agreement with the field's name: ("Брак", true, 32767) gives "Брак
    // должен быть целым числом от 0 до 32767!".
    return what + (masculine ? QStringLiteral(" должен") : QStringLiteral(" должно"))
           + QStringLiteral(" быть целым числом от 0 до ") + QString::number(max) + QLatin1Char('!');
}

db::Params positionParams(const Position& p)
{
    // One binding serves both the insert and the update. kol_vo takes the kept text when there is
    // one, so a stored "12.5" goes back as it is and not as the truncated 12.
    return {
        {kW, p.workerId},
        {QStringLiteral("i_id"), p.productId},
        {QStringLiteral("o_id"), p.operationId},
        {QStringLiteral("cena"), pricing::round4(p.price)},
        {QStringLiteral("kol_vo"), p.keptQuantity.isEmpty() ? QVariant(p.quantity) : QVariant(p.keptQuantity)},
        {QStringLiteral("brak"), p.scrap},
        {QStringLiteral("data"), p.day},
        {QStringLiteral("smena"), p.shiftNo},
        {QStringLiteral("color"), p.colour},
        {QStringLiteral("time"), p.hours},
        {QStringLiteral("vvod"), p.entered},
        {QStringLiteral("ok"), p.mark},
        {QStringLiteral("id_doc"), p.idDoc},
        {QStringLiteral("id_doc_item"), p.idDocItem},
        {QStringLiteral("f_gds_qty_use"), p.fGdsQtyUse},
        {QStringLiteral("id_gds_use"), p.idGdsUse},
        {QStringLiteral("id_cons_use"), p.idConsUse},
    };
}

// Workers are locked in ascending order, so two actions never wait for each other.
void lockWorkers(db::Connection& conn, std::set<int> workers)
{
    // The set is taken by value: it sorts the ids and merges a repeated one, so a change that
    // keeps its worker locks him once.
    for (int w : workers)
        conn.exec(sql::entry::kLockWorker, {{QStringLiteral("ns"), kWorkerLockSpace}, {kW, w}});
}

bool duplicateExists(db::Connection& conn, const Position& p, int excludedId)
{
    db::Params params{{kW, p.workerId},
                      {QStringLiteral("o_id"), p.operationId},
                      {QStringLiteral("i_id"), p.productId},
                      {QStringLiteral("data"), p.day},
                      {QStringLiteral("smena"), p.shiftNo},
                      {QStringLiteral("color"), p.colour}};
    QString statement = sql::entry::kDuplicateNew;
    // Id 0 means a new position. A change passes its own id, so its own row is not counted as a
    // duplicate of itself.
    if (excludedId != 0) {
        params.insert(kId, excludedId);
        statement = sql::entry::kDuplicateChange;
    }
    return conn.exec(statement, params).value(0, QStringLiteral("cnt")).toLongLong() > 0;
}

struct Place {
    int workerId = 0;
    QDate day;
    int shiftNo = 0;
    bool operator==(const Place&) const = default;
};

std::optional<Place> lockedPlace(db::Connection& conn, int id)
{
    // No row means another client deleted the position, and callers report Gone.
    const db::Result r = conn.exec(sql::entry::kPositionPlace, {{kId, id}});
    if (r.isEmpty())
        return std::nullopt;
    return Place{r.value(0, kW).toInt(), r.value(0, QStringLiteral("data")).toDate(),
                 r.value(0, QStringLiteral("smena")).toInt()};
}

} // namespace

QStringList storedValues(const db::Query& row)
{
    return db::rowTexts(row, kStoredColumns);
}

QStringList storedValues(const db::Result& rows, int row)
{
    return db::rowTexts(rows, row, kStoredColumns);
}

bool isPainting(const QString& text)
{
    // Upper-casing first makes the match ignore case, so "Краска" counts as well.
    return text.toUpper().contains(QStringLiteral("КРАСКА"));
}

Checked check(const PositionInput& in)
{
    Checked out;
    // The first failing check gives the only message, in this order: empty boxes, quantity, scrap,
    // hours, colour, then scrap above quantity. Colour is required only for painting.
    if (in.worker.trimmed().isEmpty() || in.operation.trimmed().isEmpty() || in.quantity.trimmed().isEmpty()
        || in.scrap.trimmed().isEmpty() || in.hours.trimmed().isEmpty()
        || (in.painting && in.colour.trimmed().isEmpty())) {
        out.problem = kAllFieldsMessage;
        return out;
    }
    // An untouched stored quantity is written back as it is, fraction and all.
    std::optional<qint64> quantity = wholeNumber(in.quantity, INT_MAX);
    QString kept;
    double keptValue = 0;
    // A box that is not a whole number still passes when it equals the stored quantity: "12.5"
    // gives keptValue 12.5, the kept text "12.5" and quantity 12, truncated by the cast.
    if (!quantity && !in.storedQuantity.isEmpty() && in.quantity.trimmed() == in.storedQuantity.trimmed()) {
        bool ok = false;
        keptValue = in.storedQuantity.trimmed().toDouble(&ok);
        if (ok && keptValue >= 0 && keptValue <= INT_MAX) {
            kept = in.storedQuantity.trimmed();
            quantity = qint64(keptValue);
        }
    }
    if (!quantity) {
        out.problem = rangeMessage(QStringLiteral("Кол-во"), false, INT_MAX);
        return out;
    }
    const auto scrap = wholeNumber(in.scrap, SHRT_MAX);
    if (!scrap) {
        out.problem = rangeMessage(QStringLiteral("Брак"), true, SHRT_MAX);
        return out;
    }
    const auto hours = wholeNumber(in.hours, kMaxDayHours);
    if (!hours) {
        out.problem = rangeMessage(QStringLiteral("Время"), false, kMaxDayHours);
        return out;
    }
    // An empty colour box, allowed outside painting, stands for colour 0.
    std::optional<qint64> colour = 0;
    if (!in.colour.trimmed().isEmpty())
        colour = wholeNumber(in.colour, INT_MAX);
    if (!colour) {
        out.problem = rangeMessage(QStringLiteral("Цвет"), true, INT_MAX);
        return out;
    }
    // Scrapped pieces are subtracted from the paid ones.
    if (double(*scrap) > (kept.isEmpty() ? double(*quantity) : keptValue)) {
        out.problem = kScrapAboveQuantityMessage;
        return out;
    }
    Position p;
    p.workerId = in.workerId;
    p.productId = in.productId;
    p.operationId = in.operationId;
    p.day = in.day;
    p.shiftNo = daily_log::normalizedShift(in.shiftNo);
    p.quantity = *quantity;
    p.keptQuantity = kept;
    p.scrap = int(*scrap);
    p.hours = int(*hours);
    p.colour = int(*colour);
    p.price = pricing::round4(in.price);
    p.entered = in.entered;
    out.position = p;
    return out;
}

bool upkeepCell(db::Connection& conn, int workerId, int shiftNo, const QDate& day, qint64 maxHours)
{
    // The timesheet line is found by worker, shift, month and year; the day's total is found by
    // worker, shift and the date itself.
    const db::Params line{{kW, workerId},
                          {QStringLiteral("smena"), shiftNo},
                          {QStringLiteral("month"), day.month()},
                          {QStringLiteral("year"), day.year()}};
    db::Params total = line;
    total.remove(QStringLiteral("month"));
    total.remove(QStringLiteral("year"));
    total.insert(QStringLiteral("data"), day);
    const db::Result sum = conn.exec(sql::entry::kDayTotal, total);
    // No position left that day: the cell is emptied, as a month rebuild leaves it.
    QVariant tim;
    if (!sum.isEmpty()) {
        const qint64 hours = sum.value(0, QStringLiteral("tim")).toLongLong();
        // This test comes before any write in this function, so false leaves the cell untouched.
        if (hours > std::min<qint64>(maxHours, INT_MAX))
            return false;
        tim = hours;
    }
    db::Params write = line;
    write.insert(QStringLiteral("tim"), tim);
    // With a line present, the column for day.day() is updated, even to empty. Without a line, one
    // is inserted only when there are hours, so emptying a cell never creates a line.
    const qint64 lines = conn.exec(sql::entry::kLineCount, line).value(0, QStringLiteral("cnt")).toLongLong();
    if (lines != 0)
        conn.exec(sql::entry::lineUpdate(day.day()), write);
    else if (tim.isValid())
        conn.exec(sql::entry::lineInsert(day.day()), write);
    return true;
}

SaveResult addPosition(db::Connection& conn, const Position& p)
{
    db::Transaction t(conn);
    // The month lock comes before the worker lock, in the same order the other writes use.
    timesheets::shareMonthLock(conn, timesheets::kPieceworkLockSpace, p.day);
    lockWorkers(conn, {p.workerId});
    // Duplicate and DayHoursTooLarge return before the commit, so the insert is never committed.
    if (duplicateExists(conn, p, 0))
        return {Outcome::Duplicate};
    const db::Result r = conn.exec(sql::entry::kInsert, positionParams(p));
    const int id = r.value(0, QStringLiteral("cur_id")).toInt();
    if (!upkeepCell(conn, p.workerId, p.shiftNo, p.day, kMaxDayHours))
        return {Outcome::DayHoursTooLarge};
    t.commit();
    return {Outcome::Saved, id};
}

SaveResult changePosition(db::Connection& conn, int id, const Position& p, const QStringList& loaded)
{
    db::Transaction t(conn);
    // The stored worker, day and shift are the old place, used for the locks and for the cell the
    // position leaves.
    const std::optional<Place> old = lockedPlace(conn, id);
    if (!old)
        return {Outcome::Gone};
    // The row is locked now: what it holds cannot change before the commit.
    if (!loaded.isEmpty() && storedValues(conn.exec(sql::entry::kPositionValues, {{kId, id}}), 0) != loaded)
        return {Outcome::ChangedMeanwhile};
    // The months are locked earlier date first, so changes that cross the same months take them in
    // one order.
    timesheets::shareMonthLock(conn, timesheets::kPieceworkLockSpace, std::min(old->day, p.day));
    timesheets::shareMonthLock(conn, timesheets::kPieceworkLockSpace, std::max(old->day, p.day));
    lockWorkers(conn, {old->workerId, p.workerId});
    if (duplicateExists(conn, p, id))
        return {Outcome::Duplicate};
    db::Params params = positionParams(p);
    params.insert(kId, id);
    // No row updated means the position vanished after all, and the change reports Gone.
    if (conn.exec(sql::entry::kUpdate, params).affectedRows() == 0)
        return {Outcome::Gone};
    if (!upkeepCell(conn, p.workerId, p.shiftNo, p.day, kMaxDayHours))
        return {Outcome::DayHoursTooLarge};
    // A position moved to another worker, day or shift leaves its old cell too.
    const Place now{p.workerId, p.day, p.shiftNo};
    // The old cell is recounted with the default limit, since losing this position only lowers its
    // hours.
    if (!(now == *old) && !upkeepCell(conn, old->workerId, old->shiftNo, old->day))
        return {Outcome::DayHoursTooLarge};
    t.commit();
    return {Outcome::Saved, id};
}

Outcome deletePosition(db::Connection& conn, int id)
{
    db::Transaction t(conn);
    const std::optional<Place> place = lockedPlace(conn, id);
    if (!place)
        return Outcome::Gone;
    timesheets::shareMonthLock(conn, timesheets::kPieceworkLockSpace, place->day);
    lockWorkers(conn, {place->workerId});
    if (conn.exec(sql::entry::kDelete, {{kId, id}}).affectedRows() == 0)
        return Outcome::Gone;
    // Recounting after the delete empties the cell when this was the worker's last position that
    // day and shift.
    if (!upkeepCell(conn, place->workerId, place->shiftNo, place->day))
        return Outcome::DayHoursTooLarge;
    t.commit();
    return Outcome::Saved;
}

QString toggledMark(const QString& mark)
{
    // Any mark that is not accepted, even an empty one, becomes "ok".
    return daily_log::isAcceptedMark(mark) ? QStringLiteral("no") : QStringLiteral("ok");
}

std::optional<double> listPriceOf(db::Connection& conn, int operationId)
{
    const db::Value v = conn.exec(sql::entry::kListPrice, {{QStringLiteral("o_id"), operationId}})
                            .value(0, QStringLiteral("cena"));
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

} // namespace entry
