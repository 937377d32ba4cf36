#pragma once
#include "platform/data_grid.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

class QKeyEvent;

// The workers directory: browsing and upkeep from the main menu (Tag 0), and
// the worker picker of the position dialog (Tag 1 the worker, 11 a helper
// with his hours), the work entry dialog (24) and the painting operator
// dialog (33). A pick writes straight into the opener's fields.
class WorkersListWindow : public QDialog {
    Q_OBJECT
public:
    explicit WorkersListWindow(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr; // search by the beginning of the name
    platform::DataGrid* DBGrid1 = nullptr;
    QPushButton* Button1 = nullptr; // "Добавить"
    QPushButton* Button2 = nullptr; // "Изменить" / "Выбрать"
    QPushButton* Button3 = nullptr; // "Удалить"
    QPushButton* Button4 = nullptr; // "Выход"

    int Tag = 0; // the pick code
    // 1 once a worker was chosen during this showing (the helper opener reads it).
    int Chosen = 0;

    // Opens the list from the main menu (browse mode) and shows it modally.
    void OpenBrowse();
    // Opens the list as the picker of the given code (1, 11, 24, 33) and shows
    // it modally; true when a worker was chosen.
    bool OpenPick(int code);

    void onSearchChanged();
    // True when the key was used up here.
    bool onSearchKey(QKeyEvent* e);
    void onAddClicked();
    void onChangeOrChooseClicked();
    void onDeleteClicked();
    void onExitClicked();
    void onRowActivated();
    void onShown();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open(int code);
    // Closes and opens Workers, making row recNo current again when given.
    void reload(int recNo);
};
