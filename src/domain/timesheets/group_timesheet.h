#pragma once
#include "data/connection.h"
#include "core/reserved_ids.h"
#include "data/query.h"
#include "data/value.h"

#include <array>
#include <vector>

// The timesheet of hour-paid work by nomenclature group, in its two modes:
// maintenance work (7777) and average piecework (7778).
namespace grouptimesheet {

constexpr int kMaintenance = reserved::kMaintenance;
constexpr int kAveragePiecework = reserved::kAveragePiecework;

// The window's caption of a mode.
QString caption(int kind);
// The sheet's name of a mode (row 2, column 1).
QString sheetKindText(int kind);

// One line: a worker's work of the mode's kind in one group, by day or by night.
struct Line {
    QString group;         // s_nom
    db::Value groupId;     // id_nom
    QString fio;
    QString night;         // "дн." or "ноч."
    std::array<db::Value, 31> days;
    db::Value hours;       // i_time
    db::Value pay;         // f_price
    db::Value hourPrice;   // average_price
    db::Value groupPay;    // f_price_nom: the group's pay of the month
};

// Puts the mode's statement and the month's bounds into the query.
void prepare(db::Query& query, int kind, int month, int year);
// The query's rows, in order.
std::vector<Line> linesOf(const db::Query& query);
// Reads the lines of a mode and month.
std::vector<Line> load(db::Connection& conn, int kind, int month, int year);

} // namespace grouptimesheet
