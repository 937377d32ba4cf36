// The main window's actions on the positions of the shown day and shift:
// adding, changing and copying through the position dialog, deleting, and
// accepting by a double click.
#include "windows/shell/main_window.h"

#include "core/messages.h"
#include "domain/entry/position_entry.h"
#include "domain/statements/entry_sql.h"
#include "platform/guarded_application.h"
#include "platform/modal.h"
#include "windows/entry/position_dialog.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"

void MainWindow::onAddClicked()
{
    PositionDialog* f = app().positionDialog;
    f->PrepareNew(ShownDate());
    platform::showModal(f);
}

void MainWindow::OpenPositionForChange()
{
    db::Query& q = CurrentQuery();
    const int place = q.recNo();
    if (q.isEmpty())
        return;
    PositionDialog* f = app().positionDialog;
    if (!f->PrepareChange(q))
        return;
    platform::showModal(f);
    // A saved position stays the current row even when its new values moved
    // it in the list; a dialog left unsaved puts the user back where he was.
    if (f->PositionId == 0
        || !q.locate(QStringLiteral("id"), QString::number(f->PositionId), db::FilterTerm::Match::Equals))
        SetCurrentRecNo(place);
}

void MainWindow::onChangeClicked()
{
    platform::guarded([this] { OpenPositionForChange(); });
}

void MainWindow::onCopyTriggered()
{
    PositionDialog* f = app().positionDialog;
    f->Tag = PositionDialog::Mode::Copy;
    platform::guarded([this] { OpenPositionForChange(); });
    f->Tag = PositionDialog::Mode::None;
}

void MainWindow::onDeleteClicked()
{
    platform::guarded([this] {
        db::Query& q = CurrentQuery();
        if (q.field(QStringLiteral("id")).toString().isEmpty())
            return;
        const int id = q.field(QStringLiteral("id")).toInt();
        if (!msg::askDelete(QStringLiteral("Удалить позицию из списка?"), QStringLiteral("Удаление"))) {
            q.requery();
            return;
        }
        const entry::Outcome outcome = entry::deletePosition(app().sharedQueries->ADO_DB, id);
        q.requery();
        if (outcome == entry::Outcome::Gone)
            msg::error(entry::kGoneMessage);
        else if (outcome == entry::Outcome::DayHoursTooLarge)
            msg::error(entry::kDayHoursTooLargeMessage);
    });
}

void MainWindow::onRowActivated()
{
    platform::guarded([this] {
        if (roles::roleOf(LoginCode) == roles::Role::Foreman)
            return;
        db::Query& q = CurrentQuery();
        if (q.isEmpty())
            return;
        updtOK.setConnection(&app().sharedQueries->ADO_DB);
        updtOK.setSql(sql::entry::kUpdtOK);
        updtOK.setParam(QStringLiteral("ok"), entry::toggledMark(q.field(QStringLiteral("ok")).toString()));
        updtOK.setParam(QStringLiteral("id"), q.field(QStringLiteral("id")).toInt());
        const bool found = updtOK.execute() > 0;
        RequeryCurrentKeepingPlace();
        if (!found)
            msg::error(entry::kGoneMessage);
    });
}
