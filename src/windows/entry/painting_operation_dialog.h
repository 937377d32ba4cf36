#pragma once
#include <QDialog>

// Choice of a painting operation.
class TForm134 : public QDialog {
    Q_OBJECT
public:
    explicit TForm134(QWidget* parent = nullptr);
};
