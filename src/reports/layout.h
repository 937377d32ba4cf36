#pragma once
#include <QColor>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace reports {

enum class Align { Left, Center, Right };

// One printed thing of a band: a fixed label, a field of the current row or
// an expression. Measures are millimetres from the band's top left corner.
struct Item {
    enum class Kind { Label, Field, Expression };
    Kind kind = Kind::Label;
    // The label text, the field name or the expression.
    QString text;
    // Labels that a window replaces before printing are found by name
    // ("QRLabel1"); empty for the others.
    QString name;
    double left = 0;
    double top = 0;
    double width = 0;
    // 0: one line of the item's font.
    double height = 0;
    // 0: the layout's base font size.
    double fontSize = 0;
    bool bold = false;
    Align align = Align::Center;
    // Invalid: no background.
    QColor background;
    bool frameLeft = false;
    bool frameRight = false;
    // "#0", "#0.00", "#0.000"; empty: the default number format.
    QString mask;
    // The box widens to the whole text instead of cutting it.
    bool growsWithText = false;
    // Sums of this item start again after it prints (they cover one group).
    bool resetAfterPrint = false;
};

// A horizontal strip of the page printed as a whole.
struct Band {
    double height = 0;
    QColor color; // invalid: no fill
    bool frame = false; // all four sides
    bool lineAbove = false;
    bool lineBelow = false;
    // Horizontal rules across the band, millimetres from its top.
    std::vector<double> rules;
    std::vector<Item> items;
};

// A grouping level: the header prints when the group expression changes, the
// footer after the group's last row.
struct Group {
    QString expression;
    std::optional<Band> header;
    std::optional<Band> footer;
    // The group moves to a new page whole unless it ends on the current one
    // (when it fits a page at all). Any header, kept or not, stands on a page
    // only together with its group's first detail line.
    bool keepWithFooter = false;
    // A group that goes on over a page break prints its header again at the
    // top of the new page, the first value of the header followed by this.
    QString continued = QStringLiteral(" (продолжение)");
};

// A report as data: page, bands in print order, and how the preview opens.
struct Layout {
    QString name;
    bool landscape = false;
    double margin = 10; // all four sides
    QString fontFamily = QStringLiteral("Arial");
    double baseFontSize = 10;
    enum class Zoom { PageWidth, WholePage };
    Zoom previewZoom = Zoom::PageWidth;

    std::optional<Band> reportHeader;  // once, at the start
    std::optional<Band> titleSpacer;   // right under the report header
    std::optional<Band> columnHeader;  // at the top of every page
    std::vector<Group> groups;         // outermost first
    std::optional<Band> detail;        // once per row
    std::optional<Band> reportFooter;  // once, at the end
    std::optional<Band> pageFooter;    // at the bottom of every page

    // A4 in millimetres, turned for landscape.
    double pageWidth() const { return landscape ? 297.0 : 210.0; }
    double pageHeight() const { return landscape ? 210.0 : 297.0; }
};

// Shorthands the layouts are written with.
// Labels stand left in their boxes unless told; values are centred.
Item label(const QString& text, double left, double width, double fontSize, bool bold, Align align = Align::Left);
Item field(const QString& name, double left, double width, double fontSize, bool bold = false, Align align = Align::Center);
Item expr(const QString& expression, double left, double width, double fontSize, bool bold = false,
          Align align = Align::Center);

// Builder-style modifiers for the shorthands: each gives the item back with
// one member set.
template <typename T, typename V>
Item with(Item i, T Item::*member, V value)
{
    i.*member = std::move(value);
    return i;
}
inline Item at(Item i, double top) { return with(std::move(i), &Item::top, top); }
inline Item masked(Item i, const QString& mask) { return with(std::move(i), &Item::mask, mask); }
inline Item reset(Item i) { return with(std::move(i), &Item::resetAfterPrint, true); }
inline Item filled(Item i, const QColor& c) { return with(std::move(i), &Item::background, c); }
inline Item grows(Item i) { return with(std::move(i), &Item::growsWithText, true); }
inline Item named(Item i, const QString& name) { return with(std::move(i), &Item::name, name); }

} // namespace reports
