#pragma once
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

// Asks for the hours a person worked; the opener puts the person's name in
// Label1 and reads the hours after an OK result.
class HoursInputDialog : public QDialog {
    Q_OBJECT
public:
    explicit HoursInputDialog(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr; // set by the opener, normally a person's name
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr; // hours, a whole number
    QPushButton* Button1 = nullptr; // "Запись"
    QPushButton* Button2 = nullptr; // "Отмена"

    // "Запись": a whole number above 0 closes with OK, anything else is
    // explained and closes with cancel.
    void onSaveClicked();
    void onCancelClicked();
    void onShown();

    // The hours typed; nothing when the text is not a whole number.
    std::optional<double> Hours() const;

protected:
    void showEvent(QShowEvent* e) override;
};
