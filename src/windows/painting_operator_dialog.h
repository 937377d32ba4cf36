#pragma once
#include <QDialog>

// Painting operator's work of a day.
class TForm33 : public QDialog {
    Q_OBJECT
public:
    explicit TForm33(QWidget* parent = nullptr);
};
