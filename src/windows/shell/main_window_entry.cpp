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
#include "windows/shell/data_module.h"

void TForm1::Button1Click()
{
    TForm11* f = app().form11;
    f->PrepareNew(ShownDate());
    platform::showModal(f);
}

void TForm1::OpenPositionForChange()
{
    db::Query& q = CurrentQuery();
    const int place = q.recNo();
    if (q.isEmpty())
        return;
    TForm11* f = app().form11;
    if (!f->PrepareChange(q))
        return;
    platform::showModal(f);
    SetCurrentRecNo(place);
}

void TForm1::Button2Click()
{
    platform::guarded([this] { OpenPositionForChange(); });
}

void TForm1::N_KopiyaClick()
{
    TForm11* f = app().form11;
    f->Tag = 3;
    platform::guarded([this] { OpenPositionForChange(); });
    f->Tag = 0;
}

void TForm1::Button3Click()
{
    platform::guarded([this] {
        db::Query& q = CurrentQuery();
        if (q.field(QStringLiteral("id")).toString().isEmpty())
            return;
        const int id = q.field(QStringLiteral("id")).toInt();
        if (!msg::ask(QStringLiteral("Удалить позицию из списка?"), QStringLiteral("Удаление"))) {
            q.requery();
            return;
        }
        const entry::Outcome outcome = entry::deletePosition(app().dm->ADO_DB, id);
        q.requery();
        if (outcome == entry::Outcome::Gone)
            msg::error(entry::kGoneMessage);
        else if (outcome == entry::Outcome::DayHoursTooLarge)
            msg::error(entry::kDayHoursTooLargeMessage);
    });
}

void TForm1::DBGrid2DblClick()
{
    platform::guarded([this] {
        if (roles::roleOf(LoginCode) == roles::Role::Foreman)
            return;
        db::Query& q = CurrentQuery();
        if (q.isEmpty())
            return;
        updtOK.setConnection(&app().dm->ADO_DB);
        updtOK.setSql(sql::entry::kUpdtOK);
        updtOK.setParam(QStringLiteral("ok"), entry::toggledMark(q.field(QStringLiteral("ok")).toString()));
        updtOK.setParam(QStringLiteral("id"), q.field(QStringLiteral("id")).toInt());
        const bool found = updtOK.execute() > 0;
        RequeryCurrentKeepingPlace();
        if (!found)
            msg::error(entry::kGoneMessage);
    });
}
