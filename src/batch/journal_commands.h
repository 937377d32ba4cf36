#pragma once
#include "batch/commands.h"

namespace batch {

// journal, close-month and reopen-month: the change journal and closed months.
void addJournalCommands(std::vector<Command>& list);

} // namespace batch
