#include "windows/directories/norm_grid.h"

#include <QHeaderView>
#include <QKeyEvent>


NormGrid::NormGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(12);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
}

void NormGrid::setModel(QAbstractItemModel* model)
{
    if (this->model())
        disconnect(this->model(), nullptr, this, nullptr);
    // Connected before the view's selection model is, so that the flag is
    // up when that model moves the current cell away from removed rows.
    if (model) {
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { m_rowsRemoving = true; });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { m_rowsRemoving = false; });
    }
    QTableView::setModel(model);
}

void NormGrid::commitOpenEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void NormGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!previous.isValid() || m_rowsRemoving)
        return;
    if (current.row() != previous.row()) {
        emit columnLeft(previous.row());
        emit rowLeft(previous.row());
    } else if (current.column() != previous.column()) {
        emit columnLeft(previous.row());
        emit columnEntered();
    }
}

void NormGrid::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    emit columnEntered();
}

bool NormGrid::onLastCell() const
{
    const QModelIndex cur = currentIndex();
    return model() && cur.isValid() && cur.row() == model()->rowCount() - 1
           && cur.column() == model()->columnCount() - 1;
}

QModelIndex NormGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Tab past the last cell (or Shift+Tab before the first) would wrap
    // round into another row, where typing overwrites that row's value:
    // the cursor stays where it is instead.
    const QModelIndex cur = currentIndex();
    if (action == MoveNext && onLastCell())
        return cur;
    if (action == MovePrevious && cur.isValid() && cur.row() == 0 && cur.column() == 0)
        return cur;
    return QTableView::moveCursor(action, modifiers);
}

void NormGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab in the editor of the last cell: the value is handed over, then a
    // new row as Tab on that cell without an editor gives.
    if (hint == QAbstractItemDelegate::EditNextItem && onLastCell()) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        emit newRowRequested();
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void NormGrid::keyPressEvent(QKeyEvent* e)
{
    if (state() != QAbstractItemView::EditingState && model()) {
        // Tab on the last cell starts a new row, as Down on the last row does.
        if (e->key() == Qt::Key_Tab && e->modifiers() == Qt::NoModifier && onLastCell()) {
            emit newRowRequested();
            return;
        }
        const bool lastRow = !currentIndex().isValid() || currentIndex().row() == model()->rowCount() - 1;
        if ((e->key() == Qt::Key_Down && lastRow) || e->key() == Qt::Key_Insert) {
            emit newRowRequested();
            return;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
            e->ignore(); // for the window's default and cancel button
            return;
        }
    }
    QTableView::keyPressEvent(e);
}
