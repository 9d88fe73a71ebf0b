// A race file of the earlier DOS edition merged into one of our races. Its bird
// rows (those with a member number) and its clock rows lie in one dBASE file:
// each bird row takes its clock, release and night times from the clock rows
// whose `Wed4` is its `KlokKode`, counted from its release date `Datum`. The
// level's name and the nominations typed in the window's five boxes are added,
// and the member, name, distance and bird checks run; then the race is completed
// as after any race import. One unit, like the import of this edition's files;
// the file is checked whole before the first write and only read.
#pragma once
#include "race_merge.h"

#include <vector>

namespace exchange {

// The fields every earlier-edition race file must have.
const std::vector<std::string>& earlierRaceFields();

// `nominationBoxes`: the texts of the five boxes, each filled one an entry of
// the importing level's nomination string with code 1.
RaceImportOutcome mergeEarlierRaceFile(store::Table& source, const std::string& file, const RaceImportPlace& place,
                                       const std::vector<std::string>& nominationBoxes, ImportChecks& checks,
                                       ImportAnswers& answers, ImportQuestions& questions);

}
