#pragma once
#include <QDialog>

// Printed layout: report by products.
class TForm17 : public QDialog {
    Q_OBJECT
public:
    explicit TForm17(QWidget* parent = nullptr);
};
