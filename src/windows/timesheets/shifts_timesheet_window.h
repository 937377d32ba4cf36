#pragma once
#include "windows/timesheets/month_reading.h"

#include <QDate>
#include <QDialog>

class ClosedMonthMark;
#include <array>

class QComboBox;
class QProgressBar;
class QPushButton;
class QStyleOptionViewItem;
class QTabWidget;
namespace db {
class Query;
}
namespace platform {
class DataGrid;
struct GridColumn;
} // namespace platform

// Monthly timesheet of piecework hours by shifts: one tab per shift with a
// line per worker, the month rebuild from the production log, the export of
// all lines summed per worker, and its print.
class ShiftsTimesheetWindow : public QDialog {
    Q_OBJECT
public:
    explicit ShiftsTimesheetWindow(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr; // "Смена №1" … "Смена №3"
    platform::DataGrid* DBGrid1 = nullptr;
    platform::DataGrid* DBGrid2 = nullptr;
    platform::DataGrid* DBGrid3 = nullptr;
    QComboBox* ComboBox1 = nullptr; // month
    QComboBox* ComboBox2 = nullptr; // year
    QPushButton* Button1 = nullptr; // "Перестроить"
    QProgressBar* PB = nullptr;
    QPushButton* Button2 = nullptr; // "Excel"
    QPushButton* Button5 = nullptr; // "Обновить"
    QPushButton* Button6 = nullptr; // "Печать"
    QPushButton* Button4 = nullptr; // "Выход"

    // The menu item "Табель по сменам": the month of the working date, shown
    // modally; the shift queries are closed afterwards.
    void OpenFromMenu(const QDate& workingDate);

    int SelectedMonth() const;
    int SelectedYear() const;
    platform::DataGrid* grid(int shift) const;
    db::Query& shiftQuery(int shift) const;
    // How day column k (1..31) is styled for the month shown.
    const daylook::ColumnLook& dayColumn(int k) const { return m_days[k]; }
    // How a day cell of a grid is drawn when it is not the focused cell.
    daylook::CellLook DayCellLook(const platform::DataGrid* grid, int row, int day) const;

    // Handlers.
    void onActivated();
    void onMonthChanged(); // also ComboBox2
    void onRebuildClicked();
    void onExportClicked();
    void onRefreshClicked();
    void onPrintClicked();
    void onExitClicked();
    bool DBGridDrawColumnCell(platform::DataGrid* grid, QPainter* painter, const QStyleOptionViewItem& option,
                              const platform::GridColumn& column, int row);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Opens the three shift queries for the month shown and styles the day
    // columns. Cancelled or failed, the window keeps the month it showed and
    // its lists select it again; false when nothing new was loaded.
    bool MonthSelection();
    void StyleDayColumns(platform::DataGrid* grid);
    bool OpenShiftQueries();
    void CloseShiftQueries();
    void setBusy(bool busy);

    monthreading::DayLooks m_days{}; // index 1..31
    bool m_busy = false;
    ClosedMonthMark* m_closedMark = nullptr; // "закрыт" beside the month
    monthreading::Shown m_shown; // the month the grids show
};
