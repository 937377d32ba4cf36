#pragma once
#include "batch/commands.h"

namespace batch {

// rebuild-shifts, rebuild-hourly and check: the month's timesheet lines.
void addMonthCommands(std::vector<Command>& list);

} // namespace batch
