#pragma once
#include <QDialog>
#include <QTimer>

// The login window: the access code chooses the role.
class TForm23 : public QDialog {
    Q_OBJECT
public:
    explicit TForm23(QWidget* parent = nullptr);

    QTimer Timer1; // enabled by a failed build-stamp check; its tick ends the program

    // Runs when the window appears: the build-stamp check, then the caption.
    void FormActivate();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_activated = false;
};
