/*
 * Writes the monthly timesheets to a spreadsheet through a SheetSink. exportShiftsTimesheet runs
 * its own report query; the mode exports either take an open query from the caller or build one
 * from modeSql and setModeMonth. Each export opens a session, hides it while it writes the title,
 * the header and one row per record, reporting progress after each row, then shows it again and
 * returns 1, or returns -1 when the session does not open.
 */
#include "domain/timesheets/timesheet_export.h"

#include "core/month_days.h"
#include "domain/statements/report_sql.h"
#include "domain/statements/timesheet_sql.h"
#include "domain/timesheets/month_rebuild.h"

#include <QLocale>

namespace timesheets {

QString modeSql(Mode mode)
{
    switch (mode) {
    case Mode::Piecework:
        return sql::timesheets::kH_Tabel0;
    case Mode::Maintenance:
        return sql::timesheets::kH_Tabel7777;
    case Mode::AveragePiecework:
        return sql::timesheets::kH_Tabel7778;
    case Mode::General:
        return sql::timesheets::kH_Tabel_all;
    }
    // Reached only for a value outside the enum's four modes; the query then gets an empty
    // statement.
    return {};
}

void setModeMonth(db::Query& q, int month, int year)
{
    const MonthBounds b = monthBounds(month, year);
    q.setParam(QStringLiteral("i_month"), month);
    q.setParam(QStringLiteral("i_year"), year);
    for (int i = 1; i <= 8; ++i)
        q.setParam(QStringLiteral("d_date%1").arg(i), i % 2 ? b.next : b.first);
}

QString monthTitle(int month, int year)
{
    return monthdays::monthName(month) + QLatin1Char(' ') + QString::number(year);
}

QString displayText(const db::Value& v)
{
    QString s = v.toString();
    if (v.kind() == db::Value::Kind::Float || v.kind() == db::Value::Kind::Numeric)
        s.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return s;
}

namespace {

// A money cell of a timesheet: the number format first, so that the
// column's autofit measures the grouped text.
void writeMoney(SheetSink& sink, int column, int row, const QString& text)
{
    // An empty cell gets no money format, so a NULL sum stays blank.
    if (!text.isEmpty())
        sink.FormatMoney(1, column, row, 2);
    sink.WriteCell(1, column, row, text, false, true, false);
}

} // namespace

int exportShiftsTimesheet(db::Connection& conn, SheetSink& sink, int month, int year, const Progress& progress)
{
    db::Query q(&conn);
    q.setSql(sql::reports::kH_Tabel);
    q.setParam(QStringLiteral("mnth"), month);
    q.setParam(QStringLiteral("yea"), year);
    q.open();
    if (sink.OpenSession(QString()) == -1)
        return -1;
    sink.SetVisible(false);
    const int total = q.recordCount();
    if (progress)
        progress(0, total);
    sink.WriteCell(1, 1, 1, monthTitle(month, year), true, true, true);
    sink.WriteCell(1, 1, 2, QStringLiteral("Фамилия И.О."), true, true, true);
    // Day k goes to column k + 1, after the name column, so the days fill columns 2 to 32 and the
    // total sits in column 33.
    for (int k = 1; k <= 31; ++k)
        sink.WriteCell(1, k + 1, 2, QString::number(k), false, true, true);
    sink.WriteCell(1, 33, 2, QStringLiteral("Итого"), true, true, true);
    int row = 3;
    int written = 0;
    for (q.first(); !q.eof(); q.next(), ++row) {
        sink.WriteCell(1, 1, row, q.field(QStringLiteral("fio")).toString(), true, true, false);
        qlonglong sum = 0;
        for (int k = 1; k <= 31; ++k) {
            const db::Value v = q.field(QStringLiteral("sd%1").arg(k));
            // The row total adds each day's value converted to a whole number, while the cell
            // shows the value's own text.
            sum += v.toLongLong();
            sink.WriteCell(1, k + 1, row, v.toString(), false, true, false);
        }
        sink.WriteCell(1, 33, row, QString::number(sum), false, true, false);
        ++written;
        if (progress)
            progress(written, total);
    }
    sink.SetVisible(true);
    return 1;
}

int exportModeTimesheet(db::Query& q, SheetSink& sink, Mode mode, const QString& title, const Progress& progress)
{
    if (sink.OpenSession(QString()) == -1)
        return -1;
    sink.SetVisible(false);
    const int total = q.recordCount();
    if (progress)
        progress(0, total);
    q.first();
    // Columns: the name in 1; the night flag in 2, only for Maintenance and AveragePiecework (its
    // header stays empty); days in 3 to 33; hours in 34; the sum in 35; and, except for General,
    // the hour price in 36.
    const bool general = mode == Mode::General;
    const bool nightColumn = mode == Mode::Maintenance || mode == Mode::AveragePiecework;
    sink.WriteCell(1, 1, 1, title, true, true, true);
    sink.WriteCell(1, 1, 2, QStringLiteral("Фамилия И.О."), true, true, true);
    for (int k = 1; k <= 31; ++k)
        sink.WriteCell(1, k + 2, 2, QString::number(k), false, true, true);
    sink.WriteCell(1, 34, 2, QStringLiteral("Итого (ч.)"), true, true, true);
    sink.WriteCell(1, 35, 2, QStringLiteral("Итого (р.)"), true, true, true);
    if (!general)
        sink.WriteCell(1, 36, 2, QStringLiteral("Час (р.)"), true, true, true);
    int row = 3;
    int written = 0;
    while (!q.eof()) {
        sink.WriteCell(1, 1, row, q.field(QStringLiteral("fio")).toString(), true, true, false);
        if (nightColumn)
            sink.WriteCell(1, 2, row, q.field(QStringLiteral("s_night")).toString(), true, true, false);
        for (int k = 1; k <= 31; ++k)
            sink.WriteCell(1, k + 2, row, displayText(q.field(QStringLiteral("d%1").arg(k))), false, true, false);
        sink.WriteCell(1, 34, row, displayText(q.field(QStringLiteral("i_time"))), false, true, false);
        writeMoney(sink, 35, row, displayText(q.field(QStringLiteral("f_price"))));
        if (!general)
            writeMoney(sink, 36, row, displayText(q.field(QStringLiteral("average_price"))));
        q.next();
        ++row;
        ++written;
        if (progress)
            progress(written, total);
    }
    sink.SetVisible(true);
    return 1;
}

int exportModeTimesheet(db::Connection& conn, SheetSink& sink, Mode mode, int month, int year,
                        const Progress& progress)
{
    db::Query q(&conn);
    q.setSql(modeSql(mode));
    // The mode query is built and opened here, and the row-writing overload does the rest with the
    // month's title.
    setModeMonth(q, month, year);
    q.open();
    return exportModeTimesheet(q, sink, mode, monthTitle(month, year), progress);
}

} // namespace timesheets
