/*
 * Turns a day's kind into its column colours, and a cell's hours into the look the grid draws.
 * dayCellLook starts from the look that columnLook gave the column.
 */
#include "windows/timesheets/day_cell_look.h"

namespace daylook {

ColumnLook columnLook(monthdays::DayKind kind, const QPalette& palette)
{
    switch (kind) {
    case monthdays::DayKind::Weekend:
        return {kRed, kRed, false};
    case monthdays::DayKind::OutsideMonth:
        return {palette.color(QPalette::Base), kSilver, true};
    case monthdays::DayKind::Workday:
        break;
    }
    return {palette.color(QPalette::Text), palette.color(QPalette::Text), false};
}

CellLook dayCellLook(int value, const ColumnLook& column, const QPalette& palette)
{
    CellLook look{column.font, false, QColor()};
    // A weekend's red is kept for 0 and 8 hours. Above eight hours the cell turns bold on green
    // and keeps its red text.
    const bool red = look.font == kRed;
    if (value == 0) {
        if (!red)
            look.font = kSilver;
        // A zero in a day beyond the month takes the base colour and vanishes.
        if (column.readOnly)
            look.font = palette.color(QPalette::Base);
    } else if (value == 8) {
        look.bold = true;
        if (!red)
            look.font = palette.color(QPalette::Text);
    } else if (value > 8) {
        look.bold = true;
        look.fill = kMoneyGreen;
    }
    return look;
}

} // namespace daylook
