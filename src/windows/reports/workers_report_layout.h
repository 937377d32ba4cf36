#pragma once
#include <QDialog>

// Printed layout: report by workers.
class TForm16 : public QDialog {
    Q_OBJECT
public:
    explicit TForm16(QWidget* parent = nullptr);
};
