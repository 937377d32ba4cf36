#pragma once

namespace db {
class Connection;
}

namespace hourly {

// Prices every average-piecework record of a month (month 1..12 of year)
// from its worker's piecework earnings per hour over that calendar month:
// +20 % at night, ×2 on a day off, 0 without piecework hours. Maintenance
// records are left alone. One statement in one transaction; returns the
// number of records priced.
int recomputeAveragePrices(db::Connection& conn, int month, int year);

} // namespace hourly
