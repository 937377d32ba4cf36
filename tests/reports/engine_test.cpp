#include "reports/report.h"
#include "support/test_main.h"

using namespace reports;

namespace {

Val n(double v) { return Val::num(v); }
Val t(const QString& s) { return Val::str(s); }

Band band(double h, std::vector<Item> items)
{
    Band b;
    b.height = h;
    b.items = std::move(items);
    return b;
}

RecordingCanvas record(const Document& d)
{
    RecordingCanvas c;
    replay(d, c);
    return c;
}

// Groups g of values x: A 1, 2; B 4; C 8, 16.
TableData groupRows()
{
    return TableData({"g", "x"}, {{t("A"), n(1)}, {t("A"), n(2)}, {t("B"), n(4)}, {t("C"), n(8)}, {t("C"), n(16)}});
}

Layout groupedLayout()
{
    Layout l;
    l.reportHeader = band(5, {named(label("title", 0, 50, 10, true, Align::Left), "QRLabel1")});
    Group g;
    g.expression = "g";
    g.header = band(5, {field("g", 0, 20, 10, true, Align::Left)});
    g.footer = band(5, {label("group", 0, 20, 10, false, Align::Left), reset(expr("sum(x)", 30, 20, 10)),
                        expr("sum(x)", 60, 20, 10), expr("g", 90, 20, 10)});
    l.groups.push_back(g);
    l.detail = band(5, {field("x", 30, 20, 10)});
    l.reportFooter = band(5, {label("total", 0, 20, 10, false, Align::Left), expr("sum(x)", 30, 20, 10)});
    l.pageFooter = band(5, {expr("PAGENUMBER", 180, 10, 9)});
    return l;
}

} // namespace

// Layout, pagination and sums of the banded engine on rows held in memory.
class EngineTest : public QObject {
    Q_OBJECT
private slots:
    // Group footers read their group's last row; reset sums cover one group,
    // the others run on; the report footer covers every row.
    void groupsAndSums()
    {
        PrepareOptions o;
        o.captions.insert("QRLabel1", "Мой отчет");
        const Document d = prepare(groupedLayout(), groupRows(), o);
        QCOMPARE(d.pageCount(), 1);
        const QStringList lines = record(d).pageLines(1);
        QCOMPARE(lines, (QStringList{"Мой отчет", "A", "1", "2", "group 3 3 A", "B", "4", "group 4 7 B", "C", "8",
                                     "16", "group 24 31 C", "total 31", "1"}));
    }

    // Rows that do not fit go on; every page ends with its number at the
    // bottom, the column header heads every page, the report header only the first.
    void pagesAndRepeatedHeaders()
    {
        Layout l;
        l.reportHeader = band(10, {label("head", 0, 30, 10, true)});
        l.columnHeader = band(6, {label("columns", 0, 30, 10, true)});
        l.detail = band(50, {field("x", 0, 30, 10)});
        l.pageFooter = band(5, {expr("'стр. '+STR(PAGENUMBER)", 150, 30, 10)});
        std::vector<std::vector<Val>> rows;
        for (int i = 1; i <= 12; ++i)
            rows.push_back({n(i)});
        const Document d = prepare(l, TableData({"x"}, rows), {});
        // 277 mm of room less 6 and 5 leaves 266: five rows of 50, on the first page after the 10 of the header too.
        QCOMPARE(d.pageCount(), 3);
        const RecordingCanvas c = record(d);
        QCOMPARE(c.pages(), 3);
        QCOMPARE(c.pageLines(1), (QStringList{"columns", "head", "1", "2", "3", "4", "5", "стр. 1"}));
        QCOMPARE(c.pageLines(2), (QStringList{"columns", "6", "7", "8", "9", "10", "стр. 2"}));
        QCOMPARE(c.pageLines(3), (QStringList{"columns", "11", "12", "стр. 3"}));
        for (int p = 1; p <= 3; ++p) {
            const auto texts = c.textsOn(p);
            QCOMPARE(texts.front().box.top(), 10.0); // column header at the top margin
            QCOMPARE(texts[1].box.top(), 16.0);
            QCOMPARE(texts.back().box.top(), 297.0 - 10 - 5); // page number at the bottom
        }
    }

    // A group header is not left alone: a group that fits a page moves to the
    // next page whole; a longer one starts where its header and first row fit.
    void groupKeptWithFooter()
    {
        Layout l;
        Group g;
        g.expression = "g";
        g.keepWithFooter = true;
        g.header = band(10, {field("g", 0, 20, 10)});
        g.footer = band(10, {reset(expr("sum(x)", 0, 20, 10))});
        l.groups.push_back(g);
        l.detail = band(40, {field("x", 30, 20, 10)});
        // 277 mm: group A takes 10+5*40+10 = 220; B (10+2*40+10 = 100) would split, so it moves.
        std::vector<std::vector<Val>> rows;
        for (int i = 0; i < 5; ++i)
            rows.push_back({t("A"), n(1)});
        rows.push_back({t("B"), n(2)});
        rows.push_back({t("B"), n(3)});
        // C is longer than a page: it starts right after B.
        for (int i = 0; i < 8; ++i)
            rows.push_back({t("C"), n(10)});
        const Document d = prepare(l, TableData({"g", "x"}, rows), {});
        const RecordingCanvas c = record(d);
        QCOMPARE(c.pageLines(1).first(), QString("A"));
        QCOMPARE(c.pageLines(1).last(), QString("5"));
        QCOMPARE(c.pageLines(2).mid(0, 4), (QStringList{"B", "2", "3", "5"}));
        QCOMPARE(c.pageLines(2).at(4), QString("C"));
        QCOMPARE(c.pageLines(c.pages()).last(), QString("80"));
    }

    // No rows: the bands without data and the page number still print; sums
    // are zero; fields read the values given for no row, or nothing.
    void emptyResult()
    {
        Layout l = groupedLayout();
        l.reportFooter->items.push_back(masked(expr("f_all/1.2", 60, 20, 10), "#0.00"));
        l.reportFooter->items.push_back(field("g", 90, 20, 10));
        PrepareOptions o;
        o.noRowValues.insert("F_ALL", n(120));
        const Document d = prepare(l, TableData({"g", "x", "f_all"}, {}), o);
        QCOMPARE(d.pageCount(), 1);
        QCOMPARE(record(d).pageLines(1), (QStringList{"title", "total 0 100,00", "1"}));
    }

    // A box that grows takes the whole text; a fixed one keeps its width.
    void growingBoxes()
    {
        Layout l;
        l.detail = band(5, {grows(field("g", 0, 5, 10, true, Align::Left)), field("g", 100, 5, 10)});
        const Document d = prepare(l, TableData({"g"}, {{t("Длинное название группы изделий")}}), {});
        const auto texts = record(d).textsOn(1);
        QVERIFY(texts[0].box.width() > 40);
        QCOMPARE(texts[1].box.width(), 5.0);
        QCOMPARE(texts[0].family, QString("Liberation Sans"));
        QVERIFY(texts[0].bold);
        QCOMPARE(texts[0].pointSize, 10.0);
    }

    // A layout naming a field the rows lack is refused before anything is drawn.
    void missingField()
    {
        Layout l;
        l.detail = band(5, {field("nope", 0, 5, 10)});
        QVERIFY_THROWS_EXCEPTION(ReportError, prepare(l, TableData({"g"}, {{t("x")}}), {}));
    }
};

PW_TEST_MAIN(EngineTest)
#include "engine_test.moc"
