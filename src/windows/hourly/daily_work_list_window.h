#pragma once
#include <QDialog>

// The day's maintenance and average-piecework work.
class TForm25 : public QDialog {
    Q_OBJECT
public:
    explicit TForm25(QWidget* parent = nullptr);
};
