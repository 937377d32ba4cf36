#pragma once
#include "data/query.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
namespace platform {
class DataGrid;
}

// Price list of operations: browsing and upkeep from the main menu, and the
// selection of an operation with its price for the position dialog.
class PriceListWindow : public QDialog {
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

    int Tag = 0;

    platform::DataGrid* DBGrid1 = nullptr;
    QLineEdit* Edit1 = nullptr; // search by mark
    QCheckBox* CheckBox1 = nullptr; // "Цены": a double click opens the norms
    QPushButton* Button1 = nullptr; // "Добавить"
    QPushButton* Button2 = nullptr; // "Изменить" / "Выбрать"
    QPushButton* Button3 = nullptr; // "Удалить"
    QPushButton* Button5 = nullptr; // "Excel"
    QPushButton* Button4 = nullptr; // "Выход"

    // Every priced operation, with or without norms, for the export.
    db::Query XLS_Rep;

    void onActivated();
    void onSearchChanged();
    // Up and Down move the list; no other key reaches the box except as
    // typed characters. True when the key was consumed.
    bool onSearchKey(int key, const QString& text);
    void onRowActivated();
    void onAddClicked();
    void onChangeOrChooseClicked();
    void onDeleteClicked();
    void onExitClicked();
    void onExportClicked();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Hands the current row back to the position dialog and closes.
    void Select();
    // Id of the current row; 0 when the list shows nothing.
    int currentId() const;
};
