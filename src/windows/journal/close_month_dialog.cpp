/*
 * Lets the user close a month or reopen it with a reason. The dialog has month and year selectors,
 * a state label, a reason field and three buttons. OpenFromMenu presets the selectors to the
 * previous month with signals blocked and clears the reason. It then reads the state once and
 * shows the dialog modally only if that read succeeded. showState asks closed_months about the
 * chosen month on the shared connection and enables only the actions that fit that state. Each
 * action asks for confirmation, writes through closed_months, then calls showState again so the
 * buttons follow the new state.
 */
#include "windows/journal/close_month_dialog.h"

#include "core/clock.h"
#include "core/messages.h"
#include "core/month_days.h"
#include "domain/journal/closed_months.h"
#include "platform/guarded_application.h"
#include "platform/modal.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

CloseMonthDialog::CloseMonthDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CloseMonthDialog"));
    setWindowTitle(QStringLiteral("Закрытие месяца"));

    MonthBox = new QComboBox(this);
    MonthBox->setObjectName(QStringLiteral("MonthBox"));
    // The month names fill the combo in order, so index 0 is the first month; month() relies on
    // this.
    MonthBox->addItems(monthdays::monthNames());
    YearBox = new QSpinBox(this);
    YearBox->setObjectName(QStringLiteral("YearBox"));
    // setValue clamps to this range, so a previous month outside it would show as 2000 or 2100.
    YearBox->setRange(2000, 2100);
    StateLabel = new QLabel(this);
    StateLabel->setObjectName(QStringLiteral("StateLabel"));
    ReasonBox = new QLineEdit(this);
    ReasonBox->setObjectName(QStringLiteral("ReasonBox"));
    ReasonBox->setMaxLength(500);
    ReasonBox->setPlaceholderText(QStringLiteral("почему месяц открывается снова"));
    CloseButton = new QPushButton(QStringLiteral("&Закрыть месяц"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    ReopenButton = new QPushButton(QStringLiteral("&Открыть снова"), this);
    ReopenButton->setObjectName(QStringLiteral("ReopenButton"));
    ExitButton = new QPushButton(QStringLiteral("В&ыход"), this);
    ExitButton->setObjectName(QStringLiteral("ExitButton"));

    auto* grid = new QGridLayout;
    auto* monthLabel = new QLabel(QStringLiteral("&Месяц"), this);
    // The buddy lets the label's mnemonic move focus to the month combo; the reason label does the
    // same below.
    monthLabel->setBuddy(MonthBox);
    auto* reasonLabel = new QLabel(QStringLiteral("&Причина"), this);
    reasonLabel->setBuddy(ReasonBox);
    grid->addWidget(monthLabel, 0, 0);
    grid->addWidget(MonthBox, 0, 1);
    grid->addWidget(YearBox, 0, 2);
    grid->addWidget(StateLabel, 1, 1, 1, 2);
    grid->addWidget(reasonLabel, 2, 0);
    grid->addWidget(ReasonBox, 2, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CloseButton);
    buttons->addWidget(ReopenButton);
    buttons->addStretch(1);
    buttons->addWidget(ExitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setFixedSize(420, 150);

    // Every change of month or year re-reads the state, so the buttons and label match the pair on
    // screen.
    connect(MonthBox, &QComboBox::currentIndexChanged, this, [this] { platform::guarded([this] { showState(); }); });
    connect(YearBox, &QSpinBox::valueChanged, this, [this] { platform::guarded([this] { showState(); }); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { platform::guarded([this] { onCloseClicked(); }); });
    connect(ReopenButton, &QPushButton::clicked, this, [this] { platform::guarded([this] { onReopenClicked(); }); });
    // Exit only rejects the dialog and touches no data.
    connect(ExitButton, &QPushButton::clicked, this, &QDialog::reject);
}

int CloseMonthDialog::month() const
{
    // Converts the zero-based index to a month number: index 0 gives 1, index 2 gives 3.
    return MonthBox->currentIndex() + 1;
}

int CloseMonthDialog::year() const
{
    return YearBox->value();
}

void CloseMonthDialog::OpenFromMenu()
{
    // Steps back one month, so in January it gives December of the year before.
    const QDate previous = appclock::today().addMonths(-1);
    // Without the blockers each setter would fire showState, once for a half-set pair (new month,
    // old year). The explicit call below reads the state once, for the final pair.
    const QSignalBlocker b1(MonthBox), b2(YearBox);
    MonthBox->setCurrentIndex(previous.month() - 1);
    YearBox->setValue(previous.year());
    ReasonBox->clear();
    // If reading the state fails, guarded returns false and the dialog is not shown at all.
    if (!platform::guarded([this] { showState(); }))
        return;
    platform::showModal(this);
}

void CloseMonthDialog::showState()
{
    const bool closed = closed_months::isClosed(app().sharedQueries->ADO_DB, month(), year());
    StateLabel->setText(closed ? QStringLiteral("Месяц закрыт") : QStringLiteral("Месяц открыт"));
    // Close and Reopen are never enabled together, and the reason can be typed only while
    // reopening is possible.
    CloseButton->setEnabled(!closed);
    ReopenButton->setEnabled(closed);
    ReasonBox->setEnabled(closed);
}

void CloseMonthDialog::onCloseClicked()
{
    // Builds the caption from the lower-cased month name, a space and the year, e.g. month 3 of
    // 2024 gives "<name of month 3> 2024".
    const QString name = monthdays::monthName(month()).toLower() + QLatin1Char(' ') + QString::number(year());
    // Declining the confirmation returns before anything is written.
    if (!msg::askDelete(QStringLiteral("Закрыть месяц %1 г.? После закрытия ни позиции, ни записи работ, ни табель "
                                       "этого месяца изменить будет нельзя.")
                            .arg(name),
                        QStringLiteral("Закрытие месяца")))
        return;
    // The state is refreshed before the message, so the buttons already show the closed month
    // while the message is on screen.
    closed_months::close(app().sharedQueries->ADO_DB, month(), year());
    showState();
    msg::info(QStringLiteral("Месяц %1 г. закрыт.").arg(name), QStringLiteral("Закрытие месяца"));
}

void CloseMonthDialog::onReopenClicked()
{
    // The reason is trimmed, so one made only of spaces counts as empty and is refused before any
    // confirmation; focus returns to the field.
    const QString reason = ReasonBox->text().trimmed();
    if (reason.isEmpty()) {
        msg::error(QStringLiteral("Укажите причину, по которой месяц открывается снова."));
        ReasonBox->setFocus();
        return;
    }
    const QString name = monthdays::monthName(month()).toLower() + QLatin1Char(' ') + QString::number(year());
    if (!msg::askDelete(QStringLiteral("Открыть месяц %1 г. снова?").arg(name), QStringLiteral("Закрытие месяца")))
        return;
    closed_months::reopen(app().sharedQueries->ADO_DB, month(), year(), reason);
    // The field is cleared after a successful reopen, so a later reopen needs a new reason.
    ReasonBox->clear();
    showState();
    msg::info(QStringLiteral("Месяц %1 г. открыт снова.").arg(name), QStringLiteral("Закрытие месяца"));
}
