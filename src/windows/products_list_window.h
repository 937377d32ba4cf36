#pragma once
#include <QDialog>

// List of products, for browsing and picking.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    // Opens the list from the main menu (browse mode) and shows it modally.
    void OpenBrowse();

    int Tag = 0;
};
