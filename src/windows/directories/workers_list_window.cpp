/*
 * A directory window over the shared Workers query that either maintains workers from the main
 * menu or serves as a picker for several dialogs. Add, change and delete all go through the one
 * WorkerEditDialog and its command, and then reload the list at a kept row. In pick mode, handOver
 * writes the chosen worker's id and name straight into the opener. Chosen records whether the
 * showing ended with a choice, and the list is accepted only then.
 */
#include "windows/directories/workers_list_window.h"
#include "platform/guarded_application.h"

#include "core/messages.h"
#include "windows/directories/shared_rows.h"
#include "domain/statements/workers_sql.h"
#include "platform/data_grid.h"
#include "platform/modal.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"
#include "windows/directories/hours_input_dialog.h"
#include "windows/entry/painting_operator_dialog.h"
#include "windows/entry/position_dialog.h"
#include "windows/hourly/work_entry_dialog.h"
#include "windows/directories/worker_edit_dialog.h"

#include <QLineEdit>
#include <QPushButton>

WorkersListWindow::WorkersListWindow(QWidget* parent)
    : DirectoryListWindow(parent, &app().sharedQueries->Workers, {QStringLiteral("fio")})
{
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("Список рабочих"));
    resize(672, 480);
    rows().setObjectName(QStringLiteral("Workers"));
    rows().setSql(sql::workers::kWorkers);
    DBGrid1->setColumns({
        {QStringLiteral("fio"), QStringLiteral("ФИО"), 300},
        {QStringLiteral("s_staffpos_hl"), QStringLiteral("Должность"), 300},
    });
    for (QPushButton* b : {Button1, Button2, Button3, Button4})
        b->setMinimumWidth(90);
    layOut({Button1, Button2, Button3, nullptr, Button4}, {6, 6, 6, 6}, Edit1);
}

void WorkersListWindow::OpenBrowse()
{
    setBrowseMode();
    // A showing that ends before the window appears leaves no earlier choice behind.
    Chosen = 0;
    showList();
}

bool WorkersListWindow::OpenPick(PickFor pick)
{
    // The helper pick leaves "Добавить" as the last showing had it.
    setPickMode(pick, pick == PickFor::PositionHelper);
    Chosen = 0;
    showList();
    // Only onChangeOrChooseClicked sets Chosen before accepting, so a window closed any other way
    // returns false.
    return Chosen == 1;
}

void WorkersListWindow::onShown()
{
    // Each showing starts without a choice, whichever path opened it.
    Chosen = 0;
    DirectoryListWindow::onShown();
}

void WorkersListWindow::onAddClicked()
{
    WorkerEditDialog* workerEditDialog = app().workerEditDialog;
    // The dialog is shared, so the fields an earlier change left behind are cleared before it is
    // shown.
    workerEditDialog->Edit1->clear();
    workerEditDialog->setWindowTitle(QStringLiteral("Заведение данных нового работника"));
    workerEditDialog->Tag = EditMode::Add;
    workerEditDialog->StoredDepartment.clear();
    workerEditDialog->ReopenLookups();
    platform::showModal(workerEditDialog);
    // The list is read again and put on its first row, whether or not the dialog saved.
    reloadAt(0);
}

void WorkersListWindow::onChangeOrChooseClicked()
{
    const db::Query& workers = rows();
    if (workers.isEmpty())
        return;
    Chosen = 1;
    // The row number and the fields are read before the list is reloaded, so the list can return
    // to the same row afterwards.
    const int recNo = workers.recNo();
    const int id = workers.field(QStringLiteral("id")).toInt();
    const QString fio = workers.field(QStringLiteral("fio")).toString();
    if (Tag == PickFor::Browse) {
        WorkerEditDialog* workerEditDialog = app().workerEditDialog;
        workerEditDialog->setWindowTitle(QStringLiteral("Изменение данных работника"));
        workerEditDialog->Tag = EditMode::Change;
        // The lookups are reloaded before the name and department are set; onShown later selects
        // StoredDepartment by its text.
        workerEditDialog->ReopenLookups();
        workerEditDialog->Edit1->setText(fio.trimmed());
        workerEditDialog->WorkerId = id;
        workerEditDialog->StoredDepartment = workers.field(QStringLiteral("s_staffpos_hl")).toString();
        platform::showModal(workerEditDialog);
        reloadAt(recNo);
    } else {
        // A hand-over that fails leaves Chosen at 0, so the list stays open for another pick.
        Chosen = handOver(id, fio) ? 1 : 0;
    }
    if (Chosen == 1)
        accept();
}

bool WorkersListWindow::handOver(int id, const QString& fio)
{
    switch (Tag) {
    case PickFor::PositionWorker:
        app().positionDialog->workerBox->setText(fio.trimmed());
        app().positionDialog->WorkerId = id;
        return true;
    case PickFor::WorkEntry:
        app().workEntryDialog->Edit1->setText(fio.trimmed());
        app().workEntryDialog->WorkerId = id;
        return true;
    case PickFor::PaintingOperator:
        app().paintingOperatorDialog->Edit1->setText(fio.trimmed());
        app().paintingOperatorDialog->OperatorId = id;
        return true;
    case PickFor::PositionHelper: {
        HoursInputDialog* hoursInputDialog = app().hoursInputDialog;
        // The hours box is labelled with the worker's name as stored, without trimming.
        hoursInputDialog->Label1->setText(fio);
        hoursInputDialog->Edit1->clear();
        if (platform::showModal(hoursInputDialog) != QDialog::Accepted)
            return false;
        const std::optional<double> hours = hoursInputDialog->Hours();
        // Hours gives no value for input it cannot use; the helper is then not stored and the list
        // stays open.
        if (!hours) {
            msg::error(QStringLiteral("Введите число часов!"));
            return false;
        }
        app().positionDialog->HelperId = id;
        app().positionDialog->HelperHours = *hours;
        return true;
    }
    default:
        // An unknown code: the choice counts, nothing is written.
        return true;
    }
}

void WorkersListWindow::onDeleteClicked()
{
    const db::Query& workers = rows();
    if (workers.isEmpty() || !askDelete(QStringLiteral("Удалить работника?")))
        return;
    const int recNo = workers.recNo();
    // Deleting borrows the edit dialog's command, which replaces any SQL the command held.
    db::Command& cmd = app().workerEditDialog->cmd_person;
    cmd.setSql(sql::workers::kDelete);
    cmd.setParam(QStringLiteral("id"), workers.field(QStringLiteral("id")).toInt());
    // A zero count only shows the message; the list is reloaded at the old row either way.
    shared_rows::gone(cmd.execute());
    reloadAt(recNo);
}
