/*
 * Assembles the pieces that the period report layouts share, from the heading-band helpers and the
 * shared colours.
 */
#include "reports/layouts/conventions.h"

#include "reports/header_bands.h"

namespace reports::conventions {

// Sets only the report header, the spacer and the page footer; the caller adds the detail band,
// the groups and the report footer.
Layout portraitReport(const QString& name, double titleHeight, const Item& title, const std::vector<Heading>& headings,
                      double headingSize)
{
    Layout l;
    l.name = name;
    l.reportHeader = headerBand(titleHeight, kReportHeader, title, headings, headingSize);
    l.titleSpacer = titleSpacer();
    l.pageFooter = portraitPageFooter();
    return l;
}

Band totalsBand(double height, const QColor& color)
{
    Band b;
    b.height = height;
    b.color = color;
    b.frame = true;
    return b;
}

Group nomenclatureGroup(const QString& expression, const Band& footer)
{
    Group g;
    g.expression = expression;
    g.keepWithFooter = true;
    // The header is a 5.3 mm band on the group colour, led by the bold value of field nom.
    g.header = headerBand(5.3, kGroupHeader, groupValue(QStringLiteral("nom")));
    g.footer = footer;
    return g;
}

Band titleSpacer()
{
    Band b;
    b.height = 0.5;
    return b;
}

Band portraitPageFooter()
{
    Band b;
    b.height = 4.5;
    b.items = {expr(QStringLiteral("PAGENUMBER"), 176.2, 13.8, 9, false, Align::Left)};
    return b;
}

} // namespace reports::conventions
