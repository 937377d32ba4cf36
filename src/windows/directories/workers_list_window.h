#pragma once
#include "windows/directories/directory_list_window.h"

// The workers directory: browsing and upkeep from the main menu, and the
// worker picker of the position dialog (its worker, or a helper with his
// hours), the work entry dialog and the painting operator dialog. A pick
// writes straight into the opener's fields.
class WorkersListWindow : public DirectoryListWindow {
    Q_OBJECT
public:
    explicit WorkersListWindow(QWidget* parent = nullptr);

    // 1 once a worker was chosen during this showing (the helper opener reads it).
    int Chosen = 0;

    // Opens the list from the main menu (browse mode) and shows it modally.
    void OpenBrowse();
    // Opens the list as the picker for the given opener and shows it
    // modally; true when a worker was chosen.
    bool OpenPick(PickFor pick);

    void onAddClicked() override;
    void onChangeOrChooseClicked() override;
    void onDeleteClicked() override;

protected:
    void onShown() override;

private:
    // Hands the current worker to the opener of the pick; false when
    // nothing was handed over.
    bool handOver(int id, const QString& fio);
};
