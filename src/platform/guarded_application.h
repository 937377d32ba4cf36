#pragma once
#include <QApplication>
#include <type_traits>
#include <utility>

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

// connect() whose slot catches in the slot: an error the slot lets escape is
// shown as guarded() shows it and never unwinds through Qt's signal code,
// which does not support exceptions. The slot takes the signal's arguments or
// none.
template <typename Sender, typename Signal, typename Slot>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, const QObject* context, Slot&& slot,
                                       Qt::ConnectionType type = Qt::AutoConnection)
{
    return QObject::connect(
        sender, signal, context,
        [slot = std::forward<Slot>(slot)](auto&&... args) mutable {
            guarded([&] {
                if constexpr (std::is_invocable_v<Slot&, decltype(args)...>)
                    slot(std::forward<decltype(args)>(args)...);
                else
                    slot();
            });
        },
        type);
}

} // namespace platform
