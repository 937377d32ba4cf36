#pragma once
#include <QTableView>

// The editable grid of the norms dialog. It tells its window when the user
// enters or leaves a column or a row, and when he asks for a new row (Down
// on the last row, Tab on the last cell, or Insert); what happens then is
// the window's business. Tab never wraps round to the first row.
class NormGrid : public QTableView {
    Q_OBJECT
public:
    explicit NormGrid(QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* model) override;
    // Hands a cell being edited to the model and closes its editor.
    void commitOpenEditor();

signals:
    void columnEntered();
    void columnLeft(int row);
    void rowLeft(int row);
    void newRowRequested();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    bool onLastCell() const;
    // Rows going away move the current cell; that is no move of the user's.
    bool m_rowsRemoving = false;
};
