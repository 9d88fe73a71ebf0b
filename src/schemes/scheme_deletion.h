// Deleting a scheme from the scheme list: its register row, its lists and its
// results, without a question. The per-race places, the UPR award tables, the
// Saplo nominations and the races' own positions stay as they are.
#pragma once
#include <string>

namespace schemes {

// The deletion's name, should a kill leave it to be put back.
std::string schemeDeletionJob(const std::string& name);

// The scheme's row and every list and result row of it (the points rows found
// by the first 30 characters of the name; the CRPU award tables emptied for
// "CRPU Awards"), as one job unit: a kill leaves all of it or none.
void deleteScheme(const std::string& database, const std::string& name);

}
