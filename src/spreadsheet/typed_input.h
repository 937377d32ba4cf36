#pragma once
#include <QString>
#include <optional>

namespace spreadsheet {

// Reads a cell text the way a spreadsheet reads what the user types: a
// number comes back as a number, anything else as nothing (the cell keeps
// the text). Both '.' and ',' are taken as the decimal separator, blanks
// (also non-breaking) may group the whole part by thousands, a sign and an
// exponent are allowed. Dates, percents and currency stay text.
std::optional<double> numberFromTypedInput(const QString& text);

} // namespace spreadsheet
