#pragma once

namespace platform {

// Keeps a handler from running inside itself. A message box or a
// processEvents() call runs a nested event loop, and a timer, a second click
// or a focus change can call the same handler again from inside it: the
// nested call is skipped instead of stacking a second box or a second export.
//
//     if (ReentryGuard g{m_exporting}; g) { ... }
class ReentryGuard {
public:
    explicit ReentryGuard(bool& busy) : m_busy(busy), m_entered(!busy) { m_busy = true; }
    ~ReentryGuard()
    {
        if (m_entered)
            m_busy = false;
    }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;
    // False when the handler was already running.
    explicit operator bool() const { return m_entered; }

private:
    bool& m_busy;
    bool m_entered;
};

} // namespace platform
