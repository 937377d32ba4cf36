/*
 * Builds the main window. It records the build stamp, creates the data module and opens the
 * database from the two start-up arguments, then shows the login window. If opening fails, it
 * shows an error, terminates and returns before the timer exists, so connected() stays false.
 * Otherwise a 30-second timer repeats the build-stamp check.
 */
#include "windows/main_window.h"

#include "core/build_stamp.h"
#include "core/messages.h"
#include "data/connection.h"
#include "platform/guarded_application.h"
#include "platform/modal.h"
#include "windows/app_context.h"
#include "windows/data_module.h"
#include "windows/login_window.h"

TForm1::TForm1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm1"));
    const BuildStamp stamp = currentBuildStamp();
    BuildDate = stamp.date;
    BuildTime = stamp.time;

    AppContext& a = app();
    a.dm = new TDataModule6();
    try {
        a.dm->ADO_DB.open(db::Connection::composeConnectionString(a.arg1, a.arg2));
        // The login window is created only after the connection opened.
        a.form23 = new TForm23();
        a.form23->show();
        m_connected = true;
    } catch (const std::exception&) {
        msg::show({QStringLiteral("Подключение к БД отсутсвует!!!"), QStringLiteral("Ошибка!"),
                   msg::Icon::Error, msg::Buttons::Ok});
        platform::terminateApplication();
        return;
    }

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(30000);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1.start();
}

void TForm1::Timer1Timer()
{
    platform::guarded([] { app().dm->CheckBuildStamp(); });
}
