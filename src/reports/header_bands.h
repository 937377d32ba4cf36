#pragma once
#include "reports/layout.h"

#include <QColor>
#include <QString>
#include <vector>

// The heading bands of the printed reports: a band that opens with what it
// heads (the report's title, a group's value) and carries the column
// headings beside it.
namespace reports {

// One column heading: a bold label over its column.
struct Heading {
    QString text;
    double left = 0;
    double width = 0;
};

// A band on `color` that opens with `lead` (the title or the group's value)
// followed by the column headings: bold labels of one size, standing left in
// their boxes.
Band headerBand(double height, const QColor& color, const Item& lead, const std::vector<Heading>& headings = {},
                double headingSize = 10);

// The report's title as its first band shows it: the label "QRLabel1" that
// the report window replaces with the report's name and period, bold, widened
// to its whole text.
Item titleLabel(double left, double width, double fontSize);

// A group's value at the left of its heading band: bold, 10 pt, widened to
// its whole text.
Item groupValue(const QString& field);

} // namespace reports
