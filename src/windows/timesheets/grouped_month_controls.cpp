/*
 * Builds and reads the month and year lists of the grouped timesheet windows, and loads a chosen
 * month into a query. The month list holds 1..12 in order, so a month is always its index plus
 * one. fillYears rebuilds the year list from the stored years and this year. loadMonth binds the
 * choice and fetches it under a cancellable progress. A loaded month adopts the rows, a cancel
 * restores the previous params and choice, and a failure closes the query. WaitCursor holds the
 * wait cursor until it is restored or destroyed.
 */
#include "windows/timesheets/grouped_month_controls.h"

#include "core/clock.h"
#include "domain/statements/timesheet_sql.h"
#include "domain/timesheets/grouped_timesheet.h"
#include "platform/guarded_application.h"
#include "platform/statement_progress.h"

#include <QApplication>
#include <QSignalBlocker>

namespace groupedui {

QComboBox* makeMonthList(QWidget* parent, const char* objectName)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(objectName));
    c->setEditable(false);
    for (int m = 1; m <= 12; ++m)
        c->addItem(grouped::monthName(m), m);
    return c;
}

QComboBox* makeYearList(QWidget* parent, const char* objectName)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(objectName));
    c->setEditable(false);
    return c;
}

void fillYears(QComboBox* list, db::Query& years, int select)
{
    // The statement is set only when it differs, and each call reopens the query to read the
    // current years.
    if (years.sql() != sql::timesheets::kQ_year)
        years.setSql(sql::timesheets::kQ_year);
    years.close();
    years.open();
    QList<int> stored;
    for (int r = 0; r < years.recordCount(); ++r) {
        const db::Value v = years.value(r, QStringLiteral("year"));
        if (!v.isNull())
            stored << v.toInt();
    }
    // Signals are held while the list is cleared and refilled, so no change of choice is reported.
    const QSignalBlocker block(list);
    list->clear();
    for (int y : grouped::yearChoices(stored, appclock::today().year()))
        list->addItem(QString::number(y), y);
    const int i = list->findData(select);
    // A year not in the list selects the last item.
    list->setCurrentIndex(i >= 0 ? i : list->count() - 1);
}

void selectMonth(QComboBox* list, int month)
{
    const QSignalBlocker block(list);
    // Month 1 is index 0 and month 12 is index 11.
    list->setCurrentIndex(month - 1);
}

int selectedMonth(const QComboBox* list)
{
    return list->currentIndex() + 1;
}

int selectedYear(const QComboBox* list)
{
    return list->currentData().toInt();
}

Load loadMonth(db::Query& query, QComboBox* monthList, QComboBox* yearList, QWidget* window,
               const std::function<void(db::Query&, int, int)>& bind, ShownMonth& shown)
{
    const int month = selectedMonth(monthList);
    const int year = selectedYear(yearList);
    // The params are saved before bind so that a cancelled load can put them back.
    const db::Params before = query.params();
    bind(query, month, year);
    db::Result rows;
    bool loaded = false;
    const bool ok = platform::guarded([&] {
        // A query with no connection is raised as a database error inside guarded, which reports
        // it and turns it into a failure.
        if (!query.connection())
            throw db::DbError(QStringLiteral("Нет подключения к базе данных"));
        loaded = platform::runCancellable(*query.connection(),
                                          window->windowTitle() + QStringLiteral(": ") + monthList->currentText()
                                              + QLatin1Char(' ') + QString::number(year),
                                          window, [&] { rows = query.fetch(); });
    });
    // On failure the query is closed and shown is reset, so shown.month reads 0 afterwards.
    if (!ok) {
        query.close();
        shown = {};
        return Load::Failed;
    }
    if (!loaded) {
        query.setParams(before);
        // The lists are put back only when a month was shown before; a cancelled first load leaves
        // the user's choice in the lists.
        if (shown.month > 0) {
            selectMonth(monthList, shown.month);
            const QSignalBlocker block(yearList);
            yearList->setCurrentIndex(yearList->findData(shown.year));
        }
        return Load::Cancelled;
    }
    // The rows replace the query's data only after the whole fetch has finished.
    query.adopt(std::move(rows));
    shown = {month, year};
    return Load::Loaded;
}

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    restore();
}

void WaitCursor::restore()
{
    // m_on makes restore run once, so the destructor does not pop a second cursor after an earlier
    // restore.
    if (m_on) {
        m_on = false;
        QApplication::restoreOverrideCursor();
    }
}

} // namespace groupedui
