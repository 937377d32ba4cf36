/*
 * Prices a position's operation from its list price and turns the result into text for the
 * foreman. positionPrice applies the day-off and shift factors, and round4 rounds to four places
 * as positions store prices. derivationText writes out the steps of that computation, using
 * generalText with the given decimal separator. storedPriceText works back from a stored price to
 * the day-off flag that reproduces it. stageText and operationText build the operation
 * description.
 */
#include "domain/entry/pricing.h"
#include "core/reserved_ids.h"

#include "core/money.h"

namespace pricing {

bool isReservedOperation(int operationId)
{
    return reserved::isHourlyKind(operationId);
}

double positionPrice(double basePrice, bool dayOff, int shiftNo)
{
    double price = basePrice;
    if (dayOff)
        price = price * 2.0;
    // Shifts 3 and 4 exclude each other, and any other shift number adds nothing. Example: base
    // 4.5 on a day off in shift 3 gives 4.5 × 2 = 9, then 9 × 1.2 = 10.8.
    if (shiftNo == 3)
        price = price * 1.2;
    else if (shiftNo == 4)
        price = price * 1.5;
    return price;
}

double listPrice(double lowestNormPrice)
{
    return money::roundTo(lowestNormPrice, 4);
}

double round4(double price)
{
    return money::roundTo(price, 4);
}

QString derivationText(double basePrice, bool dayOff, int shiftNo, QChar decimalPoint)
{
    // Every number shown is first rounded to four places, so the factors and the result read as
    // positions store them.
    const auto text = [decimalPoint](double v) { return generalText(round4(v), decimalPoint); };
    QString s = text(basePrice);
    // Records whether any multiplier was appended. Without one, the text says that the list price
    // applies unchanged.
    bool factor = false;
    if (dayOff) {
        s += QStringLiteral(" × 2 (выходной)");
        factor = true;
    }
    if (shiftNo == 3) {
        s += QStringLiteral(" × ") + text(1.2) + QStringLiteral(" (смена 3)");
        factor = true;
    } else if (shiftNo == 4) {
        s += QStringLiteral(" × ") + text(1.5) + QStringLiteral(" (переработка)");
        factor = true;
    }
    if (!factor)
        return s + QStringLiteral(" — по прейскуранту, без надбавок");
    // The result is recomputed from the inputs rather than from the text's parts, so it always
    // equals positionPrice.
    return s + QStringLiteral(" = ") + text(positionPrice(basePrice, dayOff, shiftNo));
}

QString storedPriceText(double storedPrice, double basePrice, int shiftNo, QChar decimalPoint)
{
    // Both sides are rounded to four places before the exact comparison, so floating-point noise
    // from the factors cannot prevent a match.
    const double stored = round4(storedPrice);
    // The order without a day off is tried first. When both flags give the stored price, as they
    // do for a zero base price, the text without the day-off factor is the one returned.
    for (bool dayOff : {false, true})
        if (round4(positionPrice(basePrice, dayOff, shiftNo)) == stored)
            return derivationText(basePrice, dayOff, shiftNo, decimalPoint);
    // No day-off flag reproduces the stored price, so the stored price and today's list price are
    // both shown.
    return QStringLiteral("записано ") + generalText(stored, decimalPoint) + QStringLiteral("; по прейскуранту сейчас ")
           + generalText(round4(basePrice), decimalPoint);
}

QString stageText(int naimen)
{
    return naimen == 0 ? QStringLiteral("Готовая продукция") : QStringLiteral("Заготовки");
}

QString operationText(const QString& mark, const QString& kind, int naimen)
{
    return mark.trimmed() + QStringLiteral("; ") + kind.trimmed() + QStringLiteral("; ") + stageText(naimen);
}

QString generalText(double value, QChar decimalPoint)
{
    // Takes up to 15 significant digits and drops trailing zeros. Very large or very small values
    // can come out in exponent form.
    QString s = QString::number(value, 'g', 15);
    // Only the '.' separator is replaced; the digits and any exponent stay as written.
    s.replace(QLatin1Char('.'), decimalPoint);
    return s;
}

} // namespace pricing
