#pragma once
#include "windows/shell/window_modes.h"

#include <QDialog>
#include <QLineEdit>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// Adds or changes a priced operation: a kind of operation on a product at a
// stage (finished product or blanks).
class OperationPriceDialog : public QDialog {
    Q_OBJECT
public:
    explicit OperationPriceDialog(QWidget* parent = nullptr);

    // Adding a price, or changing the price list's current row; set by the list.
    EditMode Tag = EditMode::Add;

    // Filled by the products and operation kinds lists when they hand a choice back.
    QLineEdit* Edit1 = nullptr; // product mark
    QLineEdit* Edit2 = nullptr; // operation kind
    int ProductId = 0;
    int KindId = 0;
    // The priced operation being changed; set by the list.
    int OperationId = 0;

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Button3 = nullptr; // picks the product
    QPushButton* Button4 = nullptr; // picks the kind
    QComboBox* ComboBox1 = nullptr; // stage
    QPushButton* Button1 = nullptr; // "Записать"
    QPushButton* Button2 = nullptr; // "Отмена"

    void onActivated();
    void onSaveClicked();
    void onCancelClicked();
    void onPickProductClicked();
    void onPickKindClicked();

protected:
    void showEvent(QShowEvent* e) override;
};
