/*
 * Builds the portrait layout of the detailed report by products. It has a title and column
 * heading, one nomenclature group on "nom" whose footer sums scrap, boxes, pieces and money, and a
 * detail line per query row. A report footer repeats the same four sums over the whole query.
 */
#include "reports/layouts/product_detail_report.h"

#include "reports/layouts/conventions.h"

namespace reports {

using namespace conventions;

Layout productDetailReportLayout()
{
    Layout l = portraitReport(QStringLiteral("Детальный отчет по продукции"), 7.7, titleLabel(0.0, 0, 9),
                              {
                                  {QStringLiteral("Брак"), 124.4, 8.7},
                                  {QStringLiteral("Коробки"), 134.9, 14.8},
                                  {QStringLiteral("Кол-во"), 153.5, 11.9},
                                  {QStringLiteral("Сумма"), 173.8, 11.4},
                              });

    Band nf;
    nf.height = 5.3;
    // Group-footer sums are 9 pt bold, filled with the footer colour, wrapped in reset (the report
    // footer's sums are not) and set 0.5 mm below the band's top. An empty mask leaves the default
    // format: two decimals at most, without trailing zeros.
    auto sum = [](const QString& e, double left, double width, const QString& mask) {
        return at(reset(masked(filled(expr(e, left, width, 9, true), kFooterValue), mask)), 0.5);
    };
    nf.items = {
        sum(QStringLiteral("sum(brk)"), 124.4, 8.7, QString()),
        sum(QStringLiteral("sum(mass)"), 132.8, 18.8, QStringLiteral("#0.00")),
        sum(QStringLiteral("sum(kolvo)"), 152.1, 16.7, QString()),
        sum(QStringLiteral("sum(summa)"), 169.9, 20.1, QStringLiteral("#0.00")),
    };
    l.groups.push_back(nomenclatureGroup(QStringLiteral("nom"), nf));

    Band detail;
    detail.height = 4.2;
    detail.items = {
        field(QStringLiteral("marka"), 1.1, 52.1, 9, false, Align::Left),
        field(QStringLiteral("vid"), 52.9, 27.8, 9, false, Align::Left),
        field(QStringLiteral("color"), 81.2, 16.7, 9),
        expr(kProductKind, 99.5, 27.0, 9, false, Align::Left),
        field(QStringLiteral("brk"), 125.4, 6.6, 9),
        field(QStringLiteral("mass"), 133.6, 18.8, 9),
        field(QStringLiteral("kolvo"), 152.1, 16.7, 9),
        masked(field(QStringLiteral("summa"), 169.9, 19.1, 9), "#0.000"),
    };
    l.detail = detail;

    Band footer = totalsBand(6.6);
    // Grand totals are 11 pt, not bold and 0.8 mm down. Scrap, boxes and pieces get no mask, so
    // 12,50 boxes print as 12,5.
    auto total = [](const QString& e, double left, double width, const QString& mask) {
        return at(masked(filled(expr(e, left, width, 11, false), kFooterValue), mask), 0.8);
    };
    footer.items = {
        at(label(QStringLiteral("Итого:"), 99.7, 13.0, 11, true), 0.8),
        total(QStringLiteral("sum(brk)"), 124.4, 8.5, QString()),
        total(QStringLiteral("sum(mass)"), 132.8, 18.8, QString()),
        total(QStringLiteral("sum(kolvo)"), 152.1, 16.7, QString()),
        total(QStringLiteral("sum(summa)"), 169.9, 19.1, QStringLiteral("#0.00")),
    };
    l.reportFooter = footer;
    return l;
}

} // namespace reports
