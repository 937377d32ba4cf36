/*
 * A read-only table view over a QueryModel that keeps the view's current row and the query's
 * current record in step both ways. m_syncing guards the updates so that a change on one side does
 * not echo back. A delegate lets the cell painter draw chosen cells, a double click moves the
 * record and emits rowActivated, and Enter is passed up to the window.
 */
#include "platform/data_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

namespace platform {
namespace {
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The painter only sees cells of listed columns; when it declines, or none is set, the
        // default painting runs.
        if (m_grid->cellPainter() && index.column() < m_grid->columns().size()) {
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
            if (m_grid->cellPainter()(p, opt, m_grid->columns()[index.column()], index.row()))
                return;
        }
        QStyledItemDelegate::paint(p, option, index);
    }

private:
    DataGrid* m_grid;
};
} // namespace

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), m_model(new QueryModel(this))
{
    setModel(m_model);
    setItemDelegate(new GridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(12);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    setAlternatingRowColors(false);
    setWordWrap(false);
    // Tab goes on to the next control; inside a read-only grid it would only
    // move the current row, and with it the row the buttons act on.
    setTabKeyNavigation(false);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& idx) {
        if (m_inert)
            return;
        if (query() && idx.isValid())
            query()->setRecNo(idx.row() + 1);
        emit rowActivated();
    });
    // After a model reset, whether it brings new rows or new columns, the query's current record
    // is selected again.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { syncFromQuery(); });
    // the model never changes, so neither does the selection model
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& cur) {
        // m_syncing is set while syncFromQuery moves the selection, so that move does not write
        // the record back to the query.
        if (!m_syncing && query() && cur.isValid() && query()->recNo() != cur.row() + 1)
            query()->setRecNo(cur.row() + 1);
    });
}

void DataGrid::setQuery(db::Query* q)
{
    if (query())
        disconnect(query(), nullptr, this, nullptr);
    m_model->setQuery(q);
    if (q) {
        connect(q, &db::Query::currentChanged, this, [this](int) { syncFromQuery(); });
        // When the query is destroyed, the model lets go of it, so the grid keeps no pointer to a
        // deleted query.
        connect(q, &QObject::destroyed, this, [this] { m_model->setQuery(nullptr); });
    }
    syncFromQuery();
}

void DataGrid::setColumns(const QList<GridColumn>& columns)
{
    m_model->setColumns(columns);
    for (int i = 0; i < columns.size(); ++i) {
        setColumnWidth(i, columns[i].width);
        setColumnHidden(i, !columns[i].visible);
    }
    syncFromQuery();
}

int DataGrid::columnOf(const QString& field) const
{
    const auto& cols = columns();
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString DataGrid::cellText(int row, const QString& field) const
{
    const int col = columnOf(field);
    if (col < 0)
        return {};
    return m_model->data(m_model->index(row, col), Qt::DisplayRole).toString();
}

void DataGrid::syncFromQuery()
{
    if (!query() || !selectionModel())
        return;
    m_syncing = true;
    const int row = query()->recNo() - 1;
    if (row >= 0 && row < m_model->rowCount()) {
        int col = currentIndex().isValid() ? currentIndex().column() : 0;
        // The current column is kept, moving right past hidden columns but never beyond the last
        // one, so the current index lands on a shown cell wherever one exists.
        while (col < m_model->columnCount() - 1 && isColumnHidden(col))
            ++col;
        const QModelIndex idx = m_model->index(row, col);
        selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(idx);
    } else {
        // A record number of 0, or one beyond the rows, leaves no row selected.
        selectionModel()->clearSelection();
    }
    m_syncing = false;
}

void DataGrid::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->ignore(); // let the window's default button see it
        return;
    }
    QTableView::keyPressEvent(e);
}

} // namespace platform
