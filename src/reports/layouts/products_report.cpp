/*
 * Builds the portrait layout of the report by products. It has two headed columns, boxes and
 * pieces, a nomenclature group on "nom" whose footer sums both, a detail line per row naming kind,
 * stage and colour, and a report footer with the grand sums of both.
 */
#include "reports/layouts/products_report.h"

#include "reports/layouts/conventions.h"

namespace reports {

using namespace conventions;

Layout productsReportLayout()
{
    Layout l = portraitReport(QStringLiteral("Отчет по продукции"), 7.7, titleLabel(0.0, 0, 10),
                              {{QStringLiteral("Коробки"), 136.3, 14.8}, {QStringLiteral("Количество"), 165.1, 20.6}});

    Band nf;
    nf.height = 5.3;
    // With no mask, the group sums take the default format, rounded to two decimals with trailing
    // zeros dropped.
    nf.items = {
        at(reset(filled(expr(QStringLiteral("sum(mass)"), 133.6, 19.3, 9, true), kFooterValue)), 0.5),
        at(reset(filled(expr(QStringLiteral("sum(kolvo)"), 163.0, 23.8, 9, true), kFooterValue)), 0.5),
    };
    l.groups.push_back(nomenclatureGroup(QStringLiteral("nom"), nf));

    Band detail;
    detail.height = 4.2;
    detail.items = {
        expr(kProductKind, 13.2, 40.0, 9, false, Align::Left),
        field(QStringLiteral("vid"), 54.8, 36.2, 9),
        expr(kColourSuffix, 92.6, 39.4, 9, false, Align::Left),
        field(QStringLiteral("mass"), 133.6, 19.3, 9),
        field(QStringLiteral("kolvo"), 163.0, 23.5, 9),
    };
    l.detail = detail;

    Band footer = totalsBand(5.8);
    footer.items = {
        at(label(QStringLiteral("Итого:"), 106.4, 13.0, 11, true), 0.5),
        at(masked(filled(expr(QStringLiteral("sum(mass)"), 131.2, 23.5, 11, false), kFooterValue), "#0"), 0.5),
        at(filled(expr(QStringLiteral("sum(kolvo)"), 160.9, 28.0, 11, true), kFooterValue), 0.5),
    };
    l.reportFooter = footer;
    return l;
}

} // namespace reports
