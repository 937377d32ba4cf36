#pragma once
#include "data/query.h"
#include "windows/directories/directory_list_window.h"

// The products directory: browse, add, change and delete products, and pick
// one for the operation price dialog.
class ProductsListWindow : public DirectoryListWindow {
    Q_OBJECT
public:
    explicit ProductsListWindow(QWidget* parent = nullptr);

    // Opens the list from the main menu (browse mode) and shows it modally.
    void OpenBrowse();
    // Opens the list to pick a product for the operation price dialog (code
    // 1): the choice goes into that dialog's mark box and product id.
    int OpenPick();

    // Production log rows and priced operations of the product being deleted.
    db::Query Izdel_Smena;
    db::Query ii_oper;

    void onAddClicked() override;
    void onChangeOrChooseClicked() override;
    void onDeleteClicked() override;
};
