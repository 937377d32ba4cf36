/*
 * A horizontal header that keeps a title colour for some sections in a hash keyed by logical
 * index. It applies each colour as Qt builds that section's style option. Sections without an
 * entry use the palette's ButtonText. Its sections cannot be moved, highlighted or clicked.
 */
#include "platform/section_color_header.h"

#include <QStyleOptionHeader>

namespace platform {

SectionColorHeader::SectionColorHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsMovable(false);
    setHighlightSections(false);
    setSectionsClickable(false);
}

void SectionColorHeader::setSectionTextColor(int logicalIndex, const QColor& color)
{
    if (color.isValid())
        m_colors.insert(logicalIndex, color);
    else
        m_colors.remove(logicalIndex);
    // A colour change leaves the geometry as it is, so only a repaint is asked for.
    viewport()->update();
}

QColor SectionColorHeader::sectionTextColor(int logicalIndex) const
{
    return m_colors.value(logicalIndex, palette().color(QPalette::ButtonText));
}

void SectionColorHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    const auto it = m_colors.constFind(logicalIndex);
    if (it != m_colors.constEnd())
        option->palette.setColor(QPalette::ButtonText, *it);
}

} // namespace platform
