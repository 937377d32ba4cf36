#include "reports/masks.h"

namespace reports {

QString formatMask(double value, const QString& mask, QChar decimalPoint)
{
    QString out;
    const int dot = mask.indexOf(QLatin1Char('.'));
    if (mask.isEmpty())
        out = QString::number(value, 'g', 15);
    else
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
