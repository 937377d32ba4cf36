#pragma once
#include "domain/hourly/hourly_timesheet.h"

#include <QStringList>

namespace db {
class Connection;
class Query;
class Result;
}

// Writes of hour-paid work records. Each one is a single transaction with
// the upkeep of the timesheet cells it touches, so a failure leaves both the
// records and the timesheet as they were.
namespace hourly {

struct WorkRecord {
    qlonglong worker = 0;
    qlonglong group = 0;
    qlonglong kind = 0;
    QDate day;     // a change keeps the record's own date
    int shift = 1; // written on a new record only
    int hours = 0;
    double price = 0; // hourly, with the day-off and night factors applied
    bool dayOff = false;
    bool night = false;

    LineKey line() const { return {worker, kind, night ? 1 : 0, group, day}; }
};

inline const QString kChangedMeanwhileMessage =
    QStringLiteral("Запись изменена другим пользователем. Данные обновлены.");
inline const QString kDayHoursTooLargeMessage =
    QStringLiteral("У работника в этой строке табеля за день получается больше 24 часов. Запись не сохранена.");

// What became of a change or a deletion.
enum class Outcome {
    Done,
    Gone, // the record no longer exists (another client deleted it); nothing written
    ChangedMeanwhile, // another client changed it after it was loaded; nothing written
    DayHoursTooLarge, // the day's cell of its line would exceed kMaxDayHours; nothing written
};

// The stored columns of a record a change dialog shows and writes back, as
// text: compared with the row under its lock before a change is written.
QStringList storedValues(const db::Query& row);
QStringList storedValues(const db::Result& rows, int row);

// Inserts the record and sets its line's cell of the day; returns the new id,
// or 0 (nothing written) when the day's hours of the line would exceed
// kMaxDayHours.
qlonglong addRecord(db::Connection& conn, const WorkRecord& rec);

// Rewrites record id from rec (worker, group, kind, hours, price, flags) and
// sets the day's cell of its new line; when the record leaves its old line
// (another worker, kind, night flag or group) the old line's cell is
// corrected too. With `loaded` (storedValues of the row the dialog opened),
// nothing is written when the stored row differs from it now.
Outcome changeRecord(db::Connection& conn, qlonglong id, const WorkRecord& rec, const QStringList& loaded = {});

// Deletes record id and corrects its line's cell of the day (emptied when no
// record of the line is left on that day).
Outcome deleteRecord(db::Connection& conn, qlonglong id);

} // namespace hourly
