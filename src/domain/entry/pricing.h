#pragma once
#include <QChar>
#include <QString>

namespace pricing {

// Priced operations 7777 (maintenance work) and 7778 (average piecework):
// the price list never changes, deletes or hands them out.
bool isReservedOperation(int operationId);

// Piece price of an operation picked for a position: the base (lowest norm)
// price, doubled on a day off, then +20 % in the third shift or +50 % in
// overtime (shift 4).
double positionPrice(double basePrice, bool dayOff, int shiftNo);

// The lowest norm price as the price list holds it: to 4 decimal places.
double listPrice(double lowestNormPrice);

// A price to 4 decimal places, as positions store and show it (halves away
// from zero, on the decimal value: 0.68505 gives 0.6851).
double round4(double price);

// How a position's price comes from the list price, for the foreman:
// "4,5 × 2 (выходной) × 1,2 (смена 3) = 10,8"; a plain list price reads
// "4,5 — по прейскуранту, без надбавок".
QString derivationText(double basePrice, bool dayOff, int shiftNo, QChar decimalPoint);

// The same for a stored position whose day-off factor is not recorded: the
// derivation that gives its price from today's list price, or, when none
// does (the list changed since), both prices side by side.
QString storedPriceText(double storedPrice, double basePrice, int shiftNo, QChar decimalPoint);

// Product stage of a priced operation: 0 finished product, anything else blanks.
QString stageText(int naimen);

// The operation text of a position: "mark; kind; stage", mark and kind trimmed.
QString operationText(const QString& mark, const QString& kind, int naimen);

// A number as the general floating-point-to-text conversion writes it: up to
// 15 significant digits, no trailing zeros, the given decimal separator.
QString generalText(double value, QChar decimalPoint);

} // namespace pricing
