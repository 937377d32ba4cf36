// The helper section of the position dialog: the list of the saved position's
// helpers and its clean-up. Adding, removing and saving helpers are in
// position_helpers.cpp.
#include "windows/entry/position_dialog.h"

#include "domain/statements/entry_sql.h"
#include "windows/shell/app_context.h"
#include "windows/shell/data_module.h"

void TForm11::OpenHelperList()
{
    person.close();
    person.setParam(QStringLiteral("s_id"), PositionId);
    person.open();
}

void TForm11::CloseHelperList()
{
    person.close();
}

bool TForm11::HelpersPending() const
{
    return person.isOpen() && person.recordCount() > 0;
}

void TForm11::DropUnsavedHelpers()
{
    if (PositionId == 0)
        return;
    db::Command& del = app().dm->DelSmena;
    del.setSql(sql::entry::kPersonTempDrop);
    del.setParam(QStringLiteral("id"), PositionId);
    del.execute();
}
