#pragma once
#include <QString>
#include <functional>

class QDialog;

namespace platform {

// Every modal showing of a window goes through here. The program runs the
// dialog's own loop; tests register a script per window that fills and
// presses the window's controls and returns its result, synchronously.
int showModal(QDialog* dialog);

using ModalScript = std::function<int(QDialog*)>;
// Scripts are found by the window's objectName (e.g. "TForm5"), or by the
// class name of a dialog that has none (e.g. "platform::ReportPreview").
void setModalScript(const QString& name, ModalScript script);
void clearModalScripts();
// When on, a window shown without a script is recorded and returns Rejected
// instead of waiting for a person (tests turn this on).
void setScriptedMode(bool on);
bool scriptedMode();
// Class names of the windows shown since the last clear, in order.
QStringList& shownLog();

// Ends the program (the login window's timer, a newer build in the database,
// no connection). Tests replace it to observe the request.
void terminateApplication();
void setTerminateHandler(std::function<void()> handler);
bool terminateRequested();
void resetTerminateRequested();

} // namespace platform
