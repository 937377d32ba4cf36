/*
 * Applies the day-off doubling and the shift-3 or shift-4 surcharge to a base piece price.
 */
#include "domain/pricing.h"

namespace pricing {

double positionPrice(double basePrice, bool dayOff, int shiftNo)
{
    double price = basePrice;
    if (dayOff)
        price = price * 2;
    // Any other shift number leaves the price unchanged.
    if (shiftNo == 3)
        price = price * 1.2;
    else if (shiftNo == 4)
        price = price * 1.5;
    return price;
}

} // namespace pricing
