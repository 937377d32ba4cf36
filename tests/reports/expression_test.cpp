/*
 * Checks the report expression language against rows whose answers are worked out by hand. run()
 * gathers the union of row keys as columns, binds each field name to its index, accumulates every
 * row into the sums and then evaluates with the last row current, formatting the result with a
 * mask and decimal point. cases() is the table of footer, group and timesheet expressions.
 * layoutExpressions() collects what the five layouts print or group by, so a layout expression
 * missing from the table fails a test. Other slots cover default formatting, operators, sum resets
 * and errors raised while parsing or binding.
 */
#include "reports/expression.h"
#include "reports/layouts/conventions.h"
#include "reports/layouts/product_detail_report.h"
#include "reports/layouts/products_report.h"
#include "reports/layouts/timesheet_print.h"
#include "reports/layouts/worker_detail_report.h"
#include "reports/layouts/workers_report.h"
#include "support/test_main.h"

#include <QRegularExpression>
#include <QSet>

using reports::Expression;
using reports::Val;

namespace {

using Row = QHash<QString, Val>;

// Rows of the expression tests: fields by name, the page number.
class RowContext : public reports::EvalContext {
public:
    // Field names in column order; the index that bind hands back is a position in this list.
    QStringList columns;
    // Must point at a row before accumulate or evaluate, since fieldValue dereferences it
    // unchecked.
    const Row* row = nullptr;
    int page = 1;
    // Looks up by column index only; an index outside columns gives an empty key, and a missing
    // key gives a default Val.
    Val fieldValue(int column, const QString&) const override { return row->value(columns.value(column)); }
    int pageNumber() const override { return page; }
};

// expected is the exact formatted text, including the decimal comma and mask padding.
struct Case {
    QString expression;
    QString mask;
    std::vector<Row> rows; // summed in order; the last one is current
    QString expected;
};

Val n(double v) { return Val::num(v); }
Val t(const QString& s) { return Val::str(s); }

// Evaluates as a footer would: every row adds to the sums, the last row is current.
QString run(const Case& c, QChar point = QLatin1Char(','))
{
    // Columns come from every row in order of first appearance, so a field present in any row gets
    // an index. QHash order is unspecified, but only consistency between bind and lookup matters.
    RowContext ctx;
    for (const Row& r : c.rows)
        for (auto it = r.begin(); it != r.end(); ++it)
            if (!ctx.columns.contains(it.key()))
                ctx.columns << it.key();
    Expression e(c.expression);
    // indexOf yields -1 for a name absent from all rows; faults() shows bind raising ReportError
    // for such a name.
    e.bind([&](const QString& name) { return int(ctx.columns.indexOf(name)); });
    // After the loop ctx.row stays on the last row, so plain fields evaluate from it while sum()
    // covers all rows: sum(summa) over two gives 100+20 = 120.
    for (const Row& r : c.rows) {
        ctx.row = &r;
        e.accumulate(ctx);
    }
    return reports::formatValue(e.evaluate(ctx), c.mask, point);
}

// Rows of a worker with two log lines (100 and 20 roubles, 14 hours) and his
// hour-paid work.
const Row kLine1{{"summa", n(100)}, {"kolvo", n(12)}, {"brk", n(2)}, {"sum_time", n(8)}, {"mass", n(35)},
                 {"f_sum7", n(150)}, {"f_sum8", n(0)}, {"f_sum78", n(270)}, {"f_sum7_n", n(0)}, {"f_sum8_n", n(120)},
                 {"f_sum7h", n(3)}, {"f_sum7h_n", n(0)}, {"f_sum8h", n(0)}, {"f_sum8h_n", n(2)},
                 {"f_sum7_all", n(450)}, {"f_sum8_all", n(120)}};
// Only the per-line figures change, so the f_sum* group fields are equal in both rows, as within
// one group.
Row line2()
{
    Row r = kLine1;
    r["summa"] = n(20);
    r["kolvo"] = n(8);
    r["brk"] = n(0);
    r["sum_time"] = n(6);
    r["mass"] = n(3.2);
    return r;
}

std::vector<Case> cases()
{
    using namespace reports::conventions;
    // Worked example: sum(summa)+f_sum78 = 120+270 = 390, and 390/1.2 = 325, printed as "325,000"
    // under #0.000.
    const std::vector<Row> two{kLine1, line2()};
    // A single row with zero hours makes sum(sum_time) zero, so the rate divides by zero and must
    // print blank.
    Row noHours = kLine1;
    noHours["sum_time"] = n(0);
    Row day;
    // All 31 day fields exist, null except three: 8+12+4 = 24, with nulls adding nothing.
    for (int d = 1; d <= 31; ++d)
        day.insert(QStringLiteral("sd%1").arg(d), Val::null());
    day["sd1"] = n(8);
    day["sd2"] = n(12);
    day["sd31"] = n(4);
    QStringList days;
    for (int d = 1; d <= 31; ++d)
        days << QStringLiteral("sd%1").arg(d);
    // Every day null: the 31-term sum still prints "0", not blank.
    Row emptyMonth = day;
    emptyMonth["sd1"] = emptyMonth["sd2"] = emptyMonth["sd31"] = Val::null();

    // The hourly rate is 120/14 = 8.571…, rounded to "8,57"; divided by 1.2 it is 7.142…, giving
    // "7,14".
    return {
        // Product kind and colour suffix.
        {kProductKind, "", {{{"naimen", n(0)}}}, "Готовая продукция"},
        {kProductKind, "", {{{"naimen", n(1)}}}, "Заготовки"},
        {kColourSuffix, "", {{{"color", n(0)}}}, " "},
        {kColourSuffix, "", {{{"color", n(1)}}}, " (грунт)"},
        {kColourSuffix, "", {{{"color", n(5005)}}}, " (RAL: 5005)"},
        {kColourSuffix, "", {{{"color", Val::null()}}}, " "},
        // Group expressions name the query.
        {"t_Report.fio", "", {{{"fio", t("Иванов И.И.")}}}, "Иванов И.И."},
        {"t_Report.nom", "", {{{"nom", t("Группа А")}}}, "Группа А"},
        // Footers of the report by workers, over two rows of one group.
        {"sum(kolvo)", "", two, "20"},
        {"sum(summa)", "#0.000", two, "120,000"},
        {"sum(summa)", "#0.00", two, "120,00"},
        {"sum(summa/1.2)", "#0.000", two, "100,000"},
        {"sum(summa/1.2)", "#0.00", two, "100,00"},
        {"sum(summa) + t_Report.f_sum7 + t_Report.f_sum8", "#0.000", two, "270,000"},
        {"(sum(summa) + t_Report.f_sum7+ t_Report.f_sum8)/1.2", "#0.000", two, "225,000"},
        {"sum(summa)+ t_Report.f_sum78", "#0.000", two, "390,000"},
        {"(sum(summa)+f_sum78)/1.2", "#0.000", two, "325,000"},
        {"f_sum7_all/1.2", "#0.00", two, "375,00"},
        {"f_sum8_all/1.2", "#0.00", two, "100,00"},
        {"(sum(summa)+f_sum7_all+f_sum8_all)", "#0.00", two, "690,00"},
        {"(sum(summa)+f_sum7_all+f_sum8_all)/1.2", "#0.00", two, "575,00"},
        // Products.
        {"sum(mass)", "", two, "38,2"},
        {"sum(mass)", "#0", two, "38"},
        {"sum(mass)", "#0.00", two, "38,20"},
        {"sum(brk)", "", two, "2"},
        // The detailed report by workers.
        {"f_sum7/1.2", "", two, "125"},
        {"f_sum7_n/1.2", "", two, "0"},
        {"f_sum8/1.2", "", two, "0"},
        {"f_sum8_n/1.2", "", two, "100"},
        {"sum(sum_time)", "#0.00", two, "14,00"},
        {"sum(summa)/1.2", "#0.00", two, "100,00"},
        {"sum(sum_time)+f_sum7h+f_sum7h_n+f_sum8h+f_sum8h_n", "#0.00", two, "19,00"},
        {"sum(summa)+w_Report.f_sum7+w_Report.f_sum7_n + w_Report.f_sum8 + w_Report.f_sum8_n", "#0.00", two,
         "390,00"},
        {"(sum(summa)+w_Report.f_sum7+w_Report.f_sum7_n + w_Report.f_sum8 + w_Report.f_sum8_n)/1.2", "#0.00", two,
         "325,00"},
        {"sum(summa)/sum(sum_time)", "#0.00", two, "8,57"},
        {"sum(summa)/sum(sum_time)/1.2", "#0.00", two, "7,14"},
        // No hours: the rate is left blank, not 0 and not a crash.
        {"sum(summa)/sum(sum_time)", "#0.00", {noHours}, ""},
        {"sum(summa)/sum(sum_time)/1.2", "#0.00", {noHours}, ""},
        // The timesheet total: empty days count nothing.
        {days.join('+'), "", {day}, "24"},
        {days.join('+'), "", {emptyMonth}, "0"},
        // Page numbers.
        {"PAGENUMBER", "", {{}}, "1"},
    };
}

// Every expression the five layouts print or group by.
QStringList layoutExpressions()
{
    QStringList out;
    // The five layouts are built afresh here, so their current expressions are what gets checked.
    for (const reports::Layout& l :
         {reports::workersReportLayout(), reports::productsReportLayout(), reports::workerDetailReportLayout(),
          reports::productDetailReportLayout(), reports::timesheetPrintLayout()}) {
        std::vector<const reports::Band*> bands;
        // Optional bands; only those present contribute items.
        for (const auto* b : {&l.reportHeader, &l.titleSpacer, &l.columnHeader, &l.detail, &l.reportFooter, &l.pageFooter})
            if (*b)
                bands.push_back(&**b);
        for (const reports::Group& g : l.groups) {
            out << g.expression;
            if (g.header)
                bands.push_back(&*g.header);
            if (g.footer)
                bands.push_back(&*g.footer);
        }
        // Labels are skipped because their text is printed literally, not evaluated.
        for (const reports::Band* b : bands)
            for (const reports::Item& i : b->items)
                if (i.kind != reports::Item::Kind::Label)
                    out << i.text;
    }
    return out;
}

} // namespace

