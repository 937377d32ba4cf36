#pragma once
#include "data/query.h"
#include "windows/directories/directory_list_window.h"

#include <QDialog>

class QCheckBox;

// Price list of operations: browsing and upkeep from the main menu, and the
// selection of an operation with its price for the position dialog.
class PriceListWindow : public DirectoryListWindow {
    Q_OBJECT
public:
    explicit PriceListWindow(QWidget* parent = nullptr);

    // Opens the list from the main menu (browse mode) and shows it modally.
    void OpenBrowse();
    // Opens the list for the position dialog (selection mode) on the
    // operation operationId, or on the first row when it is 0 (a new
    // position). A choice is written into the position dialog: product id,
    // operation id, stage, price with the day and shift factors, operation
    // text. True when an operation was chosen.
    bool OpenSelect(int operationId);

    QCheckBox* CheckBox1 = nullptr; // "Цены": a double click opens the norms
    QPushButton* Button5 = nullptr; // "Excel"

    // Every priced operation, with or without norms, for the export.
    db::Query XLS_Rep;

    void onRowActivated() override;
    void onAddClicked() override;
    void onChangeOrChooseClicked() override;
    void onDeleteClicked() override;
    void onExportClicked();

private:
    // Hands the current row back to the position dialog and closes.
    void Select();
};
