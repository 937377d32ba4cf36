#pragma once
#include <QDialog>

// List of operation kinds, for browsing and picking.
class TForm8 : public QDialog {
    Q_OBJECT
public:
    explicit TForm8(QWidget* parent = nullptr);

    // Opens the list from the main menu (browse mode) and shows it modally.
    void OpenBrowse();

    int Tag = 0;
};
