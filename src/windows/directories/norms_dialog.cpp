#include "windows/directories/norms_dialog.h"

#include "platform/guarded_application.h"
#include "windows/shell/app_context.h"
#include "windows/shell/data_module.h"
#include "windows/directories/norm_grid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

TForm22::TForm22(QWidget* parent) : QDialog(parent), norm(&app().dm->ADO_DB)
{
    setObjectName(QStringLiteral("TForm22"));
    setWindowTitle(QStringLiteral("Норматив"));
    norm.setObjectName(QStringLiteral("norm"));

    DBGrid1 = new NormGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(&norm);
    DBGrid1->setColumnWidth(NormTable::ColNorma, 80);
    DBGrid1->setColumnWidth(NormTable::ColPrice, 80);
    DBGrid1->setColumnWidth(NormTable::ColPrize, 80);

    Button1 = new QPushButton(QStringLiteral("Сохранить"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Удалить"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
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

    // Writing a row while the grid moves may fail on the server; the error is
    // shown as any other and the row stays changed for another try.
    connect(DBGrid1, &NormGrid::columnEntered, this, [this] { platform::guarded([this] { DBGrid1ColEnter(); }); });
    connect(DBGrid1, &NormGrid::columnLeft, this,
            [this](int row) { platform::guarded([this, row] { DBGrid1ColExit(row); }); });
    connect(DBGrid1, &NormGrid::rowLeft, this, [this](int row) { DBGrid1RowExit(row); });
    connect(DBGrid1, &NormGrid::newRowRequested, this,
            [this] { platform::guarded([this] { DBGrid1NewRow(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TForm22::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TForm22::FormShow()
{
    if (!DBGrid1->currentIndex().isValid() && !norm.isEmpty())
        DBGrid1->setCurrentIndex(norm.index(0, 0));
    DBGrid1->setFocus();
}

int TForm22::currentRow() const
{
    const QModelIndex idx = DBGrid1->currentIndex();
    if (idx.isValid())
        return idx.row();
    return norm.isEmpty() ? -1 : 0; // the table is on its first row
}

void TForm22::setCurrentRow(int row)
{
    if (row < 0 || row >= norm.recordCount())
        return;
    const int col = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().column() : 0;
    DBGrid1->setCurrentIndex(norm.index(row, col));
}

void TForm22::DBGrid1ColEnter()
{
    if (norm.isOpen() && norm.isEmpty())
        setCurrentRow(norm.append());
}

void TForm22::DBGrid1ColExit(int row)
{
    if (norm.isModified(row))
        norm.post(row);
}

void TForm22::DBGrid1RowExit(int row)
{
    if (norm.isNewRow(row) && !norm.isModified(row))
        norm.cancel(row);
}

void TForm22::DBGrid1NewRow()
{
    DBGrid1->commitOpenEditor();
    const int row = currentRow();
    if (norm.isNewRow(row) && !norm.isModified(row))
        return; // already on an empty new row
    if (row >= 0)
        DBGrid1ColExit(row);
    setCurrentRow(norm.append());
}

void TForm22::refreshAt(int id)
{
    const int col = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().column() : 0;
    norm.refresh();
    const int row = norm.rowOfId(id);
    if (!norm.isEmpty())
        DBGrid1->setCurrentIndex(norm.index(row >= 0 ? row : 0, col));
}

void TForm22::Button2Click()
{
    DBGrid1->commitOpenEditor();
    const int row = currentRow();
    int keep = 0;
    if (norm.isNewRow(row)) {
        norm.cancel(row); // nothing of it is stored yet
    } else if (row >= 0 && norm.storedCount() > 1) {
        // An operation keeps at least one norm.
        norm.deleteRow(row);
    } else {
        keep = norm.idAt(row);
    }
    if (keep == 0)
        keep = norm.idAt(qMin(row, norm.recordCount() - 1));
    refreshAt(keep);
}

void TForm22::Button1Click()
{
    DBGrid1->commitOpenEditor();
    for (int r = norm.recordCount() - 1; r >= 0; --r) {
        if (norm.isModified(r))
            norm.post(r);
        else if (norm.isNewRow(r))
            norm.cancel(r);
    }
    db::Query& oper = app().dm->Oper;
    const int recNo = oper.recNo();
    oper.close();
    oper.open();
    oper.setRecNo(recNo);
    QDialog::accept();
}

void TForm22::reject()
{
    Button1Click();
}
