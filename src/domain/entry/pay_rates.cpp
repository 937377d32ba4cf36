#include "domain/entry/pay_rates.h"

#include <algorithm>
#include <cmath>

namespace pay_rates {

double roundToKopecks(double value)
{
    const double scaled = value * 100.0;
    const double lower = std::floor(scaled);
    // 2.675 is held as 2.67499999999999982236431605997495353221893310546875:
    // the tolerance is a few units in the last place, far below a kopeck.
    const double tolerance = 1e-9 * std::max(1.0, std::fabs(scaled));
    double rounded;
    if (std::fabs(scaled - (lower + 0.5)) <= tolerance)
        rounded = scaled >= 0 ? lower + 1.0 : lower;
    else
        rounded = std::round(scaled);
    return rounded / 100.0;
}

std::optional<double> helperRate(double price, double quantity, double scrap, double positionHours)
{
    if (!(positionHours > 0))
        return std::nullopt;
    return roundToKopecks(price * 0.7 * (quantity - scrap) / positionHours);
}

std::optional<double> operatorRate(double groupPay, double groupHours)
{
    if (!(groupHours > 0))
        return std::nullopt;
    return roundToKopecks(groupPay * 1.2 / groupHours);
}

} // namespace pay_rates
