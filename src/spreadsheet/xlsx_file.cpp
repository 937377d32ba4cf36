/*
 * Turns an in-memory Workbook into an .xlsx file through libxlsxwriter. For each sheet it writes
 * the column widths first and then every stored cell, row by row. Formats are created once per
 * distinct mix of text format, number format and bold, and are shared through a map that lasts for
 * one call. Cell text passes through cellText, which rewrites characters XML 1.0 cannot hold and
 * anything that reads like an _xHHHH_ escape. The first failing library call stops all further
 * writing, but workbook_close still runs; its error is reported only when nothing failed before
 * it.
 */
#include "spreadsheet/xlsx_file.h"

#include "spreadsheet/workbook.h"

#include <QFile>
#include <map>
#include <tuple>
#include <xlsxwriter.h>

namespace spreadsheet {
namespace {

bool unsafeInXml(char16_t u)
{
    // Control characters other than tab, newline and carriage return are refused by XML 1.0, and
    // so are the noncharacters U+FFFE and U+FFFF; surrogate halves pass through as they stand.
    return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF;
}

bool isHex(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

// "_x0041_" at i: what a reader of the file would take for an escape.
bool looksEscaped(const QString& s, qsizetype i)
{
    // Needs seven characters from i: underscore, x, four hex digits, underscore. The size check
    // comes first so the indexing stays in range.
    if (i + 7 > s.size() || s[i] != QLatin1Char('_') || s[i + 1] != QLatin1Char('x') || s[i + 6] != QLatin1Char('_'))
        return false;
    return isHex(s[i + 2]) && isHex(s[i + 3]) && isHex(s[i + 4]) && isHex(s[i + 5]);
}

QString escapeCode(char16_t u)
{
    // Example: 0x1 gives "_x0001_" and '_' (0x5F) gives "_x005F_"; the hex is upper-cased and
    // zero-padded to four digits.
    return QLatin1String("_x") + QString::number(uint(u), 16).toUpper().rightJustified(4, QLatin1Char('0'))
        + QLatin1Char('_');
}

// Characters XML 1.0 cannot carry are stored as the _xHHHH_ escapes of the
// file format; a text that merely looks like such an escape gets its
// underscore escaped, so that it reads back as it was written.
QByteArray cellText(const QString& text)
{
    bool clean = true;
    // A first pass only finds whether anything needs escaping, so ordinary text goes straight to
    // UTF-8 without building a copy.
    for (qsizetype i = 0; i < text.size() && clean; ++i)
        clean = !unsafeInXml(text[i].unicode()) && !looksEscaped(text, i);
    if (clean)
        return text.toUtf8();
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // For an escape look-alike only its leading underscore is replaced. "_x0041_" becomes
        // "_x005F_x0041_": the following "x0041_" is copied as is, because no position in it
        // starts with an underscore followed by x.
        if (unsafeInXml(u) || looksEscaped(text, i))
            out += escapeCode(u);
        else
            out += text[i];
    }
    return out.toUtf8();
}

} // namespace

QString writeXlsx(const Workbook& book, const QString& path)
{
    // Zero-initialised options keep the library's defaults.
    lxw_workbook_options options {};
    // encodeName gives the path in the local file-system encoding that the C library opens.
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* wb = workbook_new_opt(file.constData(), &options);
    if (!wb)
        return QStringLiteral("не удалось создать книгу");

    // Formats by (text format, number format, bold); plain cells need none.
    std::map<std::tuple<bool, QString, bool>, lxw_format*> formats;
    auto formatFor = [&](const Cell& cell) -> lxw_format* {
        // A cell with no formatting gets a null format, the library default, so plain cells add no
        // format to the workbook.
        if (!cell.textFormat && !cell.bold && cell.numberFormat.isEmpty())
            return nullptr;
        // operator[] inserts a null entry for a key not seen before, which the lines below fill;
        // later cells with the same key reuse that format.
        lxw_format*& f = formats[{cell.textFormat, cell.numberFormat, cell.bold}];
        if (!f) {
            f = workbook_add_format(wb);
            // The text format wins over a number format when a cell carries both.
            if (cell.textFormat)
                format_set_num_format_index(f, 49); // the built-in "@"
            else if (!cell.numberFormat.isEmpty())
                format_set_num_format(f, cell.numberFormat.toUtf8().constData());
            if (cell.bold)
                format_set_bold(f);
        }
        return f;
    };

    lxw_error err = LXW_NO_ERROR;
    // Sheets are numbered from 1 in Workbook; the loop stops at the first error.
    for (int n = 1; n <= book.sheetCount() && err == LXW_NO_ERROR; ++n) {
        const Worksheet& sheet = *book.sheet(n);
        lxw_worksheet* ws = workbook_add_worksheet(wb, sheet.name().toUtf8().constData());
        if (!ws) {
            err = LXW_ERROR_MEMORY_MALLOC_FAILED;
            break;
        }
        for (const auto& [column, width] : sheet.columnWidths()) {
            // Columns and rows are 1-based in Workbook and 0-based in the library, hence the minus
            // one here and below.
            err = worksheet_set_column(ws, lxw_col_t(column - 1), lxw_col_t(column - 1), width, nullptr);
            if (err != LXW_NO_ERROR)
                break;
        }
        for (const auto& [row, cells] : sheet.rows()) {
            const lxw_row_t r = lxw_row_t(row - 1);
            for (const auto& [column, cell] : cells) {
                const lxw_col_t c = lxw_col_t(column - 1);
                lxw_format* f = formatFor(cell);
                switch (cell.kind) {
                case Cell::Kind::Blank:
                    // A blank cell is written only when it carries a format; otherwise it is left
                    // out of the file.
                    err = f ? worksheet_write_blank(ws, r, c, f) : LXW_NO_ERROR;
                    break;
                case Cell::Kind::Number:
                    err = worksheet_write_number(ws, r, c, cell.number, f);
                    break;
                case Cell::Kind::Text:
                    err = worksheet_write_string(ws, r, c, cellText(cell.text).constData(), f);
                    break;
                }
                if (err != LXW_NO_ERROR)
                    break;
            }
            if (err != LXW_NO_ERROR)
                break;
        }
    }

    // Closing is what writes the file, so it can fail even when every write succeeded; an earlier
    // error stays the one reported.
    const lxw_error closed = workbook_close(wb); // also frees the workbook
    if (err == LXW_NO_ERROR)
        err = closed;
    return err == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(err));
}

} // namespace spreadsheet
