#pragma once
#include <QDialog>

// Piecework, hour-paid and combined monthly timesheets.
class TForm27 : public QDialog {
    Q_OBJECT
public:
    explicit TForm27(QWidget* parent = nullptr);
};
