#pragma once
#include <optional>

// Hourly pay of the workers paid from other people's work: the helpers of a
// position and the painting operator.
namespace pay_rates {

// A pay rate to whole kopecks, halves away from zero. A value whose decimal
// form ends in exactly half a kopeck counts as a half even when the binary
// number falls a hair short of it.
double roundToKopecks(double value);

// A helper's pay per hour: 70 % of what the position earns per hour, from
// its piece price, good pieces (quantity − scrap) and hours. Nothing when the
// position has no hours.
std::optional<double> helperRate(double price, double quantity, double scrap, double positionHours);

// The painting operator's pay per hour: 120 % of a painting group's pay per
// hour. Nothing when the group has no hours.
std::optional<double> operatorRate(double groupPay, double groupHours);

} // namespace pay_rates
