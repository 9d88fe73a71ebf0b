// A race file found again by a race of the programme (a race taken off and
// entered again, or another race renamed to its name). Its birds were timed at
// the distances of the race it was made under, perhaps from another station:
// where they are not the programme row's, the race is worked out again as
// "Re-Calculate Race" does, so that what shows and prints is this row's, and
// the user is told once what was done.
#pragma once
#include "registers/race_programme.h"

#include <optional>
#include <string>

namespace racecalc {

// Works the race out again (recalculation.h, recalculateRace) when a clocked bird
// of its file has no distance row for the programme row's station, or a non-zero
// one other than the distance it was timed at. The one message naming the race,
// the station and what was left as it was; nothing when the race is not on the
// programme, has no file or no clocked bird, or every bird is timed at its
// member's distance to the station already. Engine errors propagate.
std::optional<std::string> fitFoundRaceFile(const std::string& database, const registers::RaceKey& race);

// What the race found again is told: the race and station; `left` names what was left as it was.
std::string foundAgainText(const std::string& raceName, const std::string& station, const std::string& left);

}
