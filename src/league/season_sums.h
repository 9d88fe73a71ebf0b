// The second half of the REDEV step: the four sum tables emptied and built again
// from the performances, whatever was in them, and every total brought to two
// decimals; the All Distances flags set afresh. The performances' own
// co-efficients stay unrounded. The performance tables are read once, the sums
// worked out in memory, and only what changed is written.
#pragma once
#include <string>

namespace league {

// Each sum table is rebuilt as one unit, and the flags and deletions in the
// performance tables with them: an error leaves every table as it was before the
// call, and propagates.
void rebuildSeasonSums(const std::string& database);

}
