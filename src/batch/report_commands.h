#pragma once
#include "batch/commands.h"

namespace batch {

// report … --pdf and timesheet-print … --pdf: the printed layouts as PDF files.
void addReportCommands(std::vector<Command>& list);

} // namespace batch
