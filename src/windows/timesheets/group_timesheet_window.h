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

// Hour-paid timesheets grouped by nomenclature group, in two modes: the
// maintenance work (Tag 7777) and the average piecework (Tag 7778). Per
// group, each worker's day and night lines with the hours of every day and
// the month's hours, pay and pay per hour; a footer with the group's pay.
class GroupTimesheetWindow : public QDialog {
    Q_OBJECT
public:
    explicit GroupTimesheetWindow(QWidget* parent = nullptr);

    // The main menu's "По номенклатуре" of a mode (7777 or 7778): sets the
    // mode, today's month, and shows the window modally.
    void Open(int kind);

    int Tag = 7777;
    db::Query H_Tabel_7777;
    db::Query H_Tabel_7778;
    db::Query* ActiveQuery = &H_Tabel_7777;
    db::Query q_year;

    platform::GroupingGrid* DBGridEh1 = nullptr;
    QPushButton* Button2 = nullptr; // "Excel"
    QPushButton* Button5 = nullptr; // "Обновить"
    QComboBox* ComboBox1 = nullptr; // month
    QComboBox* cb_year = nullptr;
    QPushButton* Button1 = nullptr; // "Выход"

    // Reads the chosen month of the mode into the grid and styles the day
    // columns; a database error is shown and leaves the grid empty.
    // Cancelled (the user pressed "Отмена"), it keeps the month it showed.
    groupedui::Load SelectMonth();
    void onMonthChanged();
    void cb_yearCloseUp();
    void onExportClicked();
    void onRefreshClicked();
    void onExitClicked();

private:
    void StyleDayColumns(int month, int year);
    ClosedMonthMark* m_closedMark = nullptr; // "закрыт" beside the month
    groupedui::ShownMonth m_shown;
    bool m_exporting = false;
};
