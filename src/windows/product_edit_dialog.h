#pragma once
#include <QDialog>

// Edit dialog of a product.
class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);
};
