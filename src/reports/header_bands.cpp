/*
 * Builds heading bands from the layout shorthands: the lead item comes first, then one bold,
 * left-aligned label per heading, all at headingSize.
 */
#include "reports/header_bands.h"

namespace reports {

Band headerBand(double height, const QColor& color, const Item& lead, const std::vector<Heading>& headings,
                double headingSize)
{
    Band b;
    b.height = height;
    b.color = color;
    b.items.push_back(lead);
    for (const Heading& h : headings)
        b.items.push_back(label(h.text, h.left, h.width, headingSize, true));
    return b;
}

Item titleLabel(double left, double width, double fontSize)
{
    const QString name = QStringLiteral("QRLabel1");
    return named(grows(label(name, left, width, fontSize, true, Align::Left)), name);
}

Item groupValue(const QString& name)
{
    // The value is placed at 0.3 mm with width 0; growsWithText widens the box to the printed
    // text.
    return grows(field(name, 0.3, 0, 10, true, Align::Left));
}

} // namespace reports
