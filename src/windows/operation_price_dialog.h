#pragma once
#include <QDialog>
#include <QLineEdit>

// Edit dialog of a priced operation.
class TForm10 : public QDialog {
    Q_OBJECT
public:
    explicit TForm10(QWidget* parent = nullptr);

    // Filled by the products and operation kinds lists when they hand a choice back.
    QLineEdit* Edit1 = nullptr; // product mark
    QLineEdit* Edit2 = nullptr; // operation kind
    int ProductId = 0;
    int KindId = 0;
};
