#pragma once
#include "core/month_days.h"

#include <QColor>
#include <QPalette>

// Colours and the cell rule of the monthly timesheet grids.
namespace daylook {

inline const QColor kRed(255, 0, 0);
inline const QColor kSilver(192, 192, 192);
inline const QColor kMoneyGreen(192, 220, 192);
// Background of the month-total columns.
inline const QColor kTotals(225, 229, 255);

// Text colour of a day column and of its title.
struct ColumnLook {
    QColor font;
    QColor title;
    bool readOnly = false; // a day beyond the month's end
};
ColumnLook columnLook(monthdays::DayKind kind, const QPalette& palette);

// How a day cell of the timesheet by shifts is drawn.
struct CellLook {
    QColor font;
    bool bold = false;
    QColor fill; // invalid: the grid's own background
};
// value: the cell's hours (empty reads 0); column: the look of its day
// column. Eight hours stand out bold, more bold on green; 0 goes silver
// except on a weekend, and vanishes in a day beyond the month.
CellLook dayCellLook(int value, const ColumnLook& column, const QPalette& palette);

} // namespace daylook
