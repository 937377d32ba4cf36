#include "reports/report.h"
#include "support/test_main.h"

#include <QRegularExpression>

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

    // Two levels of groups as the report by workers has them (an outer group
    // without a kept footer, an inner one kept with its footer), shifted down
    // the first page a millimetre at a time so that every band meets the
    // page's end somewhere: no header is ever the last thing on a page, every
    // detail line has its groups' headers above it on its own page (repeated
    // there, marked, when the group began on an earlier page), and nothing is
    // lost or counted twice.
    void headersStayWithTheirLines()
    {
        std::vector<std::vector<Val>> rows;
        const QStringList outer{"Иванов", "Петров", "Сидоров", "Кузнецов"};
        int total = 0;
        for (int o = 0; o < outer.size(); ++o)
            for (int g = 0; g < 3; ++g)
                for (int r = 0; r < 2 + (o * 3 + g) % 5; ++r) {
                    rows.push_back({t(outer[o]), t(QString("гр%1").arg(g)), n(1)});
                    ++total;
                }
        const TableData data({"w", "g", "x"}, rows);
        for (int shift = 0; shift <= 60; ++shift) {
            Layout l;
            l.reportHeader = band(5 + shift, {label("title", 0, 50, 10, true)});
            l.columnHeader = band(6, {label("columns", 0, 50, 10, true)});
            Group w;
            w.expression = "w";
            w.header = band(6.6, {grows(field("w", 0, 0, 10, true, Align::Left)), label("Сумма", 150, 20, 10, true)});
            w.footer = band(12.7, {reset(expr("'итого '+w+' '+STR(sum(x))", 100, 80, 9))});
            Group g;
            g.expression = "g";
            g.keepWithFooter = true;
            g.header = band(5.3, {grows(field("g", 0, 0, 10, true, Align::Left))});
            g.footer = band(11.6, {reset(expr("'всего '+g", 100, 80, 9))});
            l.groups = {w, g};
            l.detail = band(9, {expr("'строка '+w+'/'+g", 0, 80, 9, false, Align::Left)});
            l.pageFooter = band(5, {expr("PAGENUMBER", 180, 10, 9)});
            const RecordingCanvas c = record(prepare(l, data, {}));
            const QString at = QString(" (shift %1)").arg(shift);
            int details = 0;
            for (int p = 1; p <= c.pages(); ++p) {
                QStringList lines = c.pageLines(p);
                QCOMPARE(lines.takeFirst(), QString("columns"));
                lines.removeLast(); // the page number
                if (p == 1)
                    lines.removeFirst(); // the title
                QVERIFY2(!lines.isEmpty(), qPrintable("an empty page" + at));
                const QString last = lines.last();
                QVERIFY2(last.startsWith("строка") || last.startsWith("итого") || last.startsWith("всего"),
                         qPrintable(QString("page %1 ends with \"%2\"").arg(p).arg(last) + at));
                QString worker, group;
                for (int i = 0; i < lines.size(); ++i) {
                    const QString& line = lines[i];
                    if (line.contains("(продолжение)"))
                        QVERIFY2(i < 2, qPrintable(QString("continued mark inside page %1: %2").arg(p).arg(line) + at));
                    static const QRegularExpression workerHead("^(\\S+)( \\(продолжение\\))? Сумма$");
                    static const QRegularExpression groupHead("^(гр\\d)( \\(продолжение\\))?$");
                    if (auto m = workerHead.match(line); m.hasMatch()) {
                        worker = m.captured(1);
                        group.clear();
                    } else if (auto m2 = groupHead.match(line); m2.hasMatch())
                        group = m2.captured(1);
                    else if (line.startsWith("строка")) {
                        ++details;
                        QVERIFY2(line == "строка " + worker + "/" + group,
                                 qPrintable(line + " under " + worker + "/" + group + QString(" on page %1").arg(p) + at));
                    }
                }
            }
            QCOMPARE(details, total);
            // The sums of the outer group are not disturbed by repeating its header.
            const QStringList all = [&] {
                QStringList a;
                for (int p = 1; p <= c.pages(); ++p)
                    a << c.pageLines(p);
                return a;
            }();
            QVERIFY(all.contains("итого Петров " + QString::number(2 + 3 % 5 + 2 + 4 % 5 + 2 + 5 % 5)));
        }
    }

    // A value wider than its box: first smaller (down to 80 %), then cut at
    // its end with "…"; its beginning always shows, whatever the alignment,
    // and the text stays inside its box less the padding, out of a
    // neighbouring box that overlaps it.
    void textsFitTheirBoxes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("align");
        QTest::addColumn<QString>("kind"); // whole, smaller, cut
        const double full = textWidthMm("Arial", 9, false, "ПОКРАСКА ПОРОШКОВАЯ");
        QTest::newRow("fits, centred") << "ПОКРАСКА ПОРОШКОВАЯ" << full + 1 << int(Align::Center) << "whole";
        QTest::newRow("a little wide, centred") << "ПОКРАСКА ПОРОШКОВАЯ" << full * 0.9 << int(Align::Center) << "smaller";
        QTest::newRow("a little wide, right") << "ПОКРАСКА ПОРОШКОВАЯ" << full * 0.9 << int(Align::Right) << "smaller";
        QTest::newRow("far too wide, centred") << "ПОКРАСКА ПОРОШКОВАЯ" << full * 0.6 << int(Align::Center) << "cut";
        QTest::newRow("far too wide, left") << "Готовая продукция" << 15.0 << int(Align::Left) << "cut";
        QTest::newRow("far too wide, right") << "Токарная обработка" << 15.0 << int(Align::Right) << "cut";
        QTest::newRow("a number") << "1234567,890" << 10.0 << int(Align::Center) << "cut";
    }
    void textsFitTheirBoxes()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(int, align);
        QFETCH(QString, kind);
        Layout l;
        l.detail = band(5, {field("s", 20, width, 9, false, Align(align))});
        const RecordingCanvas c = record(prepare(l, TableData({"s"}, {{t(text)}}), {}));
        const auto& got = c.texts().front();
        const double room = got.box.width() - 2 * kTextPadding;
        QVERIFY2(textWidthMm(got.family, got.pointSize, got.bold, got.text) <= room + 1e-6, qPrintable(got.text));
        QVERIFY(got.box.left() >= 30 - 1e-9 && got.box.right() <= 30 + width + 1e-9);
        if (kind == "whole") {
            QCOMPARE(got.text, text);
            QCOMPARE(got.pointSize, 9.0);
        } else if (kind == "smaller") {
            QCOMPARE(got.text, text);
            QVERIFY2(got.pointSize < 9.0 && got.pointSize >= 9.0 * 0.8 - 1e-9, qPrintable(QString::number(got.pointSize)));
        } else {
            QVERIFY2(got.text.endsWith(QChar(0x2026)), qPrintable(got.text));
            const QString kept = got.text.chopped(1);
            QVERIFY2(!kept.isEmpty() && text.startsWith(kept), qPrintable(got.text));
            QCOMPARE(got.pointSize, 9.0 * 0.8);
        }
    }

    // Two boxes overlapping on a line (the product kind reaches a millimetre
    // into the scrap column): the long text stops before the neighbour's box;
    // the neighbour's short figure stays where it was.
    void textsKeepOutOfTheNeighbour()
    {
        Layout l;
        l.detail = band(4.2, {expr("IF(naimen=0,'Готовая продукция','Заготовки')", 99.5, 27.0, 9, false, Align::Left),
                              field("brk", 125.4, 6.6, 9), field("kolvo", 150, 10, 9)});
        const RecordingCanvas c = record(prepare(l, TableData({"naimen", "brk", "kolvo"}, {{n(0), n(3), n(12)}}), {}));
        const auto texts = c.textsOn(1);
        QCOMPARE(texts.size(), size_t(3));
        const auto& kindText = texts[0];
        QVERIFY(kindText.text.startsWith("Готов"));
        const double ends = kindText.box.left() + kTextPadding +
                            textWidthMm(kindText.family, kindText.pointSize, kindText.bold, kindText.text);
        QVERIFY2(ends <= 10 + 125.4 - kTextPadding + 1e-6, qPrintable(QString::number(ends)));
        QCOMPARE(texts[1].box, QRectF(10 + 125.4, 0 + 10, 6.6, texts[1].box.height()));
        QCOMPARE(texts[1].text, QString("3"));
        QCOMPARE(texts[2].pointSize, 9.0);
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
