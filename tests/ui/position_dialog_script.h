#pragma once
// Scripts for the main window's log, the position dialog and its two
// pickers, shared by the GUI tests that drive a position as a clerk would.
#include "data/query.h"
#include "platform/modal.h"
#include "windows/shell/all_windows.h"

#include <QApplication>
#include <QTest>
#include <functional>

namespace positiontest {

// Logs in with a code; body runs while the log window is shown (made the
// active window when `activate` is set). Fails the test if it never opens.
inline void withLog(const QString& code, const std::function<void(MainWindow*)>& body, bool activate = false)
{
    bool ran = false;
    platform::setModalScript("TForm1", [&](QDialog* d) {
        ran = true;
        if (activate)
            QApplication::setActiveWindow(d);
        body(static_cast<MainWindow*>(d));
        return int(QDialog::Rejected);
    });
    app().loginWindow->Edit1->setText(code);
    app().loginWindow->Button1->click();
    QVERIFY(ran);
}

// Runs body while the position dialog is shown; `activate` makes it the
// active window, so that the keyboard focus moves as it does on a desktop.
inline void inDialog(const std::function<void(PositionDialog*)>& body, bool activate = false)
{
    platform::setModalScript("TForm11", [body, activate](QDialog* d) {
        auto* f = static_cast<PositionDialog*>(d);
        if (activate)
            QApplication::setActiveWindow(f);
        body(f);
        if (f->isVisible())
            f->Button2->click();
        return f->result();
    });
}

// The worker and operation pickers answer as a person choosing a row would.
inline void pickWorker(PositionDialog* f, const QString& fio)
{
    platform::setModalScript("TForm5", [fio](QDialog* d) {
        auto* list = static_cast<WorkersListWindow*>(d);
        app().sharedQueries->Workers.locate("fio", fio, db::FilterTerm::Match::Equals);
        list->Button2->click();
        return list->result();
    });
    f->Button3->click();
}

inline void pickOperation(PositionDialog* f, int operationId)
{
    platform::setModalScript("TForm4", [operationId](QDialog* d) {
        auto* list = static_cast<PriceListWindow*>(d);
        app().sharedQueries->Oper.locate("id", QString::number(operationId), db::FilterTerm::Match::Equals);
        list->Button2->click();
        return list->result();
    });
    f->Button4->click();
}

} // namespace positiontest
