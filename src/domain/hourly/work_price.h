#pragma once
#include <QString>
#include <optional>

// Prices and hours of hour-paid work records.
namespace hourly {

// Work kinds of hour-paid work (operation, kind and timesheet type ids).
constexpr int kMaintenance = 7777;
constexpr int kAveragePiecework = 7778;

// Hourly price of a record: the kind's norm price, doubled on a day off, then
// +20 % for night work.
double recordPrice(double normPrice, bool dayOff, bool night);

// The price as it is written: up to 15 significant digits, "." as the
// decimal point (150 × 2 × 1.2 is written 360, not 360.00000000000006).
QString priceText(double price);

// Amount of a record: hours times the price as written.
double recordSum(int hours, double price);

// Hours typed into the entry dialog: a whole number of at least 1, or
// nothing when the text is empty, not a number or below 1.
std::optional<int> hoursFromText(const QString& text);
// A record holds at most a day's hours (kMaxDayHours).
inline const QString kTooManyHoursMessage = QStringLiteral("В записи не может быть больше 24 часов!");

} // namespace hourly
