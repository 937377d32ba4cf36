#pragma once
#include "windows/timesheets/grouped_month_controls.h"
#include "data/query.h"

#include <QDialog>
#include <functional>

class ClosedMonthMark;

class QComboBox;
class QPushButton;
namespace platform {
class GroupingGrid;
}
namespace spreadsheet {
class SpreadsheetSession;
}

// What the timesheets grouped by nomenclature group share: a grouping grid
// over one month's lines, the month and year lists with the closed-month
// mark, the export into the spreadsheet that counts its rows on its button,
// and the exit. A window adds its statement, its columns and its sheet.
class GroupedTimesheetWindow : public QDialog {
    Q_OBJECT
public:
    db::Query q_year;

    platform::GroupingGrid* DBGridEh1 = nullptr;
    QPushButton* Button2 = nullptr; // "Excel"
    QPushButton* Button5 = nullptr; // "Обновить", where the window has it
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
    void onRefreshClicked();
    void onExitClicked();

protected:
    enum class Refresh { None, Button };
    GroupedTimesheetWindow(QWidget* parent, const QString& objectName, const QString& title, Refresh refresh);

    // Lays the grid and the bottom row out at the window's first size.
    void finishLayout(const QSize& size);
    // Today's month and the years, the month read, and the window shown
    // modally unless the first reading was cancelled; its queries are closed
    // afterwards. `narrowColumn` gets its width of 50 back after the reading.
    void openTodaysMonth(int narrowColumn);

    // The query the grid shows.
    virtual db::Query& shownQuery() = 0;
    // Puts the statement and the month's bounds into the query.
    virtual void bindMonth(db::Query& query, int month, int year) = 0;
    // After a reading that was not cancelled (it may have failed).
    virtual void monthRead(int month, int year);
    // Writes the sheet of the lines the grid shows now, titled; `progress`
    // gets the count of rows written.
    virtual void writeSheet(const QString& title, const std::function<void(int rows)>& progress) = 0;

private:
    ClosedMonthMark* m_closedMark = nullptr; // "закрыт" beside the month
    groupedui::ShownMonth m_shown;
    bool m_exporting = false;
};
