#pragma once
#include <QString>
#include <map>
#include <optional>
#include <set>

namespace spreadsheet {

// One cell of the in-memory sheet: its value and the two attributes the
// exports set (text number format "@" or a number format, bold font).
struct Cell {
    enum class Kind : unsigned char { Blank, Number, Text };
    Kind kind = Kind::Blank;
    bool textFormat = false;
    bool bold = false;
    QString numberFormat; // empty: General
    double number = 0;
    QString text;   // the value of a Text cell
    int pixels = 0; // width of the shown value, kept for autofit
};

// A sheet held in memory while an export fills it; rows and columns are
// numbered from 1. Values go in as typed input: a number text becomes a
// number unless the cell carries the text format.
// The number format of a money column: digit groups and a fixed number of
// decimals ("#,##0.00"; the spreadsheet shows it with the reader's
// separators, "10 985 969,36" in a Russian one).
QString moneyFormat(int decimals = 2);

class Worksheet {
public:
    static constexpr int maxRows = 1048576;
    static constexpr int maxColumns = 16384;
    static constexpr int maxTextLength = 32767;

    explicit Worksheet(QString name) : m_name(std::move(name)) {}

    const QString& name() const { return m_name; }
    static bool validCell(int row, int column);

    // nullptr for a cell never touched.
    const Cell* cell(int row, int column) const;

    // Each returns false (and changes nothing) for a cell outside the sheet
    // or a text longer than a cell holds.
    bool setTextFormat(int row, int column);
    bool setValue(int row, int column, const QString& typed);
    bool setNumberFormat(int row, int column, const QString& format);
    bool setBold(int row, int column, bool bold);
    // Fits the column to its widest shown value, as it stands now.
    bool autofitColumn(int column);

    // Width set by autofit; nothing for a column left at the default width.
    std::optional<double> columnWidth(int column) const;

    using Row = std::map<int, Cell>;
    const std::map<int, Row>& rows() const { return m_rows; }
    const std::map<int, double>& columnWidths() const { return m_widths; }
    // Grows with every change; tells whether the sheet changed since a moment.
    unsigned long long revision() const { return m_revision; }

private:
    Cell& touch(int row, int column);
    void remeasure(Cell& cell, int column);

    QString m_name;
    std::map<int, Row> m_rows;
    std::map<int, double> m_widths;
    // Widest value per column, and the columns whose widest value was overwritten
    // by a narrower one (measured again on the next autofit).
    std::map<int, int> m_widestPixels;
    std::set<int> m_stale;
    unsigned long long m_revision = 0;
};

} // namespace spreadsheet
