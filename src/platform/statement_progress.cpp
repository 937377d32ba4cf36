/*
 * A dialog that, while it exists, acts as the connection's statement waiter. Each wait for a
 * readable socket runs a private event loop that keeps windows painted, until data arrive, a time
 * limit passes or the user cancels. Construction pushes the wait cursor, filters user input to
 * every other window, starts the delayed showing and installs itself as waiter. Destruction
 * restores the previous waiter and undoes the filter and the cursor. runCancellable holds one such
 * dialog for the length of an action and turns db::Cancelled into false.
 */
#include "platform/statement_progress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSocketNotifier>
#include <QVBoxLayout>

namespace platform {
namespace {
// One delay for all dialogs, read when each is constructed, so a change affects only dialogs built
// afterwards.
int g_showDelayMs = StatementProgress::kShowDelayMs;
std::function<void(StatementProgress*)>& shownHook()
{
    // Empty until setShownHook is called; appear() then skips it.
    static std::function<void(StatementProgress*)> hook;
    return hook;
}

// Input that would start another action while this one waits.
bool isUserInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    // Closing counts as input: the filter only sees spontaneous events, so the user cannot close
    // another window during the wait.
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}
} // namespace

StatementProgress::StatementProgress(db::Connection& conn, const QString& text, QWidget* parent)
    : QDialog(parent), m_conn(conn)
{
    setObjectName(QStringLiteral("StatementProgress"));
    setWindowTitle(QStringLiteral("Подождите"));
    setWindowModality(Qt::ApplicationModal);
    // With only the title hint the title bar has no close button; Esc still reaches reject().
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_text = new QLabel(text, this);
    m_text->setObjectName(QStringLiteral("ProgressText"));
    m_text->setWordWrap(true);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar"));
    m_bar->setRange(0, 0); // the server does not say how far it is
    m_cancel = new QPushButton(QStringLiteral("Отмена"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    // Enter in the dialog does not press Cancel.
    m_cancel->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    setFixedWidth(360);
    connect(m_cancel, &QPushButton::clicked, this, [this] { requestCancel(); });

    m_loop = std::make_unique<QEventLoop>();
    m_limit.setSingleShot(true);
    // The time limit and socket readiness quit the same loop, so waitReadable reports both as
    // Ready.
    connect(&m_limit, &QTimer::timeout, m_loop.get(), &QEventLoop::quit);
    m_showTimer.setSingleShot(true);
    connect(&m_showTimer, &QTimer::timeout, this, [this] { appear(); });
    // If the action ends before the delay, the dialog is destroyed with its timer and never shows.
    m_showTimer.start(g_showDelayMs);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    qApp->installEventFilter(this);
    m_previousWaiter = m_conn.waiter();
    m_conn.setWaiter(this);
}

StatementProgress::~StatementProgress()
{
    m_conn.setWaiter(m_previousWaiter);
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

void StatementProgress::setShowDelayMs(int ms) { g_showDelayMs = qMax(0, ms); }
int StatementProgress::showDelayMs() { return g_showDelayMs; }
void StatementProgress::setShownHook(std::function<void(StatementProgress*)> hook) { shownHook() = std::move(hook); }

void StatementProgress::appear()
{
    if (isVisible())
        return;
    show();
    // The dialog is there to be clicked: a pointer with the hourglass beside it.
    QApplication::changeOverrideCursor(Qt::BusyCursor);
    if (shownHook())
        shownHook()(this);
}

void StatementProgress::requestCancel()
{
    // After the first request, further clicks or Esc do nothing.
    if (m_cancelRequested)
        return;
    m_cancelRequested = true;
    m_cancel->setEnabled(false);
    m_text->setText(QStringLiteral("Отмена…"));
    // Outside a wait there is no loop to leave; the next waitReadable reports the request at once.
    if (m_waiting)
        m_loop->quit();
}

void StatementProgress::reject()
{
    requestCancel();
}

void StatementProgress::statementSent()
{
    // Re-arms reporting, so a cancel already requested is reported again, once, to each new
    // statement.
    m_cancelReported = false;
}

db::StatementWaiter::Outcome StatementProgress::waitReadable(int socket, int timeoutMs)
{
    // A requested cancel is reported once per statement: the first check after the request returns
    // true and later checks return false until statementSent.
    const auto pendingCancel = [this] {
        if (m_cancelRequested && !m_cancelReported) {
            m_cancelReported = true;
            return true;
        }
        return false;
    };
    if (pendingCancel())
        return Outcome::Cancel;
    // One notifier serves all reads from the same socket; a different socket gets a new one.
    if (!m_readable || m_readable->socket() != qintptr(socket)) {
        m_readable = std::make_unique<QSocketNotifier>(qintptr(socket), QSocketNotifier::Read);
        connect(m_readable.get(), &QSocketNotifier::activated, m_loop.get(), &QEventLoop::quit);
    }
    m_readable->setEnabled(true);
    // A negative timeout waits with no limit.
    if (timeoutMs >= 0)
        m_limit.start(timeoutMs);
    m_waiting = true;
    m_loop->exec();
    m_waiting = false;
    // Stopped here so that a timeout left over from this wait cannot end a later one.
    m_limit.stop();
    m_readable->setEnabled(false);
    return pendingCancel() ? Outcome::Cancel : Outcome::Ready;
}

bool StatementProgress::eventFilter(QObject* watched, QEvent* event)
{
    // Only what the user does: the program may still close or send to its windows.
    if (!event->spontaneous() || !isUserInput(event->type()) || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    // The dialog and its children still get input, so Cancel can be pressed.
    if (w == this || isAncestorOf(w))
        return false;
    return true;
}

bool runCancellable(db::Connection& conn, const QString& text, QWidget* parent, const std::function<void()>& fn)
{
    try {
        // The dialog is destroyed on leaving the try block, before the handler runs, so the waiter
        // and cursor are restored even when fn throws.
        StatementProgress progress(conn, text, parent);
        fn();
    } catch (const db::Cancelled&) {
        // Only a cancel is turned into a result; every other exception leaves the function.
        return false;
    }
    return true;
}

} // namespace platform
