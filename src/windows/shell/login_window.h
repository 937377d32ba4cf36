#pragma once
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// The login window: the access code chooses the role. It is the program's
// main window: the production log is shown from it, and closing it ends the
// program.
class LoginWindow : public QDialog {
    Q_OBJECT
public:
    explicit LoginWindow(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;     // the access code, shown as "*"
    QPushButton* Button1 = nullptr; // "Вход" (Enter)
    QPushButton* Button2 = nullptr; // "Отмена" (Esc)
    QTimer Timer1; // enabled by a failed build-stamp check; its tick ends the program

    // Runs when the window appears: the build-stamp check, then the caption.
    void onActivated();
    void onEnterClicked();
    void onCancelClicked();

    // However the window is closed (Отмена, Esc, the title bar, the end of
    // the log's showing), the program ends with it.
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_activated = false;
};
