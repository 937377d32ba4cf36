#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
namespace platform {
class DatePicker;
}

// "Журнал изменений": who changed which pay data when, newest first, filtered
// by period, table and worker. Full access only (menu "Табель").
class ChangeJournalWindow : public QDialog {
    Q_OBJECT
public:
    explicit ChangeJournalWindow(QWidget* parent = nullptr);

    // Opens on the last seven days, every table and worker, and shows it modally.
    void OpenFromMenu();
    // Reads the journal with the filters as they stand.
    void Reload();

    // At most this many entries are shown; the label says when there are more.
    static constexpr int kLimit = 1000;

    platform::DatePicker* DateFrom = nullptr;
    platform::DatePicker* DateTo = nullptr;
    QComboBox* TableBox = nullptr;  // "Все таблицы" or one table
    QComboBox* WorkerBox = nullptr; // "Все рабочие" or one worker (data: id)
    QPushButton* ShowButton = nullptr;
    QPushButton* ExitButton = nullptr;
    QTableWidget* JournalGrid = nullptr;
    QLabel* CountLabel = nullptr;

private:
    void fillFilters();
};
