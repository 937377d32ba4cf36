/*
 * Implements the item shorthands, which differ only in the Kind they set; that kind decides
 * whether text is a label, a field name or an expression source.
 */
#include "reports/layout.h"

namespace reports {

namespace {
// Sets only the members it is given; top, height, name, mask, background and the flags keep Item's
// defaults.
Item make(Item::Kind kind, const QString& text, double left, double width, double fontSize, bool bold, Align align)
{
    Item i;
    i.kind = kind;
    i.text = text;
    i.left = left;
    i.width = width;
    i.fontSize = fontSize;
    i.bold = bold;
    i.align = align;
    return i;
}
} // namespace

Item label(const QString& text, double left, double width, double fontSize, bool bold, Align align)
{
    return make(Item::Kind::Label, text, left, width, fontSize, bold, align);
}

Item field(const QString& name, double left, double width, double fontSize, bool bold, Align align)
{
    return make(Item::Kind::Field, name, left, width, fontSize, bold, align);
}

Item expr(const QString& expression, double left, double width, double fontSize, bool bold, Align align)
{
    return make(Item::Kind::Expression, expression, left, width, fontSize, bold, align);
}

} // namespace reports
