/*
 * Builds the portrait layout of the detailed report by workers, grouped on fio. Each worker's
 * group header names him and heads the hours, scrap, pieces and money columns. The detail line
 * shows one log row. The worker's tall footer breaks his pay into hour-paid lines, piecework, a
 * total and a piecework price per hour, each with and without the coefficient, shown as a division
 * by 1.2. The report footer gives the shop's totals the same way.
 */
#include "reports/layouts/worker_detail_report.h"

#include "reports/layouts/conventions.h"

namespace reports {

using namespace conventions;

namespace {
// A 9 pt bold expression placed at the given top. The default empty mask keeps the two-decimal,
// no-trailing-zero format.
Item boldBox(const QString& e, double left, double width, double top, const QString& mask = {})
{
    return at(masked(expr(e, left, width, 9, true), mask), top);
}
Item heading(const QString& text, double left, double width, double top)
{
    return at(label(text, left, width, 9, true), top);
}
// A line of hour-paid work in a worker's footer: its caption, the hours, the
// money and the money without the regional coefficient.
std::vector<Item> hourPaidLine(const Heading& caption, const QString& hours, const QString& money, double moneyLeft,
                               double moneyWidth, double top)
{
    // The hours box sits at 107.7 mm on every line. The last box divides the money by 1.2, so 1200
    // prints as 1000,00.
    return {
        heading(caption.text, caption.left, caption.width, top),
        boldBox(hours, 107.7, 22.8, top),
        boldBox(money, moneyLeft, moneyWidth, top, QStringLiteral("#0.00")),
        boldBox(money + QStringLiteral("/1.2"), 163.8, 22.8, top, QStringLiteral("#0.00")),
    };
}
} // namespace

Layout workerDetailReportLayout()
{
    Layout l = portraitReport(QStringLiteral("Детальный отчет по рабочим"), 7.7, titleLabel(0.0, 0, 10));

    Group worker;
    worker.expression = QStringLiteral("fio");
    worker.keepWithFooter = true;
    worker.header = headerBand(5.3,
                               kGroupHeader,
                               groupValue(QStringLiteral("fio")),
                               {
                                   {QStringLiteral("Часы"), 126.7, 8.7},
                                   {QStringLiteral("Брак"), 140.8, 7.7},
                                   {QStringLiteral("Количество"), 152.4, 18.5},
                                   {QStringLiteral("Сумма"), 176.5, 10.1},
                               },
                               9);

    Band wf;
    // The footer is 59.3 mm tall to hold rows at tops 1.3, 9.3, 15.3, 21.4, 28.0, 34.1, 40.2, 46.3
    // and 51.9 mm.
    wf.height = 59.3;
    // The worker's total hours are his piecework hours plus the four hour-paid hour fields. His
    // money is his piecework money plus the four hour-paid money fields.
    const QString hours = QStringLiteral("sum(sum_time)+f_sum7h+f_sum7h_n+f_sum8h+f_sum8h_n");
    const QString money =
        QStringLiteral("sum(summa)+w_Report.f_sum7+w_Report.f_sum7_n + w_Report.f_sum8 + w_Report.f_sum8_n");
    // The first row repeats the group sums of scrap, pieces and money under the header's columns.
    // The next row heads the hours, with-coefficient and without-coefficient columns.
    wf.items = {
        at(reset(filled(expr(QStringLiteral("sum(brk)"), 140.0, 9.3, 9, true), kFooterValue)), 1.3),
        at(reset(filled(expr(QStringLiteral("sum(kolvo)"), 150.8, 17.5, 9, true), kFooterValue)), 1.3),
        at(reset(masked(filled(expr(QStringLiteral("sum(summa)"), 169.9, 19.6, 9, true), kFooterValue), "#0.00")), 1.3),

        heading(QStringLiteral("Часы"), 115.1, 8.7, 9.3),
        heading(QStringLiteral("Сумма с р/к (р.)"), 131.5, 23.3, 9.3),
        heading(QStringLiteral("Сумма без р/к (р.)"), 161.7, 26.7, 9.3),
    };
    // Hour-paid money with the two decimals of the piecework money under it.
    for (const std::vector<Item>& line : {
             hourPaidLine({QStringLiteral("Хоз. раб. (дн.)"), 84.7, 21.4}, QStringLiteral("f_sum7h"),
                          QStringLiteral("f_sum7"), 131.5, 23.3, 15.3),
             hourPaidLine({QStringLiteral("Хоз. раб. (нч.)"), 84.9, 21.2}, QStringLiteral("f_sum7h_n"),
                          QStringLiteral("f_sum7_n"), 132.0, 22.8, 21.4),
             hourPaidLine({QStringLiteral("Ср. сд. (дн.)"), 84.9, 18.3}, QStringLiteral("f_sum8h"),
                          QStringLiteral("f_sum8"), 132.0, 22.8, 28.0),
             hourPaidLine({QStringLiteral("Ср. сд. (нч.)"), 84.9, 18.0}, QStringLiteral("f_sum8h_n"),
                          QStringLiteral("f_sum8_n"), 132.8, 22.0, 34.1),
         })
        wf.items.insert(wf.items.end(), line.begin(), line.end());
    // After the four hour-paid lines come three more lines. The piecework line gives hours, money
    // and money/1.2. The "Итого:" line gives total hours and money. The last line gives the price
    // per hour, sum(summa)/sum(sum_time): 5000 over 40 hours gives 125,00, and 104,17 without the
    // coefficient.
    wf.items.insert(wf.items.end(), {
        heading(QStringLiteral("Сдел."), 84.9, 9.3, 40.2),
        reset(boldBox(QStringLiteral("sum(sum_time)"), 107.7, 22.8, 40.2, "#0.00")),
        reset(boldBox(QStringLiteral("sum(summa)"), 132.0, 22.8, 40.2, "#0.00")),
        reset(boldBox(QStringLiteral("sum(summa)/1.2"), 163.8, 22.8, 40.2, "#0.00")),

        heading(QStringLiteral("Итого:"), 84.7, 9.5, 46.3),
        reset(at(masked(expr(hours, 107.7, 22.5, 9, true), "#0.00"), 46.3)),
        reset(at(masked(expr(money, 131.8, 23.5, 9, true), "#0.00"), 46.3)),
        reset(boldBox(QStringLiteral("(") + money + QStringLiteral(")/1.2"), 163.8, 22.8, 46.3, "#0.00")),

        heading(QStringLiteral("Цена ср. сд. за 1 ч.:"), 84.7, 30.2, 51.9),
        reset(at(masked(expr(QStringLiteral("sum(summa)/sum(sum_time)"), 131.5, 23.8, 9, true), "#0.00"), 51.9)),
        reset(boldBox(QStringLiteral("sum(summa)/sum(sum_time)/1.2"), 163.8, 22.8, 51.9, "#0.00")),
    });
    worker.footer = wf;
    l.groups.push_back(worker);

    Band detail;
    detail.height = 4.2;
    detail.items = {
        field(QStringLiteral("marka"), 0.3, 41.0, 8, false, Align::Left),
        field(QStringLiteral("vid"), 42.9, 29.1, 8),
        field(QStringLiteral("color"), 73.6, 16.1, 8),
        expr(kProductKind, 91.3, 29.9, 8, false, Align::Left),
        field(QStringLiteral("sum_time"), 126.5, 9.0, 8),
        field(QStringLiteral("brk"), 140.2, 9.0, 8),
        field(QStringLiteral("kolvo"), 150.8, 17.5, 8),
        masked(field(QStringLiteral("summa"), 169.9, 19.6, 8), "#0.00"),
    };
    l.detail = detail;

    // The footer band gets an empty colour, so it is framed but not filled. Its value boxes and
    // captions are filled one by one through big and caption.
    Band footer = totalsBand(29.6, QColor()); // framed, not filled
    auto big = [](const QString& e, double left, double width, double top, const QString& mask) {
        return at(masked(filled(expr(e, left, width, 11, true), kFooterValue), mask), top);
    };
    auto caption = [](const QString& t, double top) {
        return at(filled(label(t, 112.7, 13.0, 11, true), kFooterValue), top);
    };
    // The first row holds the shop's pieces and piecework money. The next three rows hold
    // maintenance money (f_sum7_all), average-piecework money (f_sum8_all) and their total with
    // piecework, each with and without the coefficient.
    footer.items = {
        big(QStringLiteral("sum(kolvo)"), 131.5, 23.8, 2.6, QString()),
        big(QStringLiteral("sum(summa)"), 156.9, 28.0, 2.6, QStringLiteral("#0.00")),
        caption(QStringLiteral("Хоз.р.:"), 8.7),
        big(QStringLiteral("f_sum7_all"), 127.3, 28.0, 8.7, QStringLiteral("#0.00")),
        big(QStringLiteral("f_sum7_all/1.2"), 156.9, 28.0, 8.7, QStringLiteral("#0.00")),
        caption(QStringLiteral("Ср.сд.:"), 14.8),
        big(QStringLiteral("f_sum8_all"), 127.3, 28.0, 14.8, QStringLiteral("#0.00")),
        big(QStringLiteral("f_sum8_all/1.2"), 156.9, 28.0, 14.8, QStringLiteral("#0.00")),
        caption(QStringLiteral("Итого:"), 21.2),
        big(QStringLiteral("(sum(summa)+f_sum7_all+f_sum8_all)"), 127.3, 28.0, 21.2, QStringLiteral("#0.00")),
        big(QStringLiteral("(sum(summa)+f_sum7_all+f_sum8_all)/1.2"), 156.9, 28.0, 21.2, QStringLiteral("#0.00")),
    };
    l.reportFooter = footer;
    return l;
}

} // namespace reports
