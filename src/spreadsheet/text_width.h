#pragma once
#include <QString>

namespace spreadsheet {

// Width of a text in pixels of the sheet's default font (11 pt, 7 px per
// digit), estimated per character; bold text is taken 10 % wider. The files
// are written without a font engine at hand, so this is what column autofit
// measures with.
int textPixels(const QString& text, bool bold);

// Column width, in the character units a sheet stores, that fits a text of
// the given pixel width with the usual cell padding; at most 255.
double columnWidthForPixels(int pixels);

} // namespace spreadsheet
