#pragma once
#include "data/connection.h"
#include "data/query.h"
#include "data/value.h"

#include <vector>

// The general payroll timesheet: the month's pay per nomenclature group and
// worker, from piecework and hour-paid work, with and without the regional
// coefficient.
namespace payroll {

// One line of the timesheet as the query gives it.
struct Line {
    QString fio;
    QString group;     // s_nom
    db::Value groupId; // id_nom
    db::Value sum;     // sum_all
    db::Value sum12;   // sum_all_12: the sum without the coefficient
};

// Puts the statement and the month's bounds into the query (data1, data3 the
// first day of the month; data2, data4 the first day of the next one).
void prepare(db::Query& query, int month, int year);
// The query's rows, in order.
std::vector<Line> linesOf(const db::Query& query);
// Reads the lines of a month.
std::vector<Line> load(db::Connection& conn, int month, int year);

} // namespace payroll