// The expression language of the layouts on rows whose answers are worked out by hand.
class ExpressionTest : public QObject {
    Q_OBJECT
private slots:
    void layoutExpressionsOnKnownRows()
    {
        for (const Case& c : cases())
            QVERIFY2(run(c) == c.expected,
                     qPrintable(QStringLiteral("%1 [%2]: got «%3», want «%4»").arg(c.expression, c.mask, run(c), c.expected)));
    }

    // No expression of a layout goes untried: each is in the table above, or
    // is a bare field name (printed as its value, next test).
    void everyLayoutExpressionIsTried()
    {
        QSet<QString> tried;
        for (const Case& c : cases())
            tried.insert(c.expression);
        // An expression matching this is taken to be a bare field name printed as its value, which
        // fieldsAndDefaultFormat covers.
        static const QRegularExpression bareField(QStringLiteral("^[A-Za-z_][A-Za-z_0-9]*$"));
        for (const QString& e : layoutExpressions())
            QVERIFY2(tried.contains(e) || (bareField.match(e).hasMatch() && e != QLatin1String("PAGENUMBER")) ||
                         e == QLatin1String("PAGENUMBER"),
                     qPrintable(e));
    }

    // Fields print in the default number format: at most two decimals, no
    // trailing zeros, the decimal comma; texts as they are; nothing as an empty box.
    void fieldsAndDefaultFormat()
    {
        // Worked cases: 1148.8/1.2 = 957.333… prints "957,33"; -0.001 prints "0", not "-0"; 2.675
        // under #0.00 prints "2,68"; a text ignores a numeric mask.
        const struct {
            Val v;
            QString mask;
            QString want;
        } rows[] = {
            {n(12), "", "12"},          {n(12.5), "", "12,5"},        {n(0.1 + 0.2), "", "0,3"},
            {n(1234567.25), "", "1234567,25"}, {n(1148.8 / 1.2), "", "957,33"}, {n(-0.001), "", "0"}, {t("Сварка"), "", "Сварка"}, {Val::null(), "", ""},
            {Val::null(), "#0.00", ""}, {n(12.5), "#0.000", "12,500"}, {n(1234.56), "#0", "1235"},
            {n(-0.001), "#0.00", "0,00"}, {n(2.675), "#0.00", "2,68"}, {t("abc"), "#0.00", "abc"},
        };
        for (const auto& r : rows) {
            const Case c{"x", r.mask, {{{"x", r.v}}}, r.want};
            QCOMPARE(run(c), r.want);
        }
        // The point argument replaces the decimal comma in masked output.
        QCOMPARE(run(Case{"x", "#0.00", {{{"x", n(3.5)}}}, ""}, QLatin1Char('.')), QString("3.50"));
    }

