#pragma once
#include <QString>

namespace reports {

// Formats a number with a report mask: "#0" (no decimals), "#0.00", "#0.000";
// an empty mask gives the default format: rounded to two decimals, trailing
// zeros dropped (12, 12,5, 957,33). The decimal separator is the one
// given (reports print with the user's).
QString formatMask(double value, const QString& mask, QChar decimalPoint = QLatin1Char(','));

} // namespace reports
