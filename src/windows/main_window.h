#pragma once
#include <QDialog>
#include <QTimer>

// The production log of one day and shift; it also starts the program's
// connection and holds the state other windows read (shift, login code).
class TForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    // False when the connection could not be made (the program then ends).
    bool connected() const { return m_connected; }

    int ShiftNo = 1;
    QString LoginCode;
    int BuildDate = 0;
    int BuildTime = 0;

    QTimer Timer1; // repeats the build-stamp check every 30 s

private:
    void Timer1Timer();
    bool m_connected = false;
};
