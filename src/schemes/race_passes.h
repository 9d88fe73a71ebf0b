// The engine's passes that ready each counted race file for every scheme: the
// level totals, the co-efficients with positions and categories, the renumbering
// with its `OrgName` repair and the closing position reset. The totals and the
// co-efficients are the race library's passes, the ones the result prints run.
#pragma once
#include "points_engine.h"

#include <string>

namespace schemes {

void levelTotalsPass(EngineRun& run);
void coefficientPass(EngineRun& run);
void renumberingPass(EngineRun& run);
void positionResetPass(EngineRun& run);

// A row whose `OrgName` begins with "Label" (a caption that leaked into the data)
// takes its `ClubName` (its `FedName` at a combine) as `OrgName`. One unit per
// race; returns the rows repaired.
int repairLabelOrgNames(const std::string& database, const std::string& raceName, race::Level level);

}
