/*
 * Computes the hourly pay of helpers and of the painting operator, each rounded to kopecks.
 */
#include "domain/entry/pay_rates.h"

#include "core/money.h"

namespace pay_rates {

double roundToKopecks(double value)
{
    return money::roundTo(value, 2);
}

std::optional<double> helperRate(double price, double quantity, double scrap, double positionHours)
{
    // This test also refuses NaN and negatives. Example: price 10, quantity 12, scrap 2 and 8
    // hours give 10 × 0.7 × 10 / 8 = 8.75.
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
