/*
 * Writes the general payroll into sheet 1 in the same block shape as the group timesheet: title,
 * header, then for each run of lines sharing a groupId a trimmed group-name row, one row per
 * person with two sums and an "ИТОГО:" row, closed by a grand "ИТОГО:" row. writeTimesheetCell,
 * which both sheet writers use, turns flag letters into cell formatting.
 */
#include "spreadsheet/exports/payroll_export.h"

#include "domain/timesheets/grouped_timesheet.h"

namespace spreadsheet {

void writePayrollSheet(SpreadsheetSession& s, const QString& title, const std::vector<payroll::Line>& lines,
                       const ExportProgress& progress)
{
    const auto cell = [&s](int column, int row, const QString& text, const char* flags) {
        writeTimesheetCell(s, column, row, text, flags);
    };
    cell(1, 1, title, "TAB");
    cell(1, 2, QStringLiteral("Общая ЗП"), "TAB");
    cell(2, 2, QStringLiteral("Фамилия И.О."), "TAB");
    cell(3, 2, QStringLiteral("Сумма (р.)"), "TAB");
    cell(4, 2, QStringLiteral("Сумма без РК (р.)"), "TAB");

    // Sums in kopecks: the lines' two-decimal values add up exactly.
    qint64 g1 = 0, g2 = 0, s1 = 0, s2 = 0;
    int r = 3;
    QString group;
    if (!lines.empty()) {
        cell(1, r, lines.front().group.trimmed(), "TAB");
        group = lines.front().groupId.toString();
    }
    ++r;
    const auto closeGroup = [&] {
        cell(2, r, QStringLiteral("ИТОГО:"), "TAB");
        cell(3, r, grouped::kopecksGeneralText(g1), "ABM");
        cell(4, r, grouped::kopecksGeneralText(g2), "ABM");
        s1 += g1;
        s2 += g2;
    };
    for (const payroll::Line& l : lines) {
        if (l.groupId.toString() != group) {
            closeGroup();
            ++r;
            cell(1, r, l.group.trimmed(), "TAB");
            group = l.groupId.toString();
            // Reset only after closeGroup has added the previous group's sums into s1 and s2, so
            // each group's row shows its own lines alone.
            g1 = g2 = 0;
            ++r;
        }
        cell(2, r, l.fio.trimmed(), "TA");
        cell(3, r, grouped::fieldText(l.sum), "AM");
        cell(4, r, grouped::fieldText(l.sum12), "AM");
        // Summed line by line here, whereas the group timesheet takes its group pay from the lines
        // as given.
        g1 += grouped::kopecks(l.sum);
        g2 += grouped::kopecks(l.sum12);
        ++r;
        if (progress)
            progress(r - 3);
    }
    closeGroup();
    cell(1, r + 1, QStringLiteral("ИТОГО:"), "TAB");
    cell(3, r + 1, grouped::kopecksGeneralText(s1), "ABM");
    cell(4, r + 1, grouped::kopecksGeneralText(s2), "ABM");
}

void writeTimesheetCell(SpreadsheetSession& s, int column, int row, const QString& text, const char* flags)
{
    const QByteArray f(flags);
    // The money format is set before the write and only for non-empty text, so blank money cells
    // stay unformatted.
    if (f.contains('M') && !text.isEmpty())
        s.FormatMoney(1, column, row, 2);
    s.WriteCell(1, column, row, text, f.contains('T'), f.contains('A'), f.contains('B'));
}

int exportPayroll(SpreadsheetSession& s, const QString& title, const std::vector<payroll::Line>& lines,
                  const ExportProgress& progress)
{
    // Nothing is written when the session fails. Otherwise the sheet is hidden during the writes
    // and shown again before 1 is returned.
    if (s.OpenSession(QString()) == -1)
        return -1;
    s.SetVisible(false);
    if (progress)
        progress(0);
    writePayrollSheet(s, title, lines, progress);
    s.SetVisible(true);
    return 1;
}

int exportPayroll(db::Connection& conn, int month, int year, SpreadsheetSession& s, const ExportProgress& progress)
{
    return exportPayroll(s, grouped::sheetTitle(month, year), payroll::load(conn, month, year), progress);
}

} // namespace spreadsheet
