// Another organisation's race file of this edition merged into one of our races,
// row by row, with the checks chosen before the import window opened and the
// user's answers to each conflict, then completed: a club keeps only its own
// birds, the programme's totals are worked out from the race's rows, positions
// are renumbered and the release date settled.
//
// The merge is one unit: every write (race rows, the programme row, `Nominations`,
// the registers, `Clubs`, the renumbering) is committed together at its end, so a
// refused file, "Abort Import of Race" or an engine error leaves every table as
// it was, and a kill leaves every one as before or as after. The source is only
// read.
#pragma once
#include "import_answers.h"
#include "import_checks.h"
#include "import_questions.h"
#include "import_settings.h"
#include "race/level.h"

#include <string>
#include <utility>

namespace store {
class Table;
}

namespace exchange {

// The race a file is merged into, and the organisation that merges it.
struct RaceImportPlace {
    std::string database;
    race::Level level = race::Level::Club;
    std::string raceName;    // `ImportRaceName`; its race file exists
    std::string racePoint;   // `ImportRacePoint`, keying the distance check
};

struct RaceImportOutcome {
    bool merged = false;
    // Why nothing was merged, or what was passed over in a merge; empty when a
    // merge passed over nothing.
    std::string message;
    // A merged row had no release date: the release-date panel shows these.
    bool undated = false;
    std::string undatedDate, undatedTime;
};

// Nothing merged, for this reason.
inline RaceImportOutcome refusedOutcome(std::string message)
{
    RaceImportOutcome outcome;
    outcome.message = std::move(message);
    return outcome;
}

inline constexpr const char* abortedText = "Import of the race was aborted: nothing of the file was merged.";

// Merges the open `source` (a race file of this edition; `file` names it in
// messages) into the place's race. `checks` loses its distance, bird, variation
// and dark-hours checks when the user aborts. Engine errors propagate with
// nothing written.
RaceImportOutcome mergeRaceFile(store::Table& source, const std::string& file, const RaceImportPlace& place,
                                ImportChecks& checks, ImportAnswers& answers, ImportQuestions& questions);

}
