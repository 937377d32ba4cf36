#pragma once
#include <QApplication>

namespace platform {

// The application object: whatever a handler lets escape (a database error,
// mostly) is shown in an error box, and the program keeps running. The usual
// refusals of the server are put in Russian, its own text kept as details.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows an escaped error the way the application does. Returns the text shown.
QString showUnhandledError(const std::exception& e);

// Runs fn; an escaping error is shown as the application would show it.
// Returns false when something escaped.
template <typename F>
bool guarded(F&& fn)
{
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        showUnhandledError(e);
        return false;
    }
}

} // namespace platform
