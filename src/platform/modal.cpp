/*
 * Routes every modal showing of a dialog through one place, so tests can stand in for the user: a
 * script registered under the dialog's objectName or class name drives the shown dialog and
 * supplies its result. The log records each showing in order. Scripted mode rejects dialogs that
 * have no script. A termination request sets a flag, then calls the replaceable handler or ends
 * the event loop.
 */
#include "platform/modal.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHash>
#include <QStringList>

namespace platform {
namespace {
QHash<QString, ModalScript>& scripts()
{
    static QHash<QString, ModalScript> s;
    return s;
}
bool g_scripted = false;
bool g_terminate = false;
std::function<void()> g_terminateHandler;
} // namespace

QStringList& shownLog()
{
    static QStringList l;
    return l;
}

int showModal(QDialog* dialog)
{
    // A window is known by its objectName (its historical identifier); a
    // dialog without one by its class name.
    const QString cls = QString::fromLatin1(dialog->metaObject()->className());
    const QString name = dialog->objectName().isEmpty() ? cls : dialog->objectName();
    shownLog() << name;
    auto it = scripts().find(name);
    // A named dialog with no script under its name falls back to one registered under its class
    // name.
    if (it == scripts().end())
        it = scripts().find(cls);
    if (it != scripts().end()) {
        // Scripts may re-register themselves; copy before calling.
        ModalScript script = *it;
        const bool wasVisible = dialog->isVisible();
        dialog->setModal(true);
        dialog->show();
        const int r = script(dialog);
        // A dialog that was visible before the script stays shown; one shown only for the script
        // is hidden again.
        if (!wasVisible)
            dialog->hide();
        dialog->setResult(r);
        return r;
    }
    if (g_scripted)
        return QDialog::Rejected;
    return dialog->exec();
}

void setModalScript(const QString& name, ModalScript script)
{
    scripts().insert(name, std::move(script));
}

void clearModalScripts()
{
    scripts().clear();
    shownLog().clear();
}

void setScriptedMode(bool on) { g_scripted = on; }
bool scriptedMode() { return g_scripted; }

void terminateApplication()
{
    g_terminate = true;
    if (g_terminateHandler) {
        g_terminateHandler();
        return;
    }
    QCoreApplication::exit(0);
}

void setTerminateHandler(std::function<void()> handler) { g_terminateHandler = std::move(handler); }
bool terminateRequested() { return g_terminate; }
void resetTerminateRequested() { g_terminate = false; }

} // namespace platform
