/*
 * Draws a red label beside a given widget and keeps it visible only while closed_months reports
 * the chosen month closed. The label is parented to the widget's parent and starts hidden. Its
 * place is found on the first showFor.
 */
#include "windows/journal/closed_month_mark.h"

#include "domain/journal/closed_months.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"

#include <QBoxLayout>

ClosedMonthMark::ClosedMonthMark(QWidget* beside)
    : QLabel(QStringLiteral("закрыт"), beside->parentWidget()), m_beside(beside)
{
    setObjectName(QStringLiteral("ClosedMonthMark"));
    setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    hide();
}

// The window's layout is complete only after its constructor: the mark takes
// its place when it is first needed.
void ClosedMonthMark::place()
{
    m_placed = true;
    QWidget* beside = m_beside;
    QWidget* parent = beside->parentWidget();
    // First tries the parent's own box layout, then any nested box layout that holds the widget.
    // Inserting at index + 1 puts the mark right after it.
    auto* box = parent && parent->layout() ? qobject_cast<QBoxLayout*>(parent->layout()) : nullptr;
    int at = box ? box->indexOf(beside) : -1;
    if (box && at >= 0) {
        box->insertWidget(at + 1, this);
    } else {
        for (QBoxLayout* inner : parent ? parent->findChildren<QBoxLayout*>() : QList<QBoxLayout*>()) {
            at = inner->indexOf(beside);
            if (at >= 0) {
                inner->insertWidget(at + 1, this);
                box = inner;
                break;
            }
        }
        // With no box layout holding the widget, the mark floats 6 px right of it, centred on its
        // height.
        if (!box) {
            adjustSize();
            move(beside->geometry().right() + 6, beside->geometry().top() + (beside->height() - height()) / 2);
        }
    }
}

void ClosedMonthMark::showFor(int month, int year)
{
    // m_placed is set at the start of place(), so the search runs once even when it finds no
    // layout.
    if (!m_placed)
        place();
    bool closed = false;
    try {
        closed = closed_months::isClosed(app().sharedQueries->ADO_DB, month, year);
    } catch (const std::exception&) {
        closed = false; // the month's own statements report a lost connection
    }
    setVisible(closed);
}
