// When the main option window runs the REDEV league's step at an opening: at club
// level, when `RedevShort` has no row and some race is settled. The step then takes
// every settled race (mode "Yes") and rebuilds the league.
#pragma once
#include <string>

namespace app {

// True when the opening must run the step: `level` is "Club", `RedevShort` has no
// row and `RaceMap1` has a race whose `Flown` is "Y", in an organisation that may
// be written (not organisation::onlyShown). Engine errors propagate.
bool redevStepDue(const std::string& database, const std::string& level);

}
