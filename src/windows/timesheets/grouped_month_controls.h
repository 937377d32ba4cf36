#pragma once
#include "data/query.h"

#include <QComboBox>
#include <functional>

// The month and year lists at the bottom of the grouped timesheets, and the
// wait cursor of their exports.
namespace groupedui {

// A drop-down list "Январь" … "Декабрь".
QComboBox* makeMonthList(QWidget* parent, const char* objectName);
// A drop-down list of years (each item's data is the year).
QComboBox* makeYearList(QWidget* parent, const char* objectName);

// Opens the year query and fills the list with its years and the current
// year, which is always offered; selects `select`. Signals are not sent.
void fillYears(QComboBox* list, db::Query& years, int select);
// Selects a month (1..12) without sending signals.
void selectMonth(QComboBox* list, int month);

int selectedMonth(const QComboBox* list);
int selectedYear(const QComboBox* list);

// The month a grouped timesheet shows (0 when none).
struct ShownMonth {
    int month = 0;
    int year = 0;
};

enum class Load { Loaded, Failed, Cancelled };

// Reads the month the lists select into the query (bind sets its values)
// while a progress dialog offers "Отмена". Cancelled: the query keeps its
// rows and values and the lists select the shown month again. A database
// error is shown and leaves the grid empty.
Load loadMonth(db::Query& query, QComboBox* monthList, QComboBox* yearList, QWidget* window,
               const std::function<void(db::Query&, int month, int year)>& bind, ShownMonth& shown);

// The wait cursor for the time of an export.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    void restore();

private:
    bool m_on = true;
};

} // namespace groupedui
