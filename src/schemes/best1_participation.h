// Best1 participation (schemes whose `Bird` is "Best1"): after the points
// schemes, each listed member's `SchemeMembers`.`Part` tells whether the member
// has a result row of the scheme in every race of the scheme's list that has
// results (`Flown` "N" or "Y"), in the programme's key order: "Y" so far, "N" for
// good once a race lacks one, empty when the list holds no race with results.
// One unit per scheme.
#pragma once
#include "points_engine.h"

namespace schemes {

void best1ParticipationPass(EngineRun& run);

}
