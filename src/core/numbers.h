#pragma once
#include <QString>

namespace numtext {

// Puts the database's decimal separator into a number written as text:
// the first "," (or, failing that, the first ".") is replaced by storedDelim.
// An empty storedDelim is first set to "." and keeps that value.
QString applyDelim(const QString& number, QString& storedDelim);

// A double as SQL/locale-independent text ("12.5", never "12,5").
QString plain(double v);

} // namespace numtext
