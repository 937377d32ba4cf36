#include "reports/layouts/products_report.h"

#include "reports/layouts/conventions.h"

namespace reports {

using namespace conventions;

Layout productsReportLayout()
{
    Layout l;
    l.name = QStringLiteral("Отчет по продукции");

    Band header;
    header.height = 7.7;
    header.color = kReportHeader;
    header.items = {
        named(grows(label(QStringLiteral("QRLabel1"), 0.0, 0, 10, true, Align::Left)), QStringLiteral("QRLabel1")),
        label(QStringLiteral("Коробки"), 136.3, 14.8, 10, true, Align::Left),
        label(QStringLiteral("Количество"), 165.1, 20.6, 10, true, Align::Left),
    };
    l.reportHeader = header;
    l.titleSpacer = titleSpacer();

    Group nom;
    nom.expression = QStringLiteral("nom");
    nom.keepWithFooter = true;
    Band nh;
    nh.height = 5.3;
    nh.color = kGroupHeader;
    nh.items = {grows(field(QStringLiteral("nom"), 0.3, 0, 10, true, Align::Left))};
    nom.header = nh;
    Band nf;
    nf.height = 5.3;
    nf.items = {
        at(reset(filled(expr(QStringLiteral("sum(mass)"), 133.6, 19.3, 9, true), kFooterValue)), 0.5),
        at(reset(filled(expr(QStringLiteral("sum(kolvo)"), 163.0, 23.8, 9, true), kFooterValue)), 0.5),
    };
    nom.footer = nf;
    l.groups.push_back(nom);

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

    Band footer;
    footer.height = 5.8;
    footer.color = kReportFooter;
    footer.frame = true;
    footer.items = {
        at(label(QStringLiteral("Итого:"), 106.4, 13.0, 11, true), 0.5),
        at(masked(filled(expr(QStringLiteral("sum(mass)"), 131.2, 23.5, 11, false), kFooterValue), "#0"), 0.5),
        at(filled(expr(QStringLiteral("sum(kolvo)"), 160.9, 28.0, 11, true), kFooterValue), 0.5),
    };
    l.reportFooter = footer;
    l.pageFooter = portraitPageFooter();
    return l;
}

} // namespace reports
