#pragma once
#include <QDialog>

// Hour-paid timesheets grouped by nomenclature group.
class TForm31 : public QDialog {
    Q_OBJECT
public:
    explicit TForm31(QWidget* parent = nullptr);
};
