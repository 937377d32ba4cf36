#pragma once
#include "data/query.h"
#include "platform/data_grid.h"

#include <QDate>
#include <QDialog>
#include <QPushButton>

// The painting work of a day and shift, grouped by product, operation and
// colour, from which the painting operator's lines are chosen.
class PaintingOperationDialog : public QDialog {
    Q_OBJECT
public:
    explicit PaintingOperationDialog(QWidget* parent = nullptr);

    platform::DataGrid* DBGrid1 = nullptr;
    QPushButton* Button1 = nullptr; // "Выбрать"
    QPushButton* Button2 = nullptr; // "Выход"

    db::Query painting;

    // Lists the painting groups of the shift and day and shows the list modally.
    void Open(int shiftNo, const QDate& day);

    // "Выбрать" (and a double click): asks the operator's hours for the
    // chosen group and adds his line.
    void onChooseClicked();
    void onExitClicked();
};
