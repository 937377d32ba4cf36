#pragma once
#include "windows/directories/directory_list_window.h"

// The operation kinds directory: browse, add, change and delete kinds, and
// pick one for the operation price dialog.
class OperationKindsListWindow : public DirectoryListWindow {
    Q_OBJECT
public:
    explicit OperationKindsListWindow(QWidget* parent = nullptr);

    // Opens the list from the main menu (browse mode) and shows it modally.
    void OpenBrowse();
    // Opens the list to pick a kind for the operation price dialog: the choice
    // goes into that dialog's operation box and kind id.
    int OpenPick();

    void onAddClicked() override;
    void onChangeOrChooseClicked() override;
    void onDeleteClicked() override;
};
