/*
 * Formats a report number by counting the mask's digits after its dot, or by trimming a
 * two-decimal text when the mask is empty, then swapping the dot for the caller's decimal
 * separator.
 */
#include "reports/masks.h"

#include "core/money.h"

namespace reports {

QString formatMask(double value, const QString& mask, QChar decimalPoint)
{
    QString out;
    const qsizetype dot = mask.indexOf(QLatin1Char('.'));
    if (mask.isEmpty()) {
        // Kopecks at most, without trailing zeros: 12, 12,5, 957,33.
        out = money::fixedText(value, 2);
        // Zeros and the dot are chopped only while a dot remains: "12.50" gives "12.5", "12.00"
        // gives "12", and "120" keeps its zero.
        while (out.contains(QLatin1Char('.')) && (out.endsWith(QLatin1Char('0')) || out.endsWith(QLatin1Char('.'))))
            out.chop(1);
    } else
        out = money::fixedText(value, dot < 0 ? 0 : int(mask.size() - dot - 1));
    out.replace(QLatin1Char('.'), decimalPoint);
    return out;
}

} // namespace reports
