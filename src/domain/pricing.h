#pragma once

namespace pricing {

// Piece price of an operation picked for a position: the base (lowest norm)
// price, doubled on a day off, then +20 % in the third shift or +50 % in
// overtime (shift 4).
double positionPrice(double basePrice, bool dayOff, int shiftNo);

} // namespace pricing
