#pragma once
#include <QDialog>

// Printed layout: detailed report by workers.
class TForm20 : public QDialog {
    Q_OBJECT
public:
    explicit TForm20(QWidget* parent = nullptr);
};
