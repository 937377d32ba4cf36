#pragma once
#include <QDialog>

// Entry of maintenance or average-piecework work.
class TForm24 : public QDialog {
    Q_OBJECT
public:
    explicit TForm24(QWidget* parent = nullptr);
};
