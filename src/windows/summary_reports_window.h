#pragma once
#include <QDialog>

// Summary reports over a period.
class TForm18 : public QDialog {
    Q_OBJECT
public:
    explicit TForm18(QWidget* parent = nullptr);
};
