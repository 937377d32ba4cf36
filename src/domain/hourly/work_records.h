#pragma once
#include "domain/hourly/hourly_timesheet.h"

namespace db {
class Connection;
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

// What became of a change or a deletion.
enum class Outcome {
    Done,
    Gone, // the record no longer exists (another client deleted it); nothing written
};

// Inserts the record and sets its line's cell of the day; returns the new id.
qlonglong addRecord(db::Connection& conn, const WorkRecord& rec);

// Rewrites record id from rec (worker, group, kind, hours, price, flags) and
// sets the day's cell of its new line; when the record leaves its old line
// (another worker, kind, night flag or group) the old line's cell is
// corrected too.
Outcome changeRecord(db::Connection& conn, qlonglong id, const WorkRecord& rec);

// Deletes record id and corrects its line's cell of the day (emptied when no
// record of the line is left on that day).
Outcome deleteRecord(db::Connection& conn, qlonglong id);

} // namespace hourly
