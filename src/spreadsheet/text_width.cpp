/*
 * Estimates how wide a text shows in the sheet's default font from a fixed per-character pixel
 * table, and converts pixels into the column-width units a sheet stores. Worksheet keeps each
 * cell's estimate, and autofit turns a column's widest estimate into a width.
 */
#include "spreadsheet/text_width.h"

#include <algorithm>
#include <cmath>

namespace spreadsheet {
namespace {

// Digits and the listed narrow or wide characters are checked before the general Latin and
// Cyrillic ranges, so 'i' gets 3 instead of 8 and 'М' gets 11 instead of 8.
int charPixels(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return 7;
    switch (c) {
    case U' ': case U'.': case U',': case U':': case U';': case U'\'': case U'!': case U'|':
    case U'i': case U'l': case U'j': case U'I': case U'\u00A0':
        return 3;
    case U'-': case U'(': case U')': case U'[': case U']': case U'f': case U't': case U'r':
    case U'"': case U'/': case U'\\':
        return 4;
    case U'm': case U'w': case U'%': case U'@':
        return 11;
    case U'M': case U'W':
        return 12;
    case U'ж': case U'ш': case U'щ': case U'ы': case U'ю': case U'м':
        return 10;
    case U'Ж': case U'Ш': case U'Щ': case U'Ы': case U'Ю': case U'М': case U'Ф':
        return 11;
    default:
        break;
    }
    if ((c >= U'A' && c <= U'Z') || (c >= U'А' && c <= U'Я') || c == U'Ё')
        return 8;
    // Any remaining ASCII character, control characters included, counts as 7.
    if (c < 0x80 || (c >= U'а' && c <= U'я') || c == U'ё')
        return 7;
    if (c >= 0x2E80) // CJK and other full-width scripts
        return 14;
    return 8;
}

} // namespace

int textPixels(const QString& text, bool bold)
{
    int px = 0;
    int lineStart = 0;
    int widest = 0;
    // A line break starts a new line; the widest line decides.
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text[i].unicode();
        // Two UTF-16 units that form one character are measured once, as the combined code point.
        if (text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        // For "ab\ncdef", the first line is 7+7 = 14 and the second is 7+7+7+4 = 25, so the result
        // is 25.
        if (c == U'\n') {
            widest = std::max(widest, px - lineStart);
            lineStart = px;
            continue;
        }
        px += charPixels(c);
    }
    widest = std::max(widest, px - lineStart);
    // Integer arithmetic that rounds up: 25 px bold gives (275+9)/10 = 28.
    return bold ? (widest * 11 + 9) / 10 : widest;
}

double columnWidthForPixels(int pixels)
{
    if (pixels <= 0)
        return 0;
    // 7 px per character unit and about 7 px of padding.
    const double width = (pixels + 7) / 7.0;
    return std::min(255.0, std::ceil(width * 100.0) / 100.0);
}

} // namespace spreadsheet
