// The REDEV league's step as the main option window calls it at an opening: at club
// level, when `RedevShort` has no row and some race is settled, the step takes every
// settled race (mode "Yes") and rebuilds the league.
#pragma once
#include <string>

namespace app {

// True when the opening must run the step: `level` is "Club", `RedevShort` has no
// row and `RaceMap1` has a race whose `Flown` is "Y". Engine errors propagate.
bool redevStepDue(const std::string& database, const std::string& level);

// Sets the program's REDEV worker window to the settled races and runs its step;
// nothing while that window is not created. Engine errors propagate.
void runRedevStep();

}
