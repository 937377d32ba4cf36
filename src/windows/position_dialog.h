#pragma once
#include <QDialog>

// Dialog of one production position.
class TForm11 : public QDialog {
    Q_OBJECT
public:
    explicit TForm11(QWidget* parent = nullptr);
};
