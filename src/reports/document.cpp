/*
 * Turns a prepared Document into drawing calls. replay walks its pages in order, sends every
 * operation to a Canvas with fonts from reportFont, and then finishes the canvas. RecordingCanvas
 * keeps each call, tagged with its page number. pageLines reads a page back as lines of text,
 * which makes a rendered report easy to compare as plain text.
 */
#include "reports/document.h"

#include <QFontDatabase>
#include <algorithm>
#include <map>

namespace reports {

QFont reportFont(const QString& family, double pointSize, bool bold)
{
    // Read once per process, on the first call; fonts installed later are not seen.
    static const bool haveArial = QFontDatabase::families().contains(QStringLiteral("Arial"));
    QString f = family;
    // Only Arial is replaced, matched in any case, and only when it is not installed.
    if (f.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0 && !haveArial)
        f = QStringLiteral("Liberation Sans");
    QFont font(f);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    // Glyph advances come from the font's unhinted outlines, and no pair adjustments are applied.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

void replay(const Document& doc, Canvas& canvas)
{
    // Pages are numbered from 1, in the order they are stored.
    int number = 0;
    for (const PreparedPage& page : doc.pages) {
        canvas.beginPage(++number, doc.width, doc.height);
        for (const DrawOp& op : page.ops) {
            switch (op.kind) {
            case DrawOp::Kind::Fill:
                canvas.fill(op.box, op.color);
                break;
            case DrawOp::Kind::Line:
                canvas.line(op.line);
                break;
            case DrawOp::Kind::Text:
                // A font is built for each text operation from the document's family and the
                // operation's size and weight.
                canvas.text(op.box, op.text, reportFont(doc.fontFamily, op.fontSize, op.bold), op.align, op.clip);
                break;
            }
        }
    }
    // Called once, even for a document with no pages.
    canvas.finish();
}

void RecordingCanvas::beginPage(int number, double, double)
{
    // Holds the current page number, which every record is stamped with; it stays 0 before the
    // first page.
    m_pages = number;
}

void RecordingCanvas::fill(const QRectF& box, const QColor& color)
{
    m_fills.push_back({m_pages, box, color});
}

void RecordingCanvas::line(const QLineF& line)
{
    m_lines.push_back({m_pages, line});
}

void RecordingCanvas::text(const QRectF& box, const QString& text, const QFont& font, Align align, bool)
{
    // The clip flag is not recorded.
    m_texts.push_back({m_pages, box, text, font.family(), font.pointSizeF(), font.bold(), align});
}

std::vector<RecordingCanvas::Text> RecordingCanvas::textsOn(int page) const
{
    std::vector<Text> out;
    std::copy_if(m_texts.begin(), m_texts.end(), std::back_inserter(out), [&](const Text& t) { return t.page == page; });
    return out;
}

QStringList RecordingCanvas::pageLines(int page) const
{
    // Texts whose tops lie within half a millimetre share a line.
    std::vector<Text> ts = textsOn(page);
    // A stable sort keeps drawing order among texts with equal tops.
    std::stable_sort(ts.begin(), ts.end(), [](const Text& a, const Text& b) { return a.box.top() < b.box.top(); });
    QStringList out;
    size_t i = 0;
    while (i < ts.size()) {
        size_t j = i;
        // Distance is measured from the line's first text, not the previous one. For example, tops
        // 10.0, 10.4 and 10.8 put the first two on one line and start a new line at 10.8, since
        // 0.8 is not under 0.5.
        while (j < ts.size() && ts[j].box.top() - ts[i].box.top() < 0.5)
            ++j;
        std::vector<Text> line(ts.begin() + long(i), ts.begin() + long(j));
        std::stable_sort(line.begin(), line.end(), [](const Text& a, const Text& b) { return a.box.left() < b.box.left(); });
        QStringList parts;
        // Blank texts are dropped, and a line left with nothing is omitted.
        for (const Text& t : line)
            if (!t.text.trimmed().isEmpty())
                parts << t.text.trimmed();
        if (!parts.isEmpty())
            out << parts.join(QLatin1Char(' '));
        i = j;
    }
    return out;
}

} // namespace reports
