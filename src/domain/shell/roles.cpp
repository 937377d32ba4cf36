/*
 * Maps a typed code to a role and a role to the controls it leaves enabled; settingsOf only
 * switches off fields of an all-enabled Settings.
 */
#include "domain/shell/roles.h"

namespace roles {

QString normalizedCode(const QString& typed)
{
    return typed.trimmed();
}

Role roleOf(const QString& typed)
{
    // After trimming, codes compare exactly, so a code in another letter case yields Role::None.
    const QString c = normalizedCode(typed);
    if (c == kFullCode1 || c == kFullCode2)
        return Role::Full;
    if (c == kAnalystCode)
        return Role::Analyst;
    if (c == kForemanCode)
        return Role::Foreman;
    if (c == kStorekeeperCode)
        return Role::Storekeeper;
    return Role::None;
}

bool isFullAccess(const QString& typed)
{
    return roleOf(typed) == Role::Full;
}

Settings settingsOf(Role role)
{
    Settings s;
    switch (role) {
    // None and Full keep every default.
    case Role::None:
    case Role::Full:
        break;
    case Role::Analyst:
        s.add = s.change = s.remove = s.refresh = false;
        s.shiftSelectors = s.dayOff = s.datePicker = s.grid = false;
        s.directoriesMenu = s.timesheetMenu = false;
        break;
    case Role::Foreman:
        s.change = s.remove = false;
        s.directoriesMenu = s.timesheetMenu = false;
        s.workerDetailReport = s.productsReport = s.workersReport = s.spreadsheetExport = false;
        break;
    // Like Foreman, except that add is also off and the product kind is locked.
    case Role::Storekeeper:
        s.add = s.change = s.remove = false;
        s.directoriesMenu = s.timesheetMenu = false;
        s.workerDetailReport = s.productsReport = s.workersReport = s.spreadsheetExport = false;
        s.productKindFixed = true;
        break;
    }
    return s;
}

} // namespace roles
