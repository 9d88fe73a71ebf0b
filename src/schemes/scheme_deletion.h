// Deleting a scheme from the scheme list: its register row, its lists and its
// results, without a question. The per-race places, the UPR award tables, the
// Saplo nominations and the races' own positions stay as they are.
#pragma once
#include <string>

namespace schemes {

// The scheme's row and every list and result row of it (the points rows found
// by the first 30 characters of the name; the CRPU award tables emptied for
// "CRPU Awards"). One unit per table.
void deleteScheme(const std::string& database, const std::string& name);

}
