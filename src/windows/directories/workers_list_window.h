#pragma once
#include "windows/directories/directory_list_window.h"

// The workers directory: browsing and upkeep from the main menu (Tag 0), and
// the worker picker of the position dialog (Tag 1 the worker, 11 a helper
// with his hours), the work entry dialog (24) and the painting operator
// dialog (33). A pick writes straight into the opener's fields.
class WorkersListWindow : public DirectoryListWindow {
    Q_OBJECT
public:
    explicit WorkersListWindow(QWidget* parent = nullptr);

    // 1 once a worker was chosen during this showing (the helper opener reads it).
    int Chosen = 0;

    // Opens the list from the main menu (browse mode) and shows it modally.
    void OpenBrowse();
    // Opens the list as the picker of the given code (1, 11, 24, 33) and shows
    // it modally; true when a worker was chosen.
    bool OpenPick(int code);

    void onAddClicked() override;
    void onChangeOrChooseClicked() override;
    void onDeleteClicked() override;

protected:
    void onShown() override;

private:
    // Hands the current worker to the opener of the pick code; false when
    // nothing was handed over.
    bool handOver(int id, const QString& fio);
};
