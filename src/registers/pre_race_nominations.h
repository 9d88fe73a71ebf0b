// Creating a race's nomination in the pre-race capture: the row of `Nominations`
// (key "RaceName;NomName") with its prize and percentages, and its copy in
// `NominationTemp`, through the race's one engine for adding a nomination
// (race/nomination_adding.h). Everything is checked before the first write, so a
// refused nomination stores nothing: no race picked, no level or type, a name
// that readers of the nomination strings would split or take for a pool entry, a
// name the race has already, a money value, prize or percentage that is not a
// whole number, or names of the level that would no longer fit the level's field
// of the race file.
#pragma once
#include "race/nomination_adding.h"

#include <optional>
#include <string>

namespace registers {

using race::NominationDraft;
using race::NominationFault;
using race::NominationNumber;
using race::NominationVerdict;

inline constexpr const char* nominationNameMissingText = "Nomination Name must be entered!";
inline constexpr const char* nominationNoRaceText = "First select the Race for the Nomination!";

using race::nominationLengthCheck;

// Appends the nomination to `Nominations` and `NominationTemp`, each posted, the
// money value (empty counts 0), prize and percentages as whole numbers; or
// refuses with nothing written. `database` is an alias or a folder.
NominationVerdict addNomination(const std::string& database, const NominationDraft& draft);

}
