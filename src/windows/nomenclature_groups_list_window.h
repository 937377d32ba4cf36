#pragma once
#include <QDialog>

// List of nomenclature groups, for browsing and picking.
class TForm26 : public QDialog {
    Q_OBJECT
public:
    explicit TForm26(QWidget* parent = nullptr);
};
