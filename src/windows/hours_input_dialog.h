#pragma once
#include <QDialog>

// Input of a number of hours.
class TForm132 : public QDialog {
    Q_OBJECT
public:
    explicit TForm132(QWidget* parent = nullptr);
};
