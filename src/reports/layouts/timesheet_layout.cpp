/*
 * Builds the landscape timesheet layout. A column header carries the month caption, the day
 * numbers 1 to 31 and "Итого". The detail line holds the worker's name, 31 day fields sd1..sd31
 * and their sum. The page footer shows the page number. Header and detail place their day boxes
 * from the same table of left edges, which timesheetDayLeft also exposes.
 */
#include "reports/layouts/timesheet_print.h"

namespace reports {

namespace {
// Left edges in millimetres, indexed by day minus one. Each box is kDayWidth wide, so day 31 runs
// from 254.3 to 259.6 mm, clear of the total column at 264.6 mm.
const double kDayLeft[31] = {81.2,  87.8,  93.7,  100.0, 106.1, 112.4, 118.8, 125.4, 131.8, 137.6, 143.1,
                             148.7, 154.3, 159.8, 165.4, 170.9, 176.5, 182.0, 187.6, 193.1, 198.7, 204.3,
                             209.8, 215.4, 220.9, 226.5, 232.0, 237.6, 243.2, 248.7, 254.3};
const double kDayWidth = 5.3;
} // namespace

double timesheetDayLeft(int day)
{
    // A day outside 1..31 gives 0.0 instead of reading past the table.
    return day >= 1 && day <= 31 ? kDayLeft[day - 1] : 0.0;
}

Layout timesheetPrintLayout()
{
    Layout l;
    l.name = QStringLiteral("Табель");
    l.landscape = true;
    l.previewZoom = Layout::Zoom::WholePage;

    Band head;
    head.height = 6.6;
    head.lineAbove = true;
    head.lineBelow = true;
    // Named QRLabel33 so timesheetPrint can replace its text with the month caption through
    // PrepareOptions::captions.
    Item month = named(grows(label(QStringLiteral("Данные за:"), 0.0, 0, 10, true, Align::Left)), QStringLiteral("QRLabel33"));
    month.height = head.height;
    head.items.push_back(month);
    for (int d = 1; d <= 31; ++d) {
        Item i = label(QString::number(d), kDayLeft[d - 1], kDayWidth, 10, true, Align::Center);
        i.height = head.height;
        i.frameLeft = i.frameRight = true;
        head.items.push_back(i);
    }
    Item total = label(QStringLiteral("Итого"), 264.6, 12.0, 10, true, Align::Left);
    total.height = head.height;
    head.items.push_back(total);
    l.columnHeader = head;

    Band detail;
    detail.height = 6.3;
    detail.lineAbove = true;
    detail.lineBelow = true;
    Item fio = field(QStringLiteral("fio"), 0.0, 80.4, 10, false, Align::Left);
    fio.height = detail.height;
    detail.items.push_back(fio);
    QStringList days;
    for (int d = 1; d <= 31; ++d) {
        Item i = field(QStringLiteral("sd%1").arg(d), kDayLeft[d - 1], kDayWidth, 9);
        i.height = detail.height;
        // In the header every day box has side frames; in the detail only odd days do.
        i.frameLeft = i.frameRight = (d % 2 == 1);
        detail.items.push_back(i);
        days << QStringLiteral("sd%1").arg(d);
    }
    // The total is the expression "sd1+sd2+...+sd31", built from the same field names as the day
    // boxes.
    Item sum = expr(days.join(QLatin1Char('+')), 264.6, 10.3, 9, true);
    sum.height = detail.height;
    detail.items.push_back(sum);
    l.detail = detail;

    Band foot;
    foot.height = 4.5;
    foot.items = {expr(QStringLiteral("PAGENUMBER"), 252.7, 25.7, 10, false, Align::Right)};
    l.pageFooter = foot;
    return l;
}

} // namespace reports
