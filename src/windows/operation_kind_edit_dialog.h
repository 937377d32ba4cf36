#pragma once
#include <QDialog>

// Edit dialog of an operation kind.
class TForm9 : public QDialog {
    Q_OBJECT
public:
    explicit TForm9(QWidget* parent = nullptr);
};
