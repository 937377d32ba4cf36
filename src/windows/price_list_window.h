#pragma once
#include <QDialog>

// Price list of operations, for browsing and selection.
class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    // Opens the list from the main menu (browse mode) and shows it modally.
    void OpenBrowse();

    int Tag = 0;
};