    // The rest of the language: joins, comparisons, lower-case if, nesting, quotes.
    void language()
    {
        const struct {
            QString e;
            QString want;
        } rows[] = {
            {"'a'+'b'", "ab"},
            {"'№'+STR(12)", "№12"},
            {"STR(2.5)", "2,5"},
            {"1+2*3", "7"},
            {"(1+2)*3", "9"},
            {"-2+5", "3"},
            {"10/4", "2,5"},
            {"1/0", ""},
            {"if(2>1,'да','нет')", "да"},
            {"IF(2<=1,'да','нет')", "нет"},
            {"IF(1<>1,1,IF('a'='a',2,3))", "2"},
            {"IF(x>=5,'big','small')", "big"},
            {"'It''s'", "It's"},
            {"x+0.5", "5,5"},
        };
        for (const auto& r : rows) {
            // Each row binds x to 5, so IF(x>=5,…) gives "big" and x+0.5 gives "5,5"; 1/0 prints
            // blank like a zero-hour rate.
            const Case c{r.e, "", {{{"x", n(5)}}}, r.want};
            QVERIFY2(run(c) == r.want, qPrintable(r.e + " -> " + run(c)));
        }
    }

    // A sum starts again after a reset; the others keep running.
    void sumsReset()
    {
        RowContext ctx;
        ctx.columns = {"x"};
        Expression group("sum(x)");
        Expression all("sum(x)+0");
        group.bind([&](const QString& f) { return int(ctx.columns.indexOf(f)); });
        all.bind([&](const QString& f) { return int(ctx.columns.indexOf(f)); });
        // Group sums: after the second row 1+2 = 3, reset, then null+4 = 4. The unreset sum runs
        // to 1+2+4 = 7, the null counting nothing.
        const Row rows[] = {{{"x", n(1)}}, {{"x", n(2)}}, {{"x", Val::null()}}, {{"x", n(4)}}};
        QList<double> afterGroups;
        for (int i = 0; i < 4; ++i) {
            ctx.row = &rows[i];
            group.accumulate(ctx);
            all.accumulate(ctx);
            if (i == 1 || i == 3) {
                afterGroups << group.evaluate(ctx).number;
                // The reset comes after reading, so each group footer sees only its own rows.
                group.resetSums();
            }
        }
        QCOMPARE(afterGroups, (QList<double>{3, 4}));
        QCOMPARE(all.evaluate(ctx).number, 7.0);
        // After the last reset nothing is accumulated, so the sum reads 0.
        QCOMPARE(group.evaluate(ctx).number, 0.0);
        QVERIFY(group.hasSums());
        // hasSums is false for an expression with no sum() call.
        QVERIFY(!Expression("x+1").hasSums());
    }

    // Faulty layouts are reported while preparing, with the expression named.
    void faults()
    {
        // Each bad text must throw ReportError from the constructor, and the message must quote
        // the expression; an exception of another type propagates and fails the test.
        for (const QString& bad : {QStringLiteral("1+"), QStringLiteral("'open"), QStringLiteral("foo(1)"),
                                   QStringLiteral("IF(1,2)"), QStringLiteral("sum(sum(x))"), QStringLiteral("(1"),
                                   QStringLiteral("1 2"), QStringLiteral("a#b")}) {
            bool raised = false;
            try {
                Expression e(bad);
            } catch (const reports::ReportError& err) {
                raised = err.message().contains(bad);
            }
            QVERIFY2(raised, qPrintable(bad));
        }
        // Parsing succeeds; the unknown field is caught only at bind, when the callback returns
        // -1.
        Expression e("kolvo+missing");
        bool raised = false;
        try {
            e.bind([](const QString& f) { return f == QLatin1String("kolvo") ? 0 : -1; });
        } catch (const reports::ReportError& err) {
            raised = err.message().contains(QLatin1String("missing"));
        }
        QVERIFY(raised);
    }
};

PW_TEST_MAIN(ExpressionTest)
#include "expression_test.moc"
