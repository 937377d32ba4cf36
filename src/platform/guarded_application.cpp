#include "platform/guarded_application.h"

#include "core/messages.h"
#include "data/db_error.h"

namespace platform {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

QString showUnhandledError(const std::exception& e)
{
    QString text;
    if (auto* dbe = dynamic_cast<const db::DbError*>(&e))
        text = dbe->message();
    else
        text = QString::fromUtf8(e.what());
    msg::show({text, QStringLiteral("Ошибка"), msg::Icon::Error, msg::Buttons::Ok});
    return text;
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
    return false;
}

} // namespace platform
