#pragma once
#include "platform/query_model.h"

#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

namespace platform {

// A read-only grid over a Query: whole-row selection, the current row kept in
// step with the query's current record, titles centred and bold, columns as
// given. A cell painter may take over the drawing of chosen cells.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    // Returns true when it drew the cell itself.
    using CellPainter = std::function<bool(QPainter*, const QStyleOptionViewItem&,
                                           const GridColumn&, int row)>;

    explicit DataGrid(QWidget* parent = nullptr);
    void setQuery(db::Query* query);
    db::Query* query() const { return m_model->query(); }
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return m_model->columns(); }
    QueryModel* queryModel() const { return m_model; }
    void setCellPainter(CellPainter painter) { m_painter = std::move(painter); }
    const CellPainter& cellPainter() const { return m_painter; }
    // Column index of a field, -1 when not shown.
    int columnOf(const QString& field) const;
    // The text a cell shows.
    QString cellText(int row, const QString& field) const;
    // An inert grid still shows, scrolls and moves its current row, but a
    // double click or Enter on a row does nothing.
    void setInert(bool inert) { m_inert = inert; }
    bool isInert() const { return m_inert; }

signals:
    // A double click or Enter on a row (after the current record moved there).
    void rowActivated();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void syncFromQuery();
    QueryModel* m_model;
    CellPainter m_painter;
    bool m_syncing = false;
    bool m_inert = false;
};

} // namespace platform
