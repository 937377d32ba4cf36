#pragma once
#include "data/query.h"
#include "platform/date_picker.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
namespace platform {
class DataGrid;
}

// The day's maintenance and average-piecework work: adding, changing and
// deleting records (with their timesheet cells), and the month's
// average-piecework prices.
class DailyWorkListWindow : public QDialog {
    Q_OBJECT
public:
    explicit DailyWorkListWindow(QWidget* parent = nullptr);

    platform::DataGrid* DBGrid1 = nullptr;
    QPushButton* Button5 = nullptr; // "Добавить"
    QPushButton* Button6 = nullptr; // "Изменить"
    QPushButton* Button7 = nullptr; // "Удалить"
    QPushButton* Button1 = nullptr; // "Расчитать ср.сд."
    platform::DatePicker* DTPcker1 = nullptr;
    QCheckBox* CBox1 = nullptr;     // "Выходной": the records' day-off flag and price factor
    QPushButton* Button8 = nullptr; // "Выход"

    db::Query fatigue; // the records of the picked day

    int ShiftNo = 1; // written into new records

    // Reopens the list and puts the user back on the row number he was on.
    void ReloadKeepingPlace();
    // What the list and the entry dialog say of a record another client deleted.
    static QString RecordGoneText() { return QStringLiteral("Запись уже удалена другим пользователем."); }

    void onActivated();
    void onDateChanged();
    void onDayOffToggled();
    void onAddClicked();
    void onChangeClicked();
    void onRowActivated();
    void onDeleteClicked();
    void onAveragePriceClicked();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void openForPickedDay();
    void showEntry();
};
