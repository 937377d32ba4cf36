/*
 * Parses a cell text the way a spreadsheet reads typed input. It accepts only a number: an
 * optional sign, thousand groups, either decimal separator and an optional exponent. The trimmed
 * text is scanned once, the accepted characters are copied into a byte array in C notation, and
 * any character that does not fit rejects the whole text. The byte array is then converted to a
 * double.
 */
#include "spreadsheet/typed_input.h"

#include <QByteArray>
#include <cmath>

namespace spreadsheet {
namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool isGroupSeparator(QChar c)
{
    // A space, a no-break space and a narrow no-break space all count as group separators.
    return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F);
}

} // namespace

std::optional<double> numberFromTypedInput(const QString& text)
{
    const QString s = text.trimmed();
    const qsizetype n = s.size();
    qsizetype i = 0;
    QByteArray plain; // the same number in C notation
    plain.reserve(n + 1);

    // A '+' is dropped; only a '-' is copied.
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        if (s[i] == QLatin1Char('-'))
            plain += '-';
        ++i;
    }

    // Whole part: digits, optionally grouped by three after a first group of one to three.
    qsizetype wholeDigits = 0;
    qsizetype groupLen = 0;
    bool grouped = false;
    // For "12 345,6", the digits 1 and 2 form a first group of two, the blank starts grouping, and
    // 3, 4, 5 form a group of three, giving "12345.6". "1234 567" fails because the first group is
    // longer than three, and "12 34" fails after the loop.
    while (i < n) {
        if (isDigit(s[i])) {
            plain += char(s[i].unicode());
            ++wholeDigits;
            ++groupLen;
            ++i;
        } else if (isGroupSeparator(s[i]) && groupLen > 0 && i + 1 < n && isDigit(s[i + 1])) {
            if ((grouped && groupLen != 3) || (!grouped && groupLen > 3))
                return std::nullopt;
            grouped = true;
            groupLen = 0;
            ++i;
        } else {
            break;
        }
    }
    if (grouped && groupLen != 3)
        return std::nullopt;

    qsizetype fractionDigits = 0;
    // Only one separator is read, as the decimal point, so "1,234" is 1.234 and not 1234.
    if (i < n && (s[i] == QLatin1Char('.') || s[i] == QLatin1Char(','))) {
        plain += '.';
        ++i;
        while (i < n && isDigit(s[i])) {
            plain += char(s[i].unicode());
            ++fractionDigits;
            ++i;
        }
    }
    // A lone sign or separator, such as "-" or ",", is not a number, while ".5" and "5." are.
    if (wholeDigits + fractionDigits == 0)
        return std::nullopt;

    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        plain += 'e';
        ++i;
        if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            plain += char(s[i++].unicode());
        qsizetype expDigits = 0;
        while (i < n && isDigit(s[i])) {
            plain += char(s[i].unicode());
            ++expDigits;
            ++i;
        }
        // "1e" or "1e+" with no exponent digits is rejected.
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;

    // QByteArray reads C notation whatever the process locale is.
    bool ok = false;
    const double v = plain.toDouble(&ok);
    // An overflowing value such as "1e400" is rejected, so it stays text.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace spreadsheet
