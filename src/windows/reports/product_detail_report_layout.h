#pragma once
#include <QDialog>

// Printed layout: detailed report by products.
class TForm21 : public QDialog {
    Q_OBJECT
public:
    explicit TForm21(QWidget* parent = nullptr);
};
