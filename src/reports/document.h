#pragma once
#include "reports/layout.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QRectF>
#include <vector>

namespace reports {

// One drawing step of a prepared page, in millimetres from the paper's top
// left corner.
// The air between a box's sides and its text, in millimetres.
inline constexpr double kTextPadding = 0.3;

struct DrawOp {
    enum class Kind { Fill, Line, Text };
    Kind kind = Kind::Text;
    // Fill: the area. Text: the item's box, narrowed where the text had to
    // keep out of a neighbouring box; the text stands inside it less
    // kTextPadding on either side.
    QRectF box;
    QLineF line;   // Line
    QColor color;  // Fill
    QString text;  // Text
    double fontSize = 10; // a text too wide for its box is printed smaller
    bool bold = false;
    Align align = Align::Left;
    bool clip = true; // text cut at its box
    QString item;  // the item's name, when it has one
};

struct PreparedPage {
    std::vector<DrawOp> ops;
};

// A prepared report: every page with what is drawn on it. It can be drawn
// any number of times onto any canvas.
struct Document {
    QString name;
    bool landscape = false;
    double width = 210;
    double height = 297;
    QString fontFamily = QStringLiteral("Arial");
    Layout::Zoom previewZoom = Layout::Zoom::PageWidth;
    std::vector<PreparedPage> pages;

    int pageCount() const { return int(pages.size()); }
};

// The font a report names, drawn with its metric twin where the named one is
// missing (Arial is drawn with Liberation Sans; widths stay the same).
QFont reportFont(const QString& family, double pointSize, bool bold);

// Where prepared pages are drawn.
class Canvas {
public:
    virtual ~Canvas() = default;
    // Pages are numbered from 1; width and height in millimetres.
    virtual void beginPage(int number, double width, double height) = 0;
    virtual void fill(const QRectF& box, const QColor& color) = 0;
    virtual void line(const QLineF& line) = 0;
    virtual void text(const QRectF& box, const QString& text, const QFont& font, Align align, bool clip) = 0;
    virtual void finish() {}
};

// Draws every page of the document onto the canvas.
void replay(const Document& doc, Canvas& canvas);

// A canvas that remembers what was drawn (tests read the pages from it).
class RecordingCanvas : public Canvas {
public:
    struct Text {
        int page = 0;
        QRectF box;
        QString text;
        QString family;
        double pointSize = 0;
        bool bold = false;
        Align align = Align::Left;
    };
    struct Fill {
        int page = 0;
        QRectF box;
        QColor color;
    };
    struct Line {
        int page = 0;
        QLineF line;
    };

    void beginPage(int number, double width, double height) override;
    void fill(const QRectF& box, const QColor& color) override;
    void line(const QLineF& line) override;
    void text(const QRectF& box, const QString& text, const QFont& font, Align align, bool clip) override;

    int pages() const { return m_pages; }
    const std::vector<Text>& texts() const { return m_texts; }
    const std::vector<Fill>& fills() const { return m_fills; }
    const std::vector<Line>& lines() const { return m_lines; }
    // Texts of one page, in drawing order.
    std::vector<Text> textsOn(int page) const;
    // The texts of a page joined line by line (same top, left to right), for
    // reading a page as a person would.
    QStringList pageLines(int page) const;

private:
    int m_pages = 0;
    std::vector<Text> m_texts;
    std::vector<Fill> m_fills;
    std::vector<Line> m_lines;
};

} // namespace reports
