#pragma once
#include <QDialog>

// Edit dialog of a nomenclature group.
class TForm29 : public QDialog {
    Q_OBJECT
public:
    explicit TForm29(QWidget* parent = nullptr);
};
