#pragma once
#include "batch/commands.h"

namespace batch {

// report … --pdf and timesheet-print … --pdf: the printed layouts as PDF files.
void addReportCommands(std::vector<Command>& list);

// A --from / --to day (ДД.ММ.ГГГГ), or UsageError naming the option.
QDate requireDay(const Invocation& inv, const QString& name);
// --kind all|finished|blanks as 0, 1, 2 (all when absent), or UsageError.
int requireProductKind(const Invocation& inv);

} // namespace batch
