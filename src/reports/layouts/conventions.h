#pragma once
#include "reports/header_bands.h"
#include "reports/layout.h"

#include <QColor>
#include <QString>

// What the printed period reports share: colours, the product-kind and colour
// expressions, the frame of a portrait report (title band, spacer, page
// number), the closing band of totals and the nomenclature group.
namespace reports::conventions {

inline const QColor kReportHeader{0xF4, 0xF4, 0xF4};
inline const QColor kGroupHeader{0xE0, 0xE0, 0xE0};
inline const QColor kReportFooter{0xDC, 0xDC, 0xDC};
inline const QColor kFooterValue{0xEF, 0xEF, 0xEF};

inline const QString kProductKind = QStringLiteral("IF(naimen=0,'Готовая продукция','Заготовки')");
// " (грунт)" for primer, " (RAL: n)" for a colour number, a blank for none.
inline const QString kColourSuffix =
    QStringLiteral("if(color>0,if(color=1,' (грунт)',' (RAL: '+STR(color)+')'),' ')");

// A portrait report: the band of its title (the label a window replaces,
// and the column headings beside it), the spacer under it, the page number
// at the foot of every page.
Layout portraitReport(const QString& name, double titleHeight, const Item& title,
                      const std::vector<Heading>& headings = {}, double headingSize = 10);
// The report's closing band of totals, framed.
Band totalsBand(double height, const QColor& color = kReportFooter);

// A group over the nomenclature group's lines: its name in bold on the group
// colour, kept on one page with its footer.
Group nomenclatureGroup(const QString& expression, const Band& footer);

// The 0.5 mm band under the report header.
Band titleSpacer();
// The page number, 9 pt, at 176.2 mm, at the foot of every page.
Band portraitPageFooter();

} // namespace reports::conventions
