#pragma once
#include "data/query.h"

#include <QString>
#include <functional>

// The spreadsheet exports of the monthly timesheets, shared by the windows
// and the batch program. The domain layer knows no spreadsheet: an export
// writes through a SheetSink, and SessionSink adapts any session type that
// has OpenSession, SetVisible and the full WriteCell.
namespace timesheets {

class SheetSink {
public:
    virtual ~SheetSink() = default;
    virtual int OpenSession(const QString& fileName) = 0;
    virtual int SetVisible(bool visible) = 0;
    virtual int WriteCell(int sheet, int column, int row, const QString& text, bool asText, bool autofit,
                          bool bold) = 0;
    // Gives the cell the money number format (digit groups, the decimals
    // given) before its value is written.
    virtual int FormatMoney(int /*sheet*/, int /*column*/, int /*row*/, int /*decimals*/) { return 1; }
};

template <class Session>
class SessionSink final : public SheetSink {
public:
    explicit SessionSink(Session& s) : m_s(s) {}
    int OpenSession(const QString& fileName) override { return m_s.OpenSession(fileName); }
    int SetVisible(bool visible) override { return m_s.SetVisible(visible); }
    int WriteCell(int sheet, int column, int row, const QString& text, bool asText, bool autofit,
                  bool bold) override
    {
        return m_s.WriteCell(sheet, column, row, text, asText, autofit, bold);
    }
    int FormatMoney(int sheet, int column, int row, int decimals) override
    {
        return m_s.FormatMoney(sheet, column, row, decimals);
    }

private:
    Session& m_s;
};

// Told before the first row (written 0) and after each row.
using Progress = std::function<void(int written, int total)>;

// The modes of PieceworkTimesheetWindow.
enum class Mode { Piecework = 9, Maintenance = 14, AveragePiecework = 15, General = 17 };

// The statement of a mode (H_Tabel0, H_Tabel7777, H_Tabel7778, H_Tabel_all).
QString modeSql(Mode mode);
// Sets i_month, i_year and the date pairs d_date1 … d_date8 of a mode query
// (odd numbers the first day of the following month, even the first day).
void setModeMonth(db::Query& q, int month, int year);
// "Март 2024"
QString monthTitle(int month, int year);
// A field as a grid shows it: decimals with the locale's separator.
QString displayText(const db::Value& v);

// The month's timesheet with all lines of a worker summed per day (the
// printed timesheet's query), into sheet 1 of a new workbook: title, header,
// one row per worker with the day hours and their total. 1 when written, -1
// when the session could not be opened (the session has told the user).
int exportShiftsTimesheet(db::Connection& conn, SheetSink& sink, int month, int year,
                          const Progress& progress = {});

// The rows of an open mode query, from its first record, into sheet 1 of a
// new workbook. title is the sheet's first cell. The query's current record
// is left on its last row; the caller puts it back.
int exportModeTimesheet(db::Query& rows, SheetSink& sink, Mode mode, const QString& title,
                        const Progress& progress = {});
// The same, reading the month from the database.
int exportModeTimesheet(db::Connection& conn, SheetSink& sink, Mode mode, int month, int year,
                        const Progress& progress = {});

} // namespace timesheets
