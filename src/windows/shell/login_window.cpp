/*
 * Runs the access-code login that opens the production log and ends the program when it closes. On
 * the first showing it queues the schema and build-stamp checks and then puts the build into the
 * caption. Вход turns the code into a role and applies it to the main window and the summary
 * reports. It then shows the log modally and, once that showing ends, rejects itself, and done
 * ends the program.
 */
#include "windows/shell/login_window.h"

#include "core/messages.h"
#include "domain/journal/change_journal.h"
#include "domain/shell/roles.h"
#include "platform/guarded_application.h"
#include "platform/modal.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"
#include "windows/shell/main_window.h"
#include "windows/reports/summary_reports_window.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

LoginWindow::LoginWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm23"));
    setWindowTitle(QStringLiteral("Авторизация"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    Edit1->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
    Button1 = new QPushButton(QStringLiteral("&Вход"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addWidget(Edit1);
    layout->addLayout(buttons);
    setFixedSize(300, 90);

    platform::connectGuarded(Button1, &QPushButton::clicked, this, [this] { onEnterClicked(); });
    platform::connectGuarded(Button2, &QPushButton::clicked, this, [this] { onCancelClicked(); });

    // A repeating five-second timer that is not started here; once it runs, its first tick ends
    // the program.
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(5000);
    Timer1.setSingleShot(false);
    platform::connectGuarded(&Timer1, &QTimer::timeout, this, [] { platform::terminateApplication(); });
}

void LoginWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The flag lets the checks run on the first showing only; queuing them lets the window finish
    // appearing before they start.
    if (!m_activated) {
        m_activated = true;
        QMetaObject::invokeMethod(this, [this] { platform::guarded([this] { onActivated(); }); },
                                  Qt::QueuedConnection);
    }
}

void LoginWindow::onActivated()
{
    // A database this build cannot work with gets no build stamp of it.
    if (!app().sharedQueries->CheckSchemaVersion())
        return;
    app().sharedQueries->CheckBuildStamp();
    const MainWindow* mainWindow = app().mainWindow;
    // Without a main window both numbers show as 0.
    setWindowTitle(QStringLiteral("Авторизация (build: %1.%2)").arg(mainWindow ? mainWindow->BuildDate : 0).arg(mainWindow ? mainWindow->BuildTime : 0));
}

void LoginWindow::onEnterClicked()
{
    MainWindow* mainWindow = app().mainWindow;
    const QString code = roles::normalizedCode(Edit1->text());
    // Set before the role check, so even a rejected code resets the shown shift to 1.
    mainWindow->ShiftNo = 1;
    mainWindow->LoginCode = code;
    const roles::Role role = roles::roleOf(code);
    // For an accepted role, ApplyRole below sets this menu again from its settings; the value set
    // here stands only when the code is rejected.
    mainWindow->N_Tabel->setEnabled(role == roles::Role::Full);
    // The parameter reaches the data when the main window's activation reopens the four shift
    // queries.
    for (int n = 1; n <= 4; ++n)
        app().sharedQueries->smena(n).setParam(QStringLiteral("ok"), roles::kHiddenMark);
    if (role == roles::Role::None) {
        msg::error(QStringLiteral("Введены неверные данные."));
        return;
    }
    // The change journal records who writes from here on.
    platform::guarded([role] { journal::setSessionRole(app().sharedQueries->ADO_DB, journal::roleName(role)); });
    const roles::Settings settings = roles::settingsOf(role);
    mainWindow->ApplyRole(settings);
    app().summaryReportsWindow->ApplyRole(settings);
    hide();
    platform::showModal(mainWindow);
    // Reached after the modal log closes; reject goes through done, so the program ends together
    // with the log.
    reject();
}

void LoginWindow::onCancelClicked()
{
    close();
}

void LoginWindow::done(int r)
{
    QDialog::done(r);
    platform::terminateApplication();
}
