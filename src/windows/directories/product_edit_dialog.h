#pragma once
#include "data/query.h"
#include "windows/shell/window_modes.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;

// Adds or changes a product: its mark, its box count and its nomenclature
// group; writes into the goods catalogue.
class ProductEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit ProductEditDialog(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr; // "Данные об изделии"
    QLineEdit* Edit1 = nullptr; // mark
    QLineEdit* Edit2 = nullptr; // box count (the product's massa)
    QComboBox* cb_item = nullptr; // nomenclature group
    QPushButton* Button1 = nullptr; // "Записать"
    QPushButton* Button2 = nullptr; // "Отмена"

    // The nomenclature groups the combo box offers.
    db::Query item;

    EditMode Tag = EditMode::Add;
    // The product being changed; set by the list with the boxes.
    qlonglong ProductId = 0;

    // Opens the group table and fills the combo box; the chosen key is kept.
    void OpenGroups();
    void CloseGroups();
    // The chosen group's key (0: none); it survives from one use to the next.
    qlonglong itemKey() const { return m_itemKey; }
    void setItemKey(qlonglong key);

    void onSaveClicked();
    // Digits and Backspace pass, a comma or a point is entered as a point,
    // any other character is swallowed; true when the key was swallowed.
    bool onBoxesKey(QKeyEvent* e);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void showKey();
    // Writes the product; false when the dialog is to stay open.
    bool save(const QString& mark, const QString& massa, qlonglong key);
    // What the boxes held when the dialog was shown: a change writes only
    // the values that differ from these.
    QString m_shownMark;
    QString m_shownMassa;
    qlonglong m_shownKey = 0;
    qlonglong m_itemKey = 0;
    bool m_filling = false;
};
