#pragma once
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
