#pragma once
#include <QDialog>

// Printed layout: monthly timesheet.
class TForm15 : public QDialog {
    Q_OBJECT
public:
    explicit TForm15(QWidget* parent = nullptr);
};
