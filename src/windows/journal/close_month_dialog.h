#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "Закрыть месяц…": closes a month after payroll (no position, work record or
// timesheet line of it can be written afterwards) or reopens it with a reason.
class CloseMonthDialog : public QDialog {
    Q_OBJECT
public:
    explicit CloseMonthDialog(QWidget* parent = nullptr);

    // Opens on the previous month and shows it modally.
    void OpenFromMenu();

    QComboBox* MonthBox = nullptr;
    QSpinBox* YearBox = nullptr;
    QLabel* StateLabel = nullptr;   // "Месяц открыт" / "Месяц закрыт"
    QLineEdit* ReasonBox = nullptr; // why it is reopened
    QPushButton* CloseButton = nullptr;
    QPushButton* ReopenButton = nullptr;
    QPushButton* ExitButton = nullptr;

    void onCloseClicked();
    void onReopenClicked();
    void showState();

private:
    int month() const;
    int year() const;
};
