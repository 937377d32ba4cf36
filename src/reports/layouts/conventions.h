#pragma once
#include "reports/layout.h"

#include <QColor>
#include <QString>

// What the printed reports share: colours, the product-kind and colour
// expressions, the page number at the foot of the portrait reports.
namespace reports::conventions {

inline const QColor kReportHeader{0xF4, 0xF4, 0xF4};
inline const QColor kGroupHeader{0xE0, 0xE0, 0xE0};
inline const QColor kReportFooter{0xDC, 0xDC, 0xDC};
inline const QColor kFooterValue{0xEF, 0xEF, 0xEF};

inline const QString kProductKind = QStringLiteral("IF(naimen=0,'Готовая продукция','Заготовки')");
// " (грунт)" for primer, " (RAL: n)" for a colour number, a blank for none.
inline const QString kColourSuffix =
    QStringLiteral("if(color>0,if(color=1,' (грунт)',' (RAL: '+STR(color)+')'),' ')");

// A group over the nomenclature group's lines: its name in bold on the group
// colour, kept on one page with its footer.
Group nomenclatureGroup(const QString& expression, const Band& footer);

// The 0.5 mm band under the report header.
Band titleSpacer();
// The page number, 9 pt, at 176.2 mm, at the foot of every page.
Band portraitPageFooter();

} // namespace reports::conventions
