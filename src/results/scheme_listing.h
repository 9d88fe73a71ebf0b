// "Print Scheme Race Results": the schemes that narrow a race down to chosen
// members or birds, listed in `SchemeTemp` for the user to pick one, and the pick
// left as the one row the race result reports read.
#pragma once
#include <cstdint>
#include <string>

namespace results {

// Empties `SchemeTemp`, then lists, in `SchemeName` order, each scheme that counts
// for the race (its `Race` is not "Selected", or `SchemeRaces` lists the race) and
// narrows it: `Member` "SelectS" with `Bird` not "Best1" gives `Member` and
// `PointBasis`; `Bird` "Selected" or "Group" gives `Bird`. A scheme that does
// both has one row with all three. Returns the rows listed.
std::int64_t listSchemesForRace(const std::string& database, const std::string& raceName);

// Deletes every `SchemeTemp` row of another scheme.
void keepSchemeOnly(const std::string& database, const std::string& schemeName);

}
