#pragma once
#include "data/query.h"
#include "windows/directories/directory_list_window.h"

// The nomenclature groups directory: browse, add, change and delete groups,
// and pick a group in use for the work entry dialog. Its buttons are numbered
// otherwise than in the other lists: Button2 adds, Button3 changes or
// chooses, Button1 deletes.
class NomenclatureGroupsListWindow : public DirectoryListWindow {
    Q_OBJECT
public:
    explicit NomenclatureGroupsListWindow(QWidget* parent = nullptr);

    // Opens the list from the main menu (browse mode) and shows it modally.
    void OpenBrowse();
    // Opens the list to pick a group in use for the work entry dialog (code
    // 24): the choice goes into that dialog's group box and group id.
    int OpenPick();

    db::Query item; // the groups (level-2 classifier items)
    db::Query item_gds; // what still uses the group being deleted

    void onDeleteClicked() override;
    void onAddClicked() override;
    void onChangeOrChooseClicked() override;

    static constexpr int kBrowseWidth = 585;
    static constexpr int kPickWidth = 460;

protected:
    // The focus stays where the window puts it.
    void onShown() override {}

private:
    void setWidth(int w);
};
