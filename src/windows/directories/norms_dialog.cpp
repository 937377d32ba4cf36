/*
 * Edits the norms of one operation through the NormTable model, shown in a NormGrid. The grid's
 * signals drive the rows: entering a column of an empty grid starts a row, leaving an untouched
 * new row drops it, and a new-row request appends one. Saving, Escape and closing the window all
 * go through save(), which first commits any open editor, then writes through the model and
 * re-reads the shared Oper query. When nothing was written, the user chooses to keep editing or to
 * drop the changes and close.
 */
#include "windows/directories/norms_dialog.h"

#include "core/messages.h"
#include "platform/guarded_application.h"
#include "platform/number_input.h"
#include "windows/directories/shared_rows.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"
#include "windows/directories/norm_grid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

NormsDialog::NormsDialog(QWidget* parent) : QDialog(parent), norm(&app().sharedQueries->ADO_DB)
{
    setObjectName(QStringLiteral("TForm22"));
    setWindowTitle(QStringLiteral("Норматив"));
    norm.setObjectName(QStringLiteral("norm"));

    DBGrid1 = new NormGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(&norm);
    // One delegate serves all three columns, each with the same rule the model applies in
    // setValue().
    auto* numbers = new platform::NumberDelegate(DBGrid1);
    for (int c = 0; c < NormTable::ColumnCount; ++c)
        numbers->setRule(c, NormTable::ruleOf(c), true);
    DBGrid1->setItemDelegate(numbers);
    DBGrid1->setColumnWidth(NormTable::ColNorma, 80);
    DBGrid1->setColumnWidth(NormTable::ColPrice, 80);
    DBGrid1->setColumnWidth(NormTable::ColPrize, 80);

    Button1 = new QPushButton(QStringLiteral("&Сохранить"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("&Удалить"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // With auto-default off, focusing Delete never makes it the default button. Enter, which the
    // grid ignores outside editing, then always reaches Save.
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    Button1->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button2);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    resize(300, 240);

    // Cells and rows are kept here until "Сохранить" writes them together.
    platform::connectGuarded(DBGrid1, &NormGrid::columnEntered, this, [this] { platform::guarded([this] { onCellEntered(); }); });
    platform::connectGuarded(DBGrid1, &NormGrid::rowLeft, this, [this](int row) { onRowLeft(row); });
    platform::connectGuarded(DBGrid1, &NormGrid::newRowRequested, this,
            [this] { platform::guarded([this] { onNewRow(); }); });
    platform::connectGuarded(Button1, &QPushButton::clicked, this, [this] { onSaveClicked(); });
    platform::connectGuarded(Button2, &QPushButton::clicked, this, [this] { onDeleteClicked(); });
}

void NormsDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    onShown();
}

void NormsDialog::onShown()
{
    // With no current cell the first row is made current, so keys act on a row at once.
    if (!DBGrid1->currentIndex().isValid() && !norm.isEmpty())
        DBGrid1->setCurrentIndex(norm.index(0, 0));
    DBGrid1->setFocus();
}

int NormsDialog::currentRow() const
{
    const QModelIndex idx = DBGrid1->currentIndex();
    if (idx.isValid())
        return idx.row();
    return norm.isEmpty() ? -1 : 0; // the table is on its first row
}

void NormsDialog::setCurrentRow(int row)
{
    if (row < 0 || row >= norm.recordCount())
        return;
    const int col = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().column() : 0;
    DBGrid1->setCurrentIndex(norm.index(row, col));
}

void NormsDialog::onCellEntered()
{
    // A closed model stays empty, so no row is appended to it.
    if (norm.isOpen() && norm.isEmpty())
        setCurrentRow(norm.append());
}

void NormsDialog::onRowLeft(int row)
{
    if (norm.isNewRow(row) && !norm.isModified(row))
        norm.cancel(row);
}

void NormsDialog::onNewRow()
{
    // The editor is committed first, so a value just typed into a new row marks it modified.
    // Without this, that row would look empty and the request would be swallowed by the check
    // below.
    DBGrid1->commitOpenEditor();
    const int row = currentRow();
    if (norm.isNewRow(row) && !norm.isModified(row))
        return; // already on an empty new row
    const int added = norm.append();
    DBGrid1->setCurrentIndex(norm.index(added, 0));
}

void NormsDialog::onDeleteClicked()
{
    DBGrid1->commitOpenEditor();
    const int row = currentRow();
    if (norm.isNewRow(row)) {
        norm.cancel(row); // nothing of it is stored yet
    } else if (row >= 0 && norm.storedCount() > 1) {
        // An operation keeps at least one norm; the row goes with the next save.
        norm.deleteRow(row);
    }
    // For example, deleting row 2 of three leaves two rows, and the cursor goes to row 1. On an
    // empty grid, row -1 leaves the cursor alone.
    setCurrentRow(qMin(row, norm.recordCount() - 1));
}

bool NormsDialog::save()
{
    DBGrid1->commitOpenEditor();
    NormTable::SaveResult result = NormTable::SaveResult::Saved;
    // When guarded() returns false, result stays at its initial value and neither message below is
    // shown. The question follows directly.
    const bool ran = platform::guarded([&] { result = norm.save(); });
    if (ran && result == NormTable::SaveResult::Saved) {
        db::Query& oper = app().sharedQueries->Oper;
        // Oper is re-read so the changed norms show elsewhere, and it is put back on the record it
        // was on.
        const int recNo = oper.recNo();
        oper.close();
        oper.open();
        oper.setRecNo(recNo);
        return true;
    }
    if (ran && result == NormTable::SaveResult::Incomplete)
        msg::error(QStringLiteral("Все поля должны быть заполнены!"));
    else if (ran && result == NormTable::SaveResult::RowGone)
        msg::error(shared_rows::goneText());
    // Nothing was written; the user keeps his changes or drops them all.
    if (msg::ask(QStringLiteral("Нормативы не записаны. Продолжить правку?\n"
                                "«Да» — вернуться к таблице, «Нет» — отменить изменения и закрыть окно."),
                 windowTitle()))
        return false;
    // The base reject is called, not the override, so closing here does not try to save the
    // dropped changes again.
    norm.refresh();
    QDialog::reject();
    return false;
}

void NormsDialog::onSaveClicked()
{
    if (save())
        QDialog::accept();
}

void NormsDialog::reject()
{
    // Escape and the window's close button save, as "Сохранить" does; with
    // nothing changed the window just closes.
    DBGrid1->commitOpenEditor();
    // The open editor was committed above, so an edit in progress counts as a change here.
    if (!norm.hasChanges()) {
        QDialog::reject();
        return;
    }
    onSaveClicked();
}
