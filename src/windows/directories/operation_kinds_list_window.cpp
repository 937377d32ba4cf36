/*
 * Lists operation kinds from the shared Vid_oper query, searched by the start of the kind name. In
 * browse mode the buttons open the shared OperationKindEditDialog to add or change a kind, or
 * delete the current one and reload the list. In pick mode the change button instead writes the
 * chosen kind's name and id into the shared OperationPriceDialog and closes the list with accept.
 */
#include "windows/directories/operation_kinds_list_window.h"
#include "platform/guarded_application.h"

#include "domain/statements/kinds_sql.h"
#include "platform/data_grid.h"
#include "platform/modal.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"
#include "windows/directories/operation_kind_edit_dialog.h"
#include "windows/directories/shared_rows.h"
#include "windows/directories/operation_price_dialog.h"

#include <QLineEdit>

OperationKindsListWindow::OperationKindsListWindow(QWidget* parent)
    : DirectoryListWindow(parent, &app().sharedQueries->Vid_oper, {QStringLiteral("vid"), db::FilterTerm::Match::StartsWith, 50})
{
    setObjectName(QStringLiteral("TForm8"));
    setWindowTitle(QStringLiteral("Виды операций (8)"));
    rows().setSql(sql::kinds::kVid_oper);
    rows().setObjectName(QStringLiteral("Vid_oper"));
    DBGrid1->setColumns({{QStringLiteral("vid"), QStringLiteral("Операции"), 300}});
    // The search box is there only while picking.
    Edit1->setFixedWidth(140);
    Edit1->hide();
    layOut({Edit1, Button1, Button2, Button3, nullptr, Button4}, {4, 4, 4, 6});
    resize(440, 420);
}

void OperationKindsListWindow::OpenBrowse()
{
    setBrowseMode();
    showList();
}

int OperationKindsListWindow::OpenPick()
{
    return showPick(PickFor::OperationPrice, true);
}

void OperationKindsListWindow::onAddClicked()
{
    OperationKindEditDialog* operationKindEditDialog = app().operationKindEditDialog;
    operationKindEditDialog->Edit1->clear();
    operationKindEditDialog->setWindowTitle(QStringLiteral("Заведение нового вида операций"));
    // Edit1 is cleared just before this, so a name typed for an earlier kind does not carry over
    // into the new one.
    operationKindEditDialog->Tag = EditMode::Add;
    platform::showModal(operationKindEditDialog);
}

void OperationKindsListWindow::onChangeOrChooseClicked()
{
    // A zero id means there is no ordinary current row to act on, so nothing happens.
    const qlonglong id = currentOrdinaryId();
    if (id == 0)
        return;
    const QString vid = rows().field(QStringLiteral("vid")).toString().trimmed();
    if (Tag != PickFor::Browse) {
        // The id goes through db::checkedInt before either field of the price dialog is written,
        // so a refused id hands nothing over.
        const int kindId = db::checkedInt(id);
        OperationPriceDialog* operationPriceDialog = app().operationPriceDialog;
        operationPriceDialog->Edit2->setText(vid);
        operationPriceDialog->KindId = kindId;
        accept();
        return;
    }
    OperationKindEditDialog* operationKindEditDialog = app().operationKindEditDialog;
    operationKindEditDialog->setWindowTitle(QStringLiteral("Изменение данных вида операции"));
    operationKindEditDialog->Tag = EditMode::Change;
    operationKindEditDialog->KindId = id;
    operationKindEditDialog->Edit1->setText(vid);
    platform::showModal(operationKindEditDialog);
}

void OperationKindsListWindow::onDeleteClicked()
{
    const qlonglong id = currentOrdinaryId();
    if (id == 0 || !askDelete(QStringLiteral("Удалить вид операции?")))
        return;
    // The delete runs on the shared connection and its affected-row count goes to
    // shared_rows::gone; either way the list is then reloaded at its first row.
    shared_rows::gone(app().sharedQueries->ADO_DB.exec(sql::kinds::kDelete, {{QStringLiteral("id"), id}}).affectedRows());
    reloadAt(0);
}
