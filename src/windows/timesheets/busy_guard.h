#pragma once
#include <QApplication>
#include <functional>

// Holds a timesheet window's controls disabled while an export or a rebuild
// runs (the window repaints meanwhile) and gives them back however it ends.
class BusyGuard {
public:
    explicit BusyGuard(std::function<void(bool)> setBusy) : m_setBusy(std::move(setBusy)) { m_setBusy(true); }
    ~BusyGuard() { m_setBusy(false); }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    std::function<void(bool)> m_setBusy;
};

// The wait cursor for the time of an export.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { restore(); }
    void restore()
    {
        if (m_on) {
            m_on = false;
            QApplication::restoreOverrideCursor();
        }
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_on = true;
};
