#pragma once
#include <QDialog>

// Edit dialog of a priced operation.
class TForm10 : public QDialog {
    Q_OBJECT
public:
    explicit TForm10(QWidget* parent = nullptr);
};
