#pragma once
#include "windows/timesheets/grouped_month_controls.h"
#include "data/query.h"

#include <QDialog>

class ClosedMonthMark;

class QComboBox;
class QPushButton;
namespace platform {
class GroupingGrid;
}

// General payroll timesheet: the month's pay per nomenclature group and
// worker, with and without the regional coefficient, grouped with the
// group's totals, and its export into the spreadsheet.
class PayrollTimesheetWindow : public QDialog {
    Q_OBJECT
public:
    explicit PayrollTimesheetWindow(QWidget* parent = nullptr);

    // The main menu's "Общий табель ЗП": today's month, shown modally.
    void Open();

    db::Query H_Tabel;
    db::Query q_year;

    platform::GroupingGrid* DBGridEh1 = nullptr;
    QPushButton* Button2 = nullptr; // "Excel"
    QComboBox* ComboBox1 = nullptr; // month
    QComboBox* cb_year = nullptr;
    QPushButton* Button1 = nullptr; // "Выход"

    // Reads the chosen month into the grid; a database error is shown and
    // leaves the grid empty.
    // Cancelled (the user pressed "Отмена"), it keeps the month it showed.
    groupedui::Load SelectMonth();
    void onMonthChanged();
    void cb_yearCloseUp();
    void onExportClicked();
    void onExitClicked();
    ClosedMonthMark* m_closedMark = nullptr; // "закрыт" beside the month

private:
    groupedui::ShownMonth m_shown;
    bool m_exporting = false;
};
