// The race's pool rows kept in step with the pool entries of the birds entered in
// "Calculate Races": when a bird is written with its nominations, its new entries
// that its old strings did not hold are counted in and the old ones it no longer
// holds are taken off, so a bird written twice is never counted twice; a deleted
// bird's entries are all taken off. A basketed race is left alone: its pools were
// counted as its birds were basketed.
#pragma once
#include "race/nomination_string.h"

#include <string>

namespace racecalc {

// Counts the difference between a bird's strings before and after a write, from
// nomination level `firstLevel` up to 7 (the levels the write touches). An entry
// whose pool or race table the organisation lacks, or whose stake does not read,
// counts nothing. Engine errors propagate.
void countPoolChanges(const std::string& database, const std::string& raceName, int firstLevel,
                      const race::NominationStrings& before, const race::NominationStrings& after);

}
