/*
 * Computes the prices and amounts of hour-paid records and parses the hours typed in for them.
 */
#include "domain/hourly/work_price.h"

namespace hourly {

double recordPrice(double normPrice, bool dayOff, bool night)
{
    double price = normPrice;
    // Example: norm 150 on a day off at night gives 150 × 2 = 300, then 300 × 1.2 = 360.
    if (dayOff)
        price = price * 2.0;
    if (night)
        price = price * 1.2;
    return price;
}

QString priceText(double price)
{
    return QString::number(price, 'g', 15);
}

double recordSum(int hours, double price)
{
    // Uses the price parsed back from its written text, so the amount matches the stored price
    // rather than the unrounded double.
    return hours * priceText(price).toDouble();
}

std::optional<int> hoursFromText(const QString& text)
{
    bool ok = false;
    const int hours = text.trimmed().toInt(&ok);
    // Rejects 0 and negative numbers. There is no upper bound here; refreshDayCell enforces the
    // daily limit.
    if (!ok || hours < 1)
        return std::nullopt;
    return hours;
}

} // namespace hourly
