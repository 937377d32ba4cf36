#pragma once
#include <QDialog>

// List of operation kinds, for browsing and picking.
class TForm8 : public QDialog {
    Q_OBJECT
public:
    explicit TForm8(QWidget* parent = nullptr);
};
