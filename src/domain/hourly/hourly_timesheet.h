#pragma once
#include <QDate>
#include <climits>
#include <vector>

namespace db {
class Connection;
}

// Upkeep of the hour-paid lines of the monthly timesheet: one line per
// worker, work kind, night flag, nomenclature group and month, whose day
// cells hold the hours of that day's records.
namespace hourly {

// The line a record counts in, and the record's day.
struct LineKey {
    qlonglong worker = 0;
    qlonglong kind = 0;
    int night = 0;
    qlonglong group = 0;
    QDate day;

    // Same line and same day.
    bool operator==(const LineKey&) const = default;
    // The key as text: what the lock on the line is taken by.
    QString text() const;
};

// Locks the lines (in one order, so that two writers never wait for each
// other) until the transaction ends. Call inside a transaction, before the
// records are summed.
void lockLines(db::Connection& conn, std::vector<LineKey> keys);

// Sets the day's cell of the line to the hours of the day's records; empties
// it when no record is left; creates the line when there is none and the day
// has hours. Returns the day's hours (0 for an emptied cell); hours beyond
// maxHours, or beyond what a cell holds, are not written and give -1.
qint64 refreshDayCell(db::Connection& conn, const LineKey& key, qint64 maxHours = INT_MAX);

// Hours in a day: the most one record, or a worker's cell of one timesheet
// line, may hold.
constexpr int kMaxDayHours = 24;

} // namespace hourly
