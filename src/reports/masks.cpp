#include "reports/masks.h"

namespace reports {

QString formatMask(double value, const QString& mask, QChar decimalPoint)
{
    QString out;
    const int dot = mask.indexOf(QLatin1Char('.'));
    if (mask.isEmpty()) {
        // Kopecks at most, without trailing zeros: 12, 12,5, 957,33.
        out = QString::number(value, 'f', 2);
        while (out.contains(QLatin1Char('.')) && (out.endsWith(QLatin1Char('0')) || out.endsWith(QLatin1Char('.'))))
            out.chop(1);
    } else
        out = QString::number(value, 'f', dot < 0 ? 0 : int(mask.size() - dot - 1));
    if (out == QLatin1String("-0") || out.startsWith(QLatin1String("-0.")) ) {
        bool allZero = true;
        for (QChar c : out.mid(1))
            if (c != QLatin1Char('0') && c != QLatin1Char('.'))
                allZero = false;
        if (allZero)
            out.remove(0, 1);
    }
    out.replace(QLatin1Char('.'), decimalPoint);
    return out;
}

} // namespace reports
