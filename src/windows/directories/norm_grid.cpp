#include "windows/directories/norm_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

namespace {

// Editors that take only numbers: whole ones, or with a decimal separator
// (either one) in the price column.
class NumberDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            const bool fractional = index.column() == 1;
            const QRegularExpression re(fractional ? QStringLiteral("-?\\d{0,12}([.,]\\d{0,6})?")
                                                   : QStringLiteral("-?\\d{0,9}"));
            edit->setValidator(new QRegularExpressionValidator(re, edit));
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        return w;
    }
};

} // namespace

NormGrid::NormGrid(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new NumberDelegate(this));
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

void NormGrid::keyPressEvent(QKeyEvent* e)
{
    if (state() != QAbstractItemView::EditingState && model()) {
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
