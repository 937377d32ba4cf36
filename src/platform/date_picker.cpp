#include "platform/date_picker.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QKeyEvent>

namespace platform {

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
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
        emit enterPressed();
        e->accept();
        return;
    }
    QDateEdit::keyPressEvent(e);
}

bool DatePicker::eventFilter(QObject* o, QEvent* e)
{
    if (m_hooked && e->type() == QEvent::Hide && calendarWidget() && o == calendarWidget()->window())
        emit closeUp();
    return QDateEdit::eventFilter(o, e);
}

} // namespace platform
