#pragma once
#include <QDialog>

// List of nomenclature groups, for browsing and picking.
class TForm26 : public QDialog {
    Q_OBJECT
public:
    explicit TForm26(QWidget* parent = nullptr);

    // Opens the list from the main menu (browse mode) and shows it modally.
    void OpenBrowse();

    int Tag = 0;
};
