/*
 * Text conversions for numbers that go to the database.
 */
#include "core/numbers.h"

namespace numtext {

QString applyDelim(const QString& number, QString& storedDelim)
{
    // Only the first separator is replaced: "1,5" with "." gives "1.5"; text with neither is
    // returned as is and leaves storedDelim untouched.
    qsizetype pos = number.indexOf(QLatin1Char(','));
    if (pos < 0)
        pos = number.indexOf(QLatin1Char('.'));
    if (pos < 0)
        return number;
    if (storedDelim.isEmpty())
        storedDelim = QStringLiteral(".");
    QString out = number;
    out.replace(pos, 1, storedDelim);
    return out;
}

QString plain(double v)
{
    return QString::number(v, 'g', 15);
}

} // namespace numtext
