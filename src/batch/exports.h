#pragma once
#include "batch/commands.h"

namespace batch {

// The "export …" commands: every spreadsheet the windows make, saved to --xlsx.
void addExportCommands(std::vector<Command>& list);

} // namespace batch
