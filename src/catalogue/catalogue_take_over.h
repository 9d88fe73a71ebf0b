// Copying an earlier version's member register and race programme into the
// tables that replaced them. The older tables are only read.
#pragma once
#include "catalogue_entry.h"
#include "store/table.h"

namespace catalogue {

// Copies the older table's rows into `created`, the entry's table just created
// (closed on entry, left open). Nothing happens when the older table is missing
// or empty. Empty source fields stay empty.
void takeOverOlderTable(TakeOver from, store::Table& created);

}
