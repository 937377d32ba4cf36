/*
 * Keeps a sheet's cells in nested maps keyed by row and then column, plus the widest shown value
 * of each column for autofit. Every setter validates the cell, bumps the revision through touch
 * and remeasures the cell. Remeasuring updates the widest value directly and marks a column stale
 * only when its widest cell became narrower, so autofit rescans a column only then.
 */
#include "spreadsheet/worksheet.h"

#include "spreadsheet/text_width.h"
#include "spreadsheet/typed_input.h"

#include <QLocale>

namespace spreadsheet {
namespace {

// The text a number shows with its format: General, or digit groups with
// the format's decimals.
QString shownNumber(double v, const QString& format)
{
    // The General format shows up to 11 significant digits.
    if (format.isEmpty())
        return QString::number(v, 'g', 11);
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    // The decimals are the characters after the point: "#,##0.00" gives 2 and "#,##0" gives 0.
    const int decimals = point < 0 ? 0 : int(format.size() - point - 1);
    // Measuring uses the Russian grouping and comma, so a width is estimated on text such as "10
    // 985 969,36".
    return QLocale(QLocale::Russian).toString(v, 'f', decimals);
}

} // namespace

QString moneyFormat(int decimals)
{
    QString format = QStringLiteral("#,##0");
    if (decimals > 0)
        format += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return format;
}

bool Worksheet::validCell(int row, int column)
{
    return row >= 1 && row <= maxRows && column >= 1 && column <= maxColumns;
}

const Cell* Worksheet::cell(int row, int column) const
{
    const auto r = m_rows.find(row);
    if (r == m_rows.end())
        return nullptr;
    const auto c = r->second.find(column);
    return c == r->second.end() ? nullptr : &c->second;
}

Cell& Worksheet::touch(int row, int column)
{
    // The revision grows even when the value written equals the old one, and indexing creates the
    // row and cell if absent.
    ++m_revision;
    return m_rows[row][column];
}

void Worksheet::remeasure(Cell& cell, int column)
{
    const int before = cell.pixels;
    switch (cell.kind) {
    case Cell::Kind::Blank: cell.pixels = 0; break;
    case Cell::Kind::Number: cell.pixels = textPixels(shownNumber(cell.number, cell.numberFormat), cell.bold); break;
    case Cell::Kind::Text: cell.pixels = textPixels(cell.text, cell.bold); break;
    }
    // A new column gets an entry of 0 here.
    int& widest = m_widestPixels[column];
    // When the cell that was the widest becomes narrower, another cell may be just as wide or
    // wider than its new width. Only a rescan can tell, so the column is marked stale.
    if (cell.pixels >= widest)
        widest = cell.pixels;
    else if (before == widest)
        m_stale.insert(column);
}

bool Worksheet::setTextFormat(int row, int column)
{
    if (!validCell(row, column))
        return false;
    // No remeasure is needed: the text format changes how the next value is read, not what shows
    // now.
    touch(row, column).textFormat = true;
    return true;
}

bool Worksheet::setNumberFormat(int row, int column, const QString& format)
{
    if (!validCell(row, column))
        return false;
    Cell& c = touch(row, column);
    c.numberFormat = format;
    remeasure(c, column);
    return true;
}

bool Worksheet::setValue(int row, int column, const QString& typed)
{
    // Checked before touch, so a rejected call leaves both the revision and the cell unchanged.
    if (!validCell(row, column) || typed.size() > maxTextLength)
        return false;
    Cell& c = touch(row, column);
    if (typed.isEmpty()) {
        c.kind = Cell::Kind::Blank;
        c.text.clear();
    } else if (const auto number = c.textFormat ? std::nullopt : numberFromTypedInput(typed)) {
        c.kind = Cell::Kind::Number;
        c.number = *number;
        c.text.clear();
    } else {
        c.kind = Cell::Kind::Text;
        c.text = typed;
    }
    remeasure(c, column);
    return true;
}

bool Worksheet::setBold(int row, int column, bool bold)
{
    if (!validCell(row, column))
        return false;
    Cell& c = touch(row, column);
    // Bold widens the estimate by 10 %, so the cell is remeasured only when bold actually changes.
    if (c.bold != bold) {
        c.bold = bold;
        remeasure(c, column);
    }
    return true;
}

bool Worksheet::autofitColumn(int column)
{
    if (column < 1 || column > maxColumns)
        return false;
    // The revision grows even when the width comes out unchanged.
    ++m_revision;
    // Only a stale column is rescanned; otherwise the kept widest value is already exact.
    if (m_stale.erase(column)) {
        int widest = 0;
        for (const auto& [r, row] : m_rows) {
            const auto c = row.find(column);
            if (c != row.end())
                widest = std::max(widest, c->second.pixels);
        }
        m_widestPixels[column] = widest;
    }
    const auto w = m_widestPixels.find(column);
    // A column of blank cells only, or one never written, measures 0 and goes back to the default
    // width.
    if (w == m_widestPixels.end() || w->second == 0)
        m_widths.erase(column); // nothing shown: back to the default width
    else
        m_widths[column] = columnWidthForPixels(w->second);
    return true;
}

std::optional<double> Worksheet::columnWidth(int column) const
{
    const auto w = m_widths.find(column);
    if (w == m_widths.end())
        return std::nullopt;
    return w->second;
}

} // namespace spreadsheet
