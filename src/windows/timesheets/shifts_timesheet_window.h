#pragma once
#include <QDialog>

// Monthly timesheet by shifts.
class TForm19 : public QDialog {
    Q_OBJECT
public:
    explicit TForm19(QWidget* parent = nullptr);
};
