#pragma once
#include <QDialog>
#include <QLineEdit>

// Painting operator's work of a day.
class TForm33 : public QDialog {
    Q_OBJECT
public:
    explicit TForm33(QWidget* parent = nullptr);

    // Filled by the workers list (pick code 33).
    QLineEdit* Edit1 = nullptr; // operator's name
    int OperatorId = 0;
};
