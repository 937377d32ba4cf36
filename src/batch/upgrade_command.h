#pragma once
#include "batch/commands.h"

namespace batch {

// upgrade-db [--check]: brings the database up to the version of this build.
void addUpgradeCommand(std::vector<Command>& list);

} // namespace batch
