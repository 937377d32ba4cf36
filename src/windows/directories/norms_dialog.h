#pragma once
#include "windows/directories/norm_table.h"

#include <QDialog>

class NormGrid;
class QPushButton;

// Norms of one priced operation: standard quantity, piece price, bonus.
class NormsDialog : public QDialog {
    Q_OBJECT
public:
    explicit NormsDialog(QWidget* parent = nullptr);

    // The norms of the operation the price list opened this dialog for.
    NormTable norm;

    NormGrid* DBGrid1 = nullptr;
    QPushButton* Button1 = nullptr; // "Сохранить"
    QPushButton* Button2 = nullptr; // "Удалить"

    void onShown();
    // Entering a column of an empty grid starts a new row.
    void onCellEntered();
    // Leaving a new row that was never filled in drops it.
    void onRowLeft(int row);
    // Down on the last row or Insert: a new row at the end.
    void onNewRow();
    void onSaveClicked();
    void onDeleteClicked();

    // The grid's current row; -1 when none.
    int currentRow() const;
    void setCurrentRow(int row);

    // Escape and closing the window save, as "Сохранить" does.
    void reject() override;
    // Writes the changes in one transaction; after a failure the user
    // chooses to go on editing (false, window open) or to drop the changes
    // (false, window closed).
    bool save();

protected:
    void showEvent(QShowEvent* e) override;

};
