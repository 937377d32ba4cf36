#include "windows/timesheets/timesheet_print_hook.h"

#include "core/messages.h"

// TIMESHEET PRINT HOOK: to be wired to the printed timesheet layout's
// preview once the report engine provides it.
void printShiftsTimesheet(int /*month*/, int /*year*/)
{
    msg::info(QStringLiteral("Печать табеля пока недоступна."), QStringLiteral("Печать"));
}
