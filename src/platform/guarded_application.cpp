/*
 * Catches errors escaping event delivery and shows them in an error box, so the program keeps
 * running. Database errors show their described text and details, other standard exceptions their
 * what() text, anything else a fixed message.
 */
#include "platform/guarded_application.h"

#include "core/messages.h"
#include "data/db_error.h"
#include "data/error_text.h"

namespace platform {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

QString showUnhandledError(const std::exception& e)
{
    db::ErrorText shown;
    if (auto* dbe = dynamic_cast<const db::DbError*>(&e))
        shown = db::describeError(*dbe);
    else
        shown.text = QString::fromUtf8(e.what());
    msg::show({shown.text, QStringLiteral("Ошибка"), msg::Icon::Error, msg::Buttons::Ok, 0, shown.details});
    return shown.text;
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        showUnhandledError(e);
    } catch (...) {
        msg::show({QStringLiteral("Непредвиденная ошибка"), QStringLiteral("Ошибка"), msg::Icon::Error,
                   msg::Buttons::Ok});
    }
    // Reached only after an error was shown; false reports the event as unhandled.
    return false;
}

} // namespace platform
