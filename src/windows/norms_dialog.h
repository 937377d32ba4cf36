#pragma once
#include <QDialog>

// Norms of one priced operation.
class TForm22 : public QDialog {
    Q_OBJECT
public:
    explicit TForm22(QWidget* parent = nullptr);
};
