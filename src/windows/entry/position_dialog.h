#pragma once
#include <QDialog>
#include <QLineEdit>

// Dialog of one production position.
class TForm11 : public QDialog {
    Q_OBJECT
public:
    explicit TForm11(QWidget* parent = nullptr);

    // Filled by the workers list (pick codes 1 and 11) and the price list's selection.
    QLineEdit* Edit1 = nullptr; // worker's name
    QLineEdit* Edit2 = nullptr; // operation text
    int WorkerId = 0;
    int OperationId = 0;
    int ProductId = 0;
    int Stage = 0;
    double Price = 0;
    int HelperId = 0;
    double HelperRate = 0;
    double HelperHours = 0;
};
