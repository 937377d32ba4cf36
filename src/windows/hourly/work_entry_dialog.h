#pragma once
#include <QDialog>
#include <QLineEdit>

// Entry of maintenance or average-piecework work.
class TForm24 : public QDialog {
    Q_OBJECT
public:
    explicit TForm24(QWidget* parent = nullptr);

    // Filled by the workers list (pick code 24) and the nomenclature groups list.
    QLineEdit* Edit1 = nullptr; // worker's name
    QLineEdit* Edit2 = nullptr; // nomenclature group
    int WorkerId = 0;
    int GroupId = 0;
};
