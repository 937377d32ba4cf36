#include "windows/shell/login_window.h"

#include "core/messages.h"
#include "domain/shell/roles.h"
#include "platform/guarded_application.h"
#include "platform/modal.h"
#include "windows/shell/app_context.h"
#include "windows/shell/data_module.h"
#include "windows/shell/main_window.h"
#include "windows/reports/summary_reports_window.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TForm23::TForm23(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm23"));
    setWindowTitle(QStringLiteral("Авторизация"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    Edit1->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
    Button1 = new QPushButton(QStringLiteral("Вход"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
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

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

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
        QMetaObject::invokeMethod(this, [this] { platform::guarded([this] { FormActivate(); }); },
                                  Qt::QueuedConnection);
    }
}

void TForm23::FormActivate()
{
    app().dm->CheckBuildStamp();
    const TForm1* f1 = app().form1;
    setWindowTitle(QStringLiteral("Авторизация (build: %1.%2)").arg(f1 ? f1->BuildDate : 0).arg(f1 ? f1->BuildTime : 0));
}

void TForm23::Button1Click()
{
    TForm1* f1 = app().form1;
    const QString code = roles::normalizedCode(Edit1->text());
    f1->ShiftNo = 1;
    f1->LoginCode = code;
    const roles::Role role = roles::roleOf(code);
    f1->N_Tabel->setEnabled(role == roles::Role::Full);
    for (int n = 1; n <= 4; ++n)
        app().dm->smena(n).setParam(QStringLiteral("ok"), roles::kHiddenMark);
    if (role == roles::Role::None) {
        msg::error(QStringLiteral("Введены неверные данные."));
        return;
    }
    const roles::Settings settings = roles::settingsOf(role);
    f1->ApplyRole(settings);
    app().form18->ApplyRole(settings);
    hide();
    platform::showModal(f1);
    reject();
}

void TForm23::Button2Click()
{
    close();
}

void TForm23::done(int r)
{
    QDialog::done(r);
    platform::terminateApplication();
}
