#pragma once
#include <QDialog>

// List of workers, for browsing and picking.
class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);

    // Opens the list from the main menu (browse mode) and shows it modally.
    void OpenBrowse();

    int Tag = 0;
};
