// Copying an earlier version's member register and race programme into the
// tables that replaced them. The older tables are only read.
#pragma once
#include "catalogue_entry.h"
#include "store/table.h"

namespace catalogue {

// The older table's rows as the new table takes them, read from `database`;
// none when the older table is missing or empty. Empty source fields stay empty.
std::vector<DefaultRow> olderTableRows(TakeOver from, const std::string& database);

}
