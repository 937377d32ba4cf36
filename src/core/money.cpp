/*
 * Rounds doubles through their 15-significant-digit decimal text: fixedText does the digit work,
 * roundTo and kopecks parse its result back, and kopecksText formats an integer kopeck count with
 * a given decimal point or with a locale's point and digit groups.
 */
#include "core/money.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace money {

QString fixedText(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // "d.dddddddddddddde±x": the 15 significant digits and the exponent.
    char buf[40];
    // "%.14e" writes one digit, the point, 14 digits, then "e±xx", so buf[0] and buf+2 hold the 15
    // digits and buf+17 the signed exponent.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    QByteArray digits;
    digits.append(buf[0]);
    digits.append(buf + 2, 14);
    const int exponent = std::atoi(buf + 17);
    // Digits that stay: those before the point plus `decimals` after it.
    const int keep = exponent + 1 + decimals;
    QByteArray kept;
    if (keep > 0) {
        kept = digits.left(keep);
        while (kept.size() < keep)
            kept.append('0');
    }
    // With keep 0 the first digit alone decides: 0.6 at 0 decimals rounds the empty kept up to
    // "1"; a negative keep never rounds up.
    const bool roundUp = keep >= 0 && keep < digits.size() && digits.at(keep) >= '5';
    if (roundUp) {
        int i = int(kept.size()) - 1;
        for (; i >= 0 && kept.at(i) == '9'; --i)
            kept[i] = '0';
        // A carry through all nines adds a leading digit: "999" becomes "1000".
        if (i < 0)
            kept.prepend('1');
        else
            kept[i] = char(kept.at(i) + 1);
    }
    // kept is |value| × 10^decimals as an integer; put the point back.
    while (kept.size() < decimals + 1)
        kept.prepend('0');
    // A value that rounds to nothing prints without a minus sign: -0.001 at 2 decimals gives
    // "0.00".
    bool zero = true;
    for (char c : kept)
        if (c != '0')
            zero = false;
    QString out = QString::fromLatin1(kept.left(kept.size() - decimals));
    while (out.size() > 1 && out.startsWith(QLatin1Char('0')))
        out.remove(0, 1);
    if (decimals > 0)
        out += QLatin1Char('.') + QString::fromLatin1(kept.right(decimals));
    if (value < 0 && !zero)
        out.prepend(QLatin1Char('-'));
    return out;
}

double roundTo(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    return fixedText(value, decimals).toDouble();
}

qint64 kopecks(double amount)
{
    if (!std::isfinite(amount))
        return 0;
    QString s = fixedText(amount, 2);
    // Dropping the point of the two-decimal text leaves kopecks: 12.345 gives "12.35", then 1235.
    s.remove(QLatin1Char('.'));
    return s.toLongLong();
}

namespace {

// The sign, the rubles as `rubles` writes them, the point and two digits.
template <typename Rubles>
QString signedKopecksText(qint64 k, const QString& decimalPoint, Rubles rubles)
{
    const qint64 a = k < 0 ? -k : k;
    return (k < 0 ? QStringLiteral("-") : QString()) + rubles(a / 100) + decimalPoint
        + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QString kopecksText(qint64 k, QChar decimalPoint)
{
    return signedKopecksText(k, QString(decimalPoint), [](qint64 r) { return QString::number(r); });
}

QString kopecksText(qint64 k, const QLocale& locale)
{
    QLocale grouped = locale;
    // OmitGroupSeparator is cleared so the groups appear even when the given locale turns them
    // off.
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return signedKopecksText(k, grouped.decimalPoint(), [&grouped](qint64 r) { return grouped.toString(r); });
}

} // namespace money
