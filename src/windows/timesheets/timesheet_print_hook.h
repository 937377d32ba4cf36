#pragma once

// The printed monthly timesheet (all lines of a worker summed per day) for a
// month, shown in the print preview. "Печать" of the timesheet by shifts
// calls it.
void printShiftsTimesheet(int month, int year);
