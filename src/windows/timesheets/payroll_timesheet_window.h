#pragma once
#include <QDialog>

// General payroll timesheet.
class TForm30 : public QDialog {
    Q_OBJECT
public:
    explicit TForm30(QWidget* parent = nullptr);
};
