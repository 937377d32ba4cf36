#pragma once
#include <QColor>
#include <QHash>
#include <QHeaderView>

namespace platform {

// A grid's column header whose titles may each have their own text colour
// (the day columns of the monthly timesheets: weekends red, days beyond the
// month silver). Install it before the grid's columns are set.
class SectionColorHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit SectionColorHeader(QWidget* parent = nullptr);
    // An invalid colour gives the section the header's own text colour again.
    void setSectionTextColor(int logicalIndex, const QColor& color);
    QColor sectionTextColor(int logicalIndex) const;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

private:
    QHash<int, QColor> m_colors;
};

} // namespace platform
