#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class QKeyEvent;
namespace platform {
class DataGrid;
}

// The operation kinds directory: browse, add, change and delete kinds, and
// pick one for the operation price dialog.
class OperationKindsListWindow : public QDialog {
    Q_OBJECT
public:
    explicit OperationKindsListWindow(QWidget* parent = nullptr);

    // Opens the list from the main menu (browse mode) and shows it modally.
    void OpenBrowse();
    // Opens the list to pick a kind for the operation price dialog: the choice
    // goes into that dialog's operation box and kind id.
    int OpenPick();

    platform::DataGrid* DBGrid1 = nullptr;
    QLineEdit* Edit1 = nullptr; // search, shown while picking
    QPushButton* Button1 = nullptr; // "Добавить"
    QPushButton* Button2 = nullptr; // "Изменить" / "Выбрать"
    QPushButton* Button3 = nullptr; // "Удалить"
    QPushButton* Button4 = nullptr; // "Выход"

    int Tag = 0; // 0 browse, otherwise pick

    void onAddClicked();
    void onChangeOrChooseClicked();
    void onDeleteClicked();
    void onRowActivated();
    void onSearchChanged();
    // Up and Down move through the list; of the other keys only those that
    // type a character reach the box. True when the key was used here.
    bool onSearchKey(QKeyEvent* e);
    void onActivated();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};
