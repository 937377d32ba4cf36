#pragma once
#include "windows/timesheets/grouped_timesheet_window.h"

// General payroll timesheet: the month's pay per nomenclature group and
// worker, with and without the regional coefficient, grouped with the
// group's totals, and its export into the spreadsheet.
class PayrollTimesheetWindow : public GroupedTimesheetWindow {
    Q_OBJECT
public:
    explicit PayrollTimesheetWindow(QWidget* parent = nullptr);

    // The main menu's "Общий табель ЗП": today's month, shown modally.
    void Open();

    db::Query H_Tabel;

protected:
    db::Query& shownQuery() override { return H_Tabel; }
    void bindMonth(db::Query& query, int month, int year) override;
    void writeSheet(const QString& title, const std::function<void(int rows)>& progress) override;
};
