// The helper section of the position dialog: the list of the saved position's
// helpers and its clean-up. Adding, removing and saving helpers are in
// position_helpers.cpp.
#include "windows/entry/position_dialog.h"

#include "domain/statements/entry_sql.h"
#include "windows/shell/app_context.h"
#include "windows/shell/shared_queries.h"

void PositionDialog::OpenHelperList()
{
    person.close();
    person.setParam(QStringLiteral("s_id"), PositionId);
    person.open();
}

void PositionDialog::CloseHelperList()
{
    person.close();
}

bool PositionDialog::HelpersPending() const
{
    return person.isOpen() && person.recordCount() > 0;
}

void PositionDialog::DropUnsavedHelpers()
{
    if (PositionId == 0)
        return;
    db::Command& del = app().sharedQueries->DelSmena;
    del.setSql(sql::entry::kPersonTempDrop);
    del.setParam(QStringLiteral("id"), PositionId);
    del.execute();
}
