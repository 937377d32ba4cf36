#pragma once
#include "data/query.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QKeyEvent;
namespace platform {
class DataGrid;
}

// The nomenclature groups directory: browse, add, change and delete groups,
// and pick a group in use for the work entry dialog.
class NomenclatureGroupsListWindow : public QDialog {
    Q_OBJECT
public:
    explicit NomenclatureGroupsListWindow(QWidget* parent = nullptr);

    // Opens the list from the main menu (browse mode) and shows it modally.
    void OpenBrowse();
    // Opens the list to pick a group in use for the work entry dialog (code
    // 24): the choice goes into that dialog's group box and group id.
    int OpenPick();

    platform::DataGrid* DBGrid1 = nullptr;
    QPushButton* Button2 = nullptr; // "Добавить"
    QPushButton* Button3 = nullptr; // "Изменить" / "Выбрать"
    QPushButton* Button1 = nullptr; // "Удалить"
    QLineEdit* Edit1 = nullptr; // search
    QPushButton* Button4 = nullptr; // "Выход"

    db::Query item; // the groups (level-2 classifier items)
    db::Query item_gds; // what still uses the group being deleted

    int Tag = 0; // 0 browse, 24 pick for the work entry dialog

    void onDeleteClicked();
    void onAddClicked();
    void onChangeOrChooseClicked();
    void onRowActivated();
    void onSearchChanged();
    // Up and Down move through the list; of the other keys only those that
    // type a character reach the box. True when the key was used here.
    bool onSearchKey(QKeyEvent* e);

    static constexpr int kBrowseWidth = 585;
    static constexpr int kPickWidth = 460;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void setWidth(int w);
};
