#pragma once
#include "data/query.h"
#include "platform/data_grid.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>

// The painting operator's work of the main window's day and shift: the
// operator, the painting groups he served with his hours, and his pay for
// them written as one production log row.
class PaintingOperatorDialog : public QDialog {
    Q_OBJECT
public:
    explicit PaintingOperatorDialog(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr; // "Закрыто мастером"
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr; // operator's name, filled by the workers list (pick code 33)
    QPushButton* Button3 = nullptr; // "..."
    QLabel* Label2 = nullptr;
    QLineEdit* DBEdit1 = nullptr; // total pay
    QLabel* Label3 = nullptr;
    QLineEdit* DBEdit2 = nullptr; // total hours
    platform::DataGrid* DBGrid1 = nullptr;
    QPushButton* Button5 = nullptr; // "Добавить"
    QPushButton* Button7 = nullptr; // "Удалить"
    QPushButton* Button1 = nullptr; // "Сохранить"
    QPushButton* Button2 = nullptr; // "Выход"

    db::Query painting_temp;     // the operator's lines
    db::Query painting_temp_sum; // his total pay and hours

    int OperatorId = 0; // 0 until an operator is chosen
    // Operators chosen during this showing: closing drops all their unsaved lines.
    QList<int> ChosenOperators;

    // "Покраска" of the main window: a fresh dialog, shown modally; on closing
    // the unsaved lines of every operator chosen meanwhile are dropped.
    void Open();
    // The operator's lines and totals read afresh.
    void ReloadLines();

    void onPickOperatorClicked();
    void onAddClicked();
    void onDeleteClicked();
    void onSaveClicked();
    void onExitClicked();

private:
    void showTotals();
};
