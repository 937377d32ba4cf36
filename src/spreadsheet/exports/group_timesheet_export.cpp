/*
 * Writes the timesheet by groups into sheet 1: a title row, a header row with day numbers 1 to 31
 * and three total columns, then for each run of lines sharing a groupId a name row, those lines
 * and an "ИТОГО:" row, and finally a grand "ИТОГО:" row. Lines are taken in the order given, so
 * lines of one group that are not adjacent form separate blocks. The export overloads open the
 * session and keep it hidden while the cells are written; the database overload loads the lines
 * and builds the title first.
 */
#include "spreadsheet/exports/group_timesheet_export.h"

#include "domain/timesheets/grouped_timesheet.h"

namespace spreadsheet {
namespace {

// Day k lands in column k + 3, so days 1..31 fill columns 4..34 and the three totals follow in
// 35..37.
constexpr int kFirstDayColumn = 4; // day k in column k + 3
constexpr int kHoursColumn = 35;
constexpr int kPayColumn = 36;
constexpr int kHourPriceColumn = 37;

} // namespace

void writeGroupTimesheetSheet(SpreadsheetSession& s, int kind, const QString& title,
                              const std::vector<grouptimesheet::Line>& lines, const ExportProgress& progress)
{
    const auto cell = [&s](int column, int row, const QString& text, const char* flags) {
        writeTimesheetCell(s, column, row, text, flags);
    };
    cell(1, 1, title, "TAB");
    cell(1, 2, grouptimesheet::sheetKindText(kind), "TAB");
    cell(2, 2, QStringLiteral("Фамилия И.О."), "TAB");
    for (int k = 1; k <= 31; ++k)
        cell(k + kFirstDayColumn - 1, 2, QString::number(k), "AB");
    cell(kHoursColumn, 2, QStringLiteral("Итого (ч.)"), "TAB");
    cell(kPayColumn, 2, QStringLiteral("Итого (р.)"), "TAB");
    cell(kHourPriceColumn, 2, QStringLiteral("Час (р.)"), "TAB");

    // p: the pay of the group being written, as its last line carries it;
    // total: the grand sum. In kopecks, so that they add up exactly.
    qint64 p = 0, total = 0;
    // Row 3 holds the first group's name. With no lines it stays empty, and the closing code still
    // writes an "ИТОГО:" row of 0 at row 4 and a grand row of 0 at row 5.
    int r = 3;
    QString group;
    if (!lines.empty()) {
        cell(1, r, lines.front().group, "TAB");
        group = lines.front().groupId.toString();
    }
    ++r;
    // Writes the group's total at the current row without advancing r. Example: group A with two
    // lines and group B with one give A in row 3, lines in rows 4 and 5, its total in 6, B in 7,
    // its line in 8, its total in 9 and the grand total in 10.
    const auto closeGroup = [&] {
        cell(2, r, QStringLiteral("ИТОГО:"), "TAB");
        cell(kPayColumn, r, grouped::kopecksGeneralText(p), "ABM");
        total += p;
    };
    for (const grouptimesheet::Line& l : lines) {
        if (l.groupId.toString() != group) {
            closeGroup();
            ++r;
            cell(1, r, l.group, "TAB");
            group = l.groupId.toString();
            ++r;
        }
        cell(2, r, l.fio, "TA");
        cell(3, r, l.night, "TA");
        for (int k = 1; k <= 31; ++k)
            cell(k + kFirstDayColumn - 1, r, grouped::fieldText(l.days[k - 1]), "A");
        cell(kHoursColumn, r, grouped::fieldText(l.hours), "A");
        cell(kPayColumn, r, grouped::fieldText(l.pay), "AM");
        cell(kHourPriceColumn, r, grouped::fieldText(l.hourPrice), "AM");
        // Overwritten, not added: each line carries the pay of its whole group, so the last line's
        // value is what closeGroup writes.
        p = grouped::kopecks(l.groupPay);
        ++r;
        if (progress)
            progress(r - 3);
    }
    closeGroup();
    cell(1, r + 1, QStringLiteral("ИТОГО:"), "TAB");
    cell(kPayColumn, r + 1, grouped::kopecksGeneralText(total), "ABM");
}

int exportGroupTimesheet(SpreadsheetSession& s, int kind, const QString& title,
                         const std::vector<grouptimesheet::Line>& lines, const ExportProgress& progress)
{
    if (s.OpenSession(QString()) == -1)
        return -1;
    s.SetVisible(false);
    if (progress)
        progress(0);
    writeGroupTimesheetSheet(s, kind, title, lines, progress);
    s.SetVisible(true);
    return 1;
}

int exportGroupTimesheet(db::Connection& conn, int kind, int month, int year, SpreadsheetSession& s,
                         const ExportProgress& progress)
{
    return exportGroupTimesheet(s, kind, grouped::sheetTitle(month, year),
                                grouptimesheet::load(conn, kind, month, year), progress);
}

} // namespace spreadsheet
