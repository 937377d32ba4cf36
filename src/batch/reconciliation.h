#pragma once
#include "data/connection.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace batch {

// One cell of the timesheet table that differs from what the month rebuilds
// would write into it.
struct CellDifference {
    int workerId = 0;
    QString workerName;
    QString lineKind; // "смена 1" … "переработка", "хоз. работы …"
    int day = 0;
    QVariant stored;   // null: the cell is empty or the line is missing
    QVariant expected; // null: the cell should be empty or the line should not exist
};

// Compares every timesheet line of the month with the lines the two month
// rebuilds would write from the production log and the work records. The
// rebuilds run inside a transaction that is rolled back, so the comparison
// uses the very code that repairs the table and leaves the table as it was.
// An empty cell and a cell holding 0 both mean "no hours" and count as equal.
std::vector<CellDifference> reconcileMonth(db::Connection& conn, int month, int year);

} // namespace batch
