#pragma once
#include "data/connection.h"

#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

class QEventLoop;
class QLabel;
class QProgressBar;
class QPushButton;
class QSocketNotifier;

namespace platform {

// The wait of one action on the database (loading a month, preparing a
// report, an export). For its lifetime it is the connection's waiter: the
// wait cursor shows at once, the event loop keeps the windows painted while
// the server works, user input reaches no other window, and after a second
// a modal dialog says what is being done and offers "Отмена", which stops the
// running statement on the server (the action then ends with db::Cancelled).
class StatementProgress : public QDialog, public db::StatementWaiter {
    Q_OBJECT
public:
    static constexpr int kShowDelayMs = 1000;

    StatementProgress(db::Connection& conn, const QString& text, QWidget* parent = nullptr);
    ~StatementProgress() override;
    StatementProgress(const StatementProgress&) = delete;
    StatementProgress& operator=(const StatementProgress&) = delete;

    QPushButton* cancelButton() const { return m_cancel; }
    QLabel* textLabel() const { return m_text; }
    bool cancelRequested() const { return m_cancelRequested; }
    // Asks the server to stop the statement (the button and Esc do this).
    void requestCancel();

    // How long an action may run before the dialog shows (tests shorten it).
    static void setShowDelayMs(int ms);
    static int showDelayMs();
    // Called with each dialog as it appears; tests press its buttons from here.
    static void setShownHook(std::function<void(StatementProgress*)> hook);

    void statementSent() override;
    Outcome waitReadable(int socket, int timeoutMs) override;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void appear();

    db::Connection& m_conn;
    db::StatementWaiter* m_previousWaiter = nullptr;
    QLabel* m_text = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
    QTimer m_showTimer;
    // Kept for the whole action: a large result arrives in many reads.
    std::unique_ptr<QEventLoop> m_loop;
    std::unique_ptr<QSocketNotifier> m_readable;
    QTimer m_limit;
    bool m_waiting = false;
    bool m_cancelRequested = false;
    bool m_cancelReported = false;
};

// Runs fn under a StatementProgress; a cancel by the user ends it quietly.
// Returns false when the action was cancelled (the caller keeps what it
// showed), true when it ran to its end. Other errors pass through.
bool runCancellable(db::Connection& conn, const QString& text, QWidget* parent, const std::function<void()>& fn);

} // namespace platform
