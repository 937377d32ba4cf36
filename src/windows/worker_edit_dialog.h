#pragma once
#include <QDialog>

// Edit dialog of a worker.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
};
