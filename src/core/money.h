#pragma once
#include <QChar>
#include <QLocale>
#include <QString>
#include <QtGlobal>

// Rounding of prices, rates and amounts. A double such as 0.68505 is held
// as 0.68504999...; rounding its binary value loses the half. These functions
// read the number as its 15 significant decimal digits, as the database does
// when it casts float8 to numeric, and round that decimal half away from
// zero, so a figure shown, printed and stored is the same to the kopeck.
namespace money {

// The value rounded to `decimals` places, as plain text with '.' and exactly
// `decimals` decimals ("0.6851", "-12.00", "3"); "-0" never appears.
QString fixedText(double value, int decimals);

// The value rounded to `decimals` places (halves away from zero).
double roundTo(double value, int decimals);

// The amount in whole kopecks.
qint64 kopecks(double amount);

// Kopecks as "rubles<point>kk": 12345 → "123,45", -5 → "-0,05".
QString kopecksText(qint64 kopecks, QChar decimalPoint);
// The same with the locale's decimal point and digit groups, as the money
// columns of a grid show a sum: 1234567 → "12 345,67" in Russian.
QString kopecksText(qint64 kopecks, const QLocale& locale);

} // namespace money
