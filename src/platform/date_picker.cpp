#include "platform/date_picker.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QLineEdit>
#include <QKeyEvent>

namespace platform {

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The date changes when it is taken (Enter, leaving the box, the
    // calendar, the arrows), not with every digit typed: a half-typed day
    // is never anybody's date.
    setKeyboardTracking(false);
    setDate(QDate::currentDate());
    if (QCalendarWidget* cw = calendarWidget()) {
        cw->window()->installEventFilter(this);
        m_hooked = true;
    }
}

void DatePicker::pickDate(const QDate& d)
{
    setDate(d);
    emit closeUp();
}

void DatePicker::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // The typed date is taken (or, when it is no date, the shown one put
        // back) before anyone hears of the Enter.
        interpretText();
        emit enterPressed();
        e->ignore();
        return;
    }
    QDateEdit::keyPressEvent(e);
}

bool DatePicker::focusNextPrevChild(bool next)
{
    // Not the date sections: the next control of the window.
    return QWidget::focusNextPrevChild(next);
}

void DatePicker::focusOutEvent(QFocusEvent* e)
{
    // Leaving the box takes the typed date; a text that is no date gives way
    // to the date the box holds, so the box never shows a day nobody took.
    interpretText();
    const QString taken = textFromDateTime(dateTime());
    if (lineEdit()->text() != taken)
        lineEdit()->setText(taken);
    QDateEdit::focusOutEvent(e);
}

bool DatePicker::eventFilter(QObject* o, QEvent* e)
{
    if (m_hooked && e->type() == QEvent::Hide && calendarWidget() && o == calendarWidget()->window())
        emit closeUp();
    return QDateEdit::eventFilter(o, e);
}

} // namespace platform
