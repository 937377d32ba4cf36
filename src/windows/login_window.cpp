/*
 * Builds the login dialog and its 5-second repeating timer. The constructor does not start the
 * timer; each tick of a started timer terminates the program. On the first show, the build-stamp
 * check runs and the caption gets the build date and time.
 */
#include "windows/login_window.h"

#include "platform/guarded_application.h"
#include "platform/modal.h"
#include "windows/app_context.h"
#include "windows/data_module.h"
#include "windows/main_window.h"

TForm23::TForm23(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm23"));
    setWindowTitle(QStringLiteral("Авторизация"));
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(5000);
    Timer1.setSingleShot(false);
    connect(&Timer1, &QTimer::timeout, this, [] { platform::terminateApplication(); });
}

void TForm23::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_activated) {
        m_activated = true;
        // Queued, so FormActivate runs after the show has finished. m_activated limits it to the
        // first show.
        QMetaObject::invokeMethod(this, [this] { platform::guarded([this] { FormActivate(); }); },
                                  Qt::QueuedConnection);
    }
}

void TForm23::FormActivate()
{
    app().dm->CheckBuildStamp();
    const TForm1* f1 = app().form1;
    // Shows 0 for both parts when the main window is not set.
    setWindowTitle(QStringLiteral("Авторизация (build: %1.%2)").arg(f1 ? f1->BuildDate : 0).arg(f1 ? f1->BuildTime : 0));
}
