// "Race Results": the season's programme as the picker lists it, and whether a
// race picked there goes on to its print. Where the organisation can only be
// shown nothing is written: the programme lists as stored, "N" included (a race
// left open by a kill in "Calculate Races"), and a race prints when its race
// file holds a result, as the refresh would have found it.
#pragma once
#include <string>

namespace results {

// Before the list is shown: every race's `Flown` brought up to date from its
// race file (race::refreshFlownFlags), except where the organisation can only be
// shown (organisation::onlyShown). Engine errors propagate.
void prepareRaceList(const std::string& database);

// Whether the race picked, whose `Flown` reads `storedFlown`, goes on to its
// print: settled ("Y") where the list was brought up to date; where only shown,
// a race file with a result (race::flownOnFile), whatever its mark.
bool racePrints(const std::string& database, const std::string& raceName, const std::string& storedFlown);

}
