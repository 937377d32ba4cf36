#pragma once
#include "data/query.h"
#include "domain/timesheets/timesheet_export.h"
#include "windows/timesheets/month_reading.h"

#include <QDialog>

class ClosedMonthMark;
#include <array>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStyleOptionViewItem;
namespace platform {
class DataGrid;
struct GridColumn;
} // namespace platform

// One window for four monthly timesheets (its mode): piecework, maintenance
// work, average-piecework work and the general one, with the shop's month
// totals of pay, the rebuild of the hour-paid lines and the export.
class PieceworkTimesheetWindow : public QDialog {
    Q_OBJECT
public:
    using Mode = timesheets::Mode;
    explicit PieceworkTimesheetWindow(QWidget* parent = nullptr);

    platform::DataGrid* DBGrid = nullptr;
    QComboBox* ComboBox1 = nullptr; // month
    QComboBox* cb_year = nullptr;
    QLabel* Label8 = nullptr; // "Ср. сдел.:"
    QLabel* Label7 = nullptr; // "Хоз. работы:"
    QLabel* Label0 = nullptr; // "Сделка:"
    QLabel* LabelAll = nullptr; // "Итого:"
    QLabel* DBText8 = nullptr; // price of price8
    QLabel* DBText7 = nullptr; // price of price7
    QLabel* DBText0 = nullptr; // price of price
    QLabel* DBTextAll = nullptr; // price of all_price
    QPushButton* Button2 = nullptr; // "Excel"
    QPushButton* Button5 = nullptr; // "Обновить"
    QPushButton* Button3 = nullptr; // "Перестроить"
    QProgressBar* PB = nullptr;
    QPushButton* Button1 = nullptr; // "Выход"

    db::Query H_Tabel0;
    db::Query H_Tabel7777;
    db::Query H_Tabel7778;
    db::Query H_Tabel_all;
    db::Query price;
    db::Query price7;
    db::Query price8;
    db::Query all_price;
    db::Query q_year;
    db::Query* ActiveQuery = nullptr;

    // The menu items: sets the mode, selects today's month and shows the window.
    void OpenMode(Mode mode);
    Mode mode() const { return m_mode; }

    int SelectedMonth() const;
    int SelectedYear() const;
    const daylook::ColumnLook& dayColumn(int k) const { return m_days[k]; }
    // Grid column of day k: k + 1.
    static int dayColumnIndex(int k) { return k + 1; }

    // Handlers.
    void onActivated();
    void onMonthChanged(); // also the year list closing
    void onExportClicked();
    void onRefreshClicked();
    void onRebuildClicked();
    void onExitClicked();
    bool DBGridDrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option,
                              const platform::GridColumn& column, int row);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    // Loads the selected month into the grid and the totals, all or nothing:
    // cancelled or failed, the window keeps the month it showed (and its
    // lists select it again). False when nothing new was loaded.
    bool MonthSelection();
    void StyleDayColumns();
    void FillYears();
    void setBusy(bool busy);

    int m_nameWidth = 208; // width of the name column of the mode
    Mode m_mode = Mode::Piecework;
    monthreading::DayLooks m_days{};
    bool m_busy = false;
    ClosedMonthMark* m_closedMark = nullptr; // "закрыт" beside the month
    monthreading::Shown m_shown; // the month the grid shows
};
