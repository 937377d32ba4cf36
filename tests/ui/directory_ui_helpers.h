#pragma once
// Small helpers shared by the GUI tests of the reference directories.
#include "platform/modal.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>
#include <functional>

namespace dirtest {

// Types text into a widget key by key, as a person would, in any alphabet
// (QTest::keyClicks only knows Latin-1).
inline void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// What happens while a window of class T is shown modally; the modal result
// is whatever its buttons made it (Rejected when nothing closed it).
template <class T>
void onShow(const char* className, std::function<void(T*)> fn)
{
    platform::setModalScript(QString::fromLatin1(className), [fn](QDialog* d) {
        d->setResult(QDialog::Rejected);
        fn(static_cast<T*>(d));
        return d->result();
    });
}

// Titles of a data grid's columns, in order.
template <class Grid>
QStringList columnTitles(const Grid* g)
{
    QStringList l;
    for (const auto& c : g->columns())
        l << c.title;
    return l;
}

} // namespace dirtest
