/*
 * Helpers for the monthly timesheets that read several queries for one month. readAll saves each
 * query's parameters and binds the new month. It then fetches every query into a local vector
 * under a cancellable progress, and moves the rows into the queries only when all fetches have
 * finished. On a cancel or error it puts back the saved parameters and the shown month. The other
 * helpers build the day-column looks, ask before a month rebuild, and drive the rebuild's progress
 * bar.
 */
#include "windows/timesheets/month_reading.h"

#include "core/messages.h"
#include "core/month_days.h"
#include "platform/statement_progress.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QProgressBar>
#include <QWidget>

namespace monthreading {

bool readAll(QWidget* window, const std::vector<db::Query*>& queries, QComboBox* monthList, QComboBox* yearList,
             int month, int year, const std::function<void(db::Query&)>& bind, Shown& shown)
{
    // `before[i]` holds the parameters of `queries[i]`; keepShown depends on this order.
    std::vector<db::Params> before;
    for (db::Query* q : queries) {
        before.push_back(q->params());
        bind(*q);
    }
    // When shown.month is 0, no month has been shown yet, so the lists keep the new selection.
    // Otherwise month 3 selects index 2, and the year is found by its text; findText gives -1 when
    // the text is missing, which clears the selection.
    const auto keepShown = [&] {
        for (size_t i = 0; i < queries.size(); ++i)
            queries[i]->setParams(before[i]);
        if (shown.month > 0) {
            monthList->setCurrentIndex(shown.month - 1);
            yearList->setCurrentIndex(yearList->findText(QString::number(shown.year)));
        }
    };
    // Rows are fetched into this vector rather than into the queries, so a reading that stops
    // partway leaves every query's shown rows as they were.
    std::vector<db::Result> rows;
    bool loaded = false;
    try {
        loaded = platform::runCancellable(
            app().sharedQueries->ADO_DB,
            QStringLiteral("%1: %2 %3").arg(window->windowTitle(), monthList->currentText()).arg(year), window, [&] {
                for (db::Query* q : queries)
                    rows.push_back(q->fetch());
            });
    } catch (...) {
        keepShown();
        throw;
    }
    if (!loaded) {
        keepShown();
        return false;
    }
    // `rows[i]` was fetched from `queries[i]`, so each query takes back its own result.
    for (size_t i = 0; i < queries.size(); ++i)
        queries[i]->adopt(std::move(rows[i]));
    shown = {month, year};
    return true;
}

DayLooks dayLooks(int month, int year, const QPalette& palette)
{
    DayLooks looks{};
    // Index 0 is left default-built; all 31 days are given a look, even those past the month's
    // end, and monthdays::dayKind decides what each one is.
    for (int k = 1; k <= 31; ++k)
        looks[k] = daylook::columnLook(monthdays::dayKind(k, month, year), palette);
    return looks;
}

bool confirmRebuild(int month, int year, const QString& source)
{
    // The whole month is rewritten: the user says yes to it first.
    return msg::show({QStringLiteral("Перестроить табель за %1 %2 г.? Строки табеля этого месяца будут записаны "
                                     "заново по %3.")
                          .arg(monthdays::monthName(month).toLower())
                          .arg(year)
                          .arg(source),
                      QStringLiteral("Перестроить"), msg::Icon::Question, msg::Buttons::YesNo, msg::No})
           == msg::Yes;
}

void startRebuildProgress(QProgressBar* bar, int month, int year)
{
    // One step per day: a 30-day month gives a maximum of 30, and the bar starts at 1.
    bar->setMaximum(monthdays::daysInMonth(month, year));
    bar->setValue(1);
    bar->setFormat(QStringLiteral("%p%"));
    bar->setVisible(true);
    // Lets the bar paint without handling clicks or keys while the rebuild starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void showWaiting(QProgressBar* bar, const QString& text)
{
    bar->setFormat(text);
    // The waiting text is shown in place of the percentage.
    bar->setTextVisible(true);
}

} // namespace monthreading
