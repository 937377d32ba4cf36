#pragma once
#include "platform/query_model.h"

#include <QColor>
#include <QTableView>
#include <vector>

namespace platform {

// One cell of the footer row that closes every group: a fixed text, or the
// sum of the column over the group's lines.
struct GroupFooterCell {
    int column = 0;
    QString text;
    bool sum = false;
};

class GroupingModel;

// A read-only grid over a Query that groups its lines: the lines with the
// same value in the grouping column (which is hidden) are listed under a
// group row naming that value and closed by a footer row in bold with the
// footer's texts and sums. Groups come in the order of their first line;
// the sums add the lines' values (not their shown texts) in kopecks. Whole rows
// are selected; a line row made current moves the query's current record
// there. Enter is left to the window, Tab leaves the grid.
class GroupingGrid : public QTableView {
    Q_OBJECT
public:
    enum class RowKind { Group, Line, Footer };

    explicit GroupingGrid(QWidget* parent = nullptr);

    void setQuery(db::Query* query);
    db::Query* query() const;
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const;
    // Groups by `keyField` of the query (the group's id; group names need not
    // be unique), or by the shown text of `column` when no key field is given;
    // the group row shows `column`, which is hidden.
    void setGrouping(int column, const QList<GroupFooterCell>& footer, const QString& keyField = {});
    void setTitlesBold(bool bold);
    // Text colour of a column's lines and of its title; an invalid colour
    // keeps the usual one.
    void setColumnColors(int column, const QColor& text, const QColor& title);
    QColor columnTextColor(int column) const;
    QColor columnTitleColor(int column) const;

    // Rows as the grid shows them, group and footer rows included.
    int shownRowCount() const;
    RowKind rowKind(int row) const;
    // The query row (0-based) a line row shows; -1 for group and footer rows.
    int sourceRow(int row) const;
    // The grid row of a query row; -1 when there is none.
    int rowOfSource(int sourceRow) const;
    QString cellText(int row, int column) const;
    bool isBold(int row, int column) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void afterReset();
    void syncFromQuery();
    GroupingModel* m_model;
    bool m_syncing = false;
};

} // namespace platform
