#pragma once
#include "data/query.h"
#include "windows/timesheets/day_cell_look.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QProgressBar;
class QWidget;

// What the monthly timesheets that read several queries of one month at
// once (by mode, by shifts) share: the all-or-nothing reading of the month
// the lists select, the looks of its day columns, and the month rebuild's
// question and progress bar.
namespace monthreading {

// The month the grids show; 0 when none.
struct Shown {
    int month = 0;
    int year = 0;
};

// Reads the month into every query at once while a progress dialog offers
// "Отмена"; `bind` puts the month's values into a query. Cancelled or failed,
// the queries keep their rows and values and the lists (the month list by
// its index, the year list by its text) select the shown month again; a
// failure is thrown on. False when nothing new was read.
bool readAll(QWidget* window, const std::vector<db::Query*>& queries, QComboBox* monthList, QComboBox* yearList,
             int month, int year, const std::function<void(db::Query&)>& bind, Shown& shown);

// The look of day column k (index 1..31) in a month.
using DayLooks = std::array<daylook::ColumnLook, 32>;
DayLooks dayLooks(int month, int year, const QPalette& palette);

// Asks whether the month's timesheet lines are to be written again from
// `source` ("журналу выработки").
bool confirmRebuild(int month, int year, const QString& source);
// The bar at the start of a rebuild: one step a day of the month, at its first.
void startRebuildProgress(QProgressBar* bar, int month, int year);
// The bar says what the rebuild waits for (another client rebuilding the month).
void showWaiting(QProgressBar* bar, const QString& text);

} // namespace monthreading
