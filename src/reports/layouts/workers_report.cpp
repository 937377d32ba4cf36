/*
 * Builds the portrait layout of the report by workers. An outer group on t_Report.fio has an inner
 * nomenclature group on t_Report.nom. Detail lines show the kind, stage, colour, pieces and money
 * of each row. The worker footer adds f_sum78 to his piecework, the nomenclature footer adds
 * f_sum7 and f_sum8, and the report footer sums the shop's piecework with f_sum7_all and
 * f_sum8_all, each also divided by 1.2.
 */
#include "reports/layouts/workers_report.h"

#include "reports/layouts/conventions.h"

namespace reports {

using namespace conventions;

Layout workersReportLayout()
{
    // The header here is 4.2 mm, against 7.7 in the other period reports. The title label starts
    // at 0.3 mm and is 16.7 mm wide.
    Layout l = portraitReport(QStringLiteral("Отчет по рабочим"), 4.2, titleLabel(0.3, 16.7, 10));

    Group worker;
    worker.expression = QStringLiteral("t_Report.fio");
    worker.header = headerBand(6.6,
                               kGroupHeader,
                               groupValue(QStringLiteral("fio")),
                               {{QStringLiteral("Сумма без Р/К"), 163.2, 25.1}});

    Band wf;
    wf.height = 12.7;
    wf.lineBelow = true;
    // These are the tops of the footer's two rows: piecework alone, then piecework with f_sum78.
    const double w1 = 1.1, w2 = 6.6;
    // sum(summa/1.2) equals sum(summa)/1.2. The second row needs its brackets so that f_sum78 is
    // divided too: piecework 1000 with f_sum78 200 gives 1200,000 and 1000,000.
    wf.items = {
        at(reset(masked(filled(expr(QStringLiteral("sum(summa)"), 137.8, 23.8, 9, true), kFooterValue), "#0.00")), w1),
        at(reset(masked(filled(expr(QStringLiteral("sum(summa/1.2)"), 163.2, 23.8, 9, true), kFooterValue), "#0.00")), w1),
        at(reset(masked(filled(expr(QStringLiteral("sum(summa)+ t_Report.f_sum78"), 137.8, 23.8, 9, true), kFooterValue),
                        "#0.000")),
           w2),
        at(reset(masked(filled(expr(QStringLiteral("(sum(summa)+f_sum78)/1.2"), 163.2, 23.8, 9, true), kFooterValue),
                        "#0.000")),
           w2),
    };
    worker.footer = wf;
    l.groups.push_back(worker);

    Band nf;
    nf.height = 11.6;
    // These are the tops of the group footer's two rows: the breakdown, then the "Итого:" line.
    const double g1 = 1.1, g2 = 6.3;
    // The f_sum7 and f_sum8 fields are read from the current row without reset, unlike the summed
    // pieces and money beside them.
    nf.items = {
        at(label(QStringLiteral("Хоз.р.:"), 38.6, 11.1, 0, true), g1),
        // The group's hour-paid money with the decimals of the piecework
        // money beside it.
        at(masked(field(QStringLiteral("f_sum7"), 54.2, 19.3, 9, true), "#0.000"), g1),
        at(label(QStringLiteral("Ср. сд.:"), 78.8, 12.2, 0, true), g1),
        at(masked(field(QStringLiteral("f_sum8"), 93.4, 19.3, 9, true), "#0.000"), g1),
        at(reset(expr(QStringLiteral("sum(kolvo)"), 117.5, 19.3, 9, true)), g1),
        at(reset(masked(expr(QStringLiteral("sum(summa)"), 137.8, 23.8, 9, true), "#0.000")), g1),
        at(reset(masked(expr(QStringLiteral("sum(summa/1.2)"), 163.2, 23.8, 9, true), "#0.000")), g1),
        at(label(QStringLiteral("Итого:"), 123.3, 10.6, 9, true), g2),
        at(reset(masked(expr(QStringLiteral("sum(summa) + t_Report.f_sum7 + t_Report.f_sum8"), 137.8, 23.8, 9, true),
                        "#0.000")),
           g2),
        at(reset(masked(expr(QStringLiteral("(sum(summa) + t_Report.f_sum7+ t_Report.f_sum8)/1.2"), 163.2, 23.8, 9, true),
                        "#0.000")),
           g2),
    };
    // Pushed after the worker group, so it is the second of the two groups.
    l.groups.push_back(nomenclatureGroup(QStringLiteral("t_Report.nom"), nf));

    Band detail;
    detail.height = 4.2;
    detail.items = {
        expr(kProductKind, 0.3, 42.6, 9, false, Align::Left),
        field(QStringLiteral("vid"), 44.5, 38.6, 9),
        expr(kColourSuffix, 84.7, 28.0, 9, false, Align::Left),
        field(QStringLiteral("kolvo"), 117.5, 19.3, 9),
        masked(field(QStringLiteral("summa"), 138.1, 23.5, 9), "#0.000"),
    };
    l.detail = detail;

    Band footer = totalsBand(27.5);
    // These are the tops of the four grand-total rows, about 6.1 mm apart: piecework, maintenance,
    // average piecework and their total.
    const double r1 = 0.5, r2 = 6.6, r3 = 12.7, r4 = 18.8;
    // Every grand-total box is 28 mm wide, 11 pt bold, filled, and rounded to two decimals.
    auto money = [](const QString& e, double left, double top) {
        return at(masked(filled(expr(e, left, 28.0, 11, true), kFooterValue), "#0.00"), top);
    };
    footer.items = {
        money(QStringLiteral("sum(summa)"), 129.4, r1),
        money(QStringLiteral("sum(summa/1.2)"), 159.0, r1),
        at(label(QStringLiteral("Хоз.р.:"), 114.8, 13.0, 11, true), r2),
        money(QStringLiteral("f_sum7_all"), 129.4, r2),
        money(QStringLiteral("f_sum7_all/1.2"), 159.0, r2),
        at(label(QStringLiteral("Ср.сд.:"), 114.8, 13.0, 11, true), r3),
        money(QStringLiteral("f_sum8_all"), 129.4, r3),
        money(QStringLiteral("f_sum8_all/1.2"), 159.0, r3),
        at(label(QStringLiteral("Итого:"), 114.8, 13.0, 11, true), r4),
        money(QStringLiteral("(sum(summa)+f_sum7_all+f_sum8_all)"), 129.4, r4),
        money(QStringLiteral("(sum(summa)+f_sum7_all+f_sum8_all)/1.2"), 159.0, r4),
    };
    l.reportFooter = footer;
    return l;
}

} // namespace reports
