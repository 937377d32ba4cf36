#pragma once
#include "data/query.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QKeyEvent;
namespace platform {
class DataGrid;
}

// The products directory: browse, add, change and delete products, and pick
// one for the operation price dialog.
class ProductsListWindow : public QDialog {
    Q_OBJECT
public:
    explicit ProductsListWindow(QWidget* parent = nullptr);

    // Opens the list from the main menu (browse mode) and shows it modally.
    void OpenBrowse();
    // Opens the list to pick a product for the operation price dialog (code
    // 1): the choice goes into that dialog's mark box and product id.
    int OpenPick();

    platform::DataGrid* DBGrid1 = nullptr;
    QLineEdit* Edit1 = nullptr; // search
    QPushButton* Button1 = nullptr; // "Добавить"
    QPushButton* Button2 = nullptr; // "Изменить" / "Выбрать"
    QPushButton* Button3 = nullptr; // "Удалить"
    QPushButton* Button4 = nullptr; // "Выход"

    // Production log rows and priced operations of the product being deleted.
    db::Query Izdel_Smena;
    db::Query ii_oper;

    int Tag = 0; // 0 browse, 1 pick for the operation price dialog

    void onAddClicked();
    void onChangeOrChooseClicked();
    void onDeleteClicked();
    void onRowActivated();
    void onSearchChanged();
    // Up and Down move through the list; true when the key was used.
    bool onSearchKey(QKeyEvent* e);
    void onShown();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};
