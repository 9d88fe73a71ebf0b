// What the race entry keeps of `FixList` while "Calculate Races" is on screen,
// copied each time the window is shown, the tidying that each showing does
// before a race is picked, and the settling when it closes.
#pragma once
#include <string>

namespace racecalc {

struct EntrySettings {
    double varLimit = 0;         // seconds per hour of clock run allowed (`ClockAllowance` per hour)
    std::string province;        // written into every bird's row
    std::string orgName;         // the organisation's own name
    std::string measure;         // `DistanceMeasure`: "Km" gives metres per minute, else yards
    std::string regOption;       // "Only": only registered birds may be entered
};

// `FixList`'s first row; all empty when it has none. `database` is an alias or a folder.
EntrySettings readEntrySettings(const std::string& database);

// Before a showing: the races' `Flown` flags refreshed from their race files;
// members without a name, distance rows without a station or a member name, and
// races without a name deleted; and the clock details and the member's birds of
// the last showing emptied (`ClockDetailRace`, `RaceTemp2`). An organisation
// that can only be shown (organisation::onlyShown) is shown as stored: only
// those two, the run's own, are emptied. Engine errors propagate.
void prepareShowing(const std::string& database);

// After a showing: each race left open ("N") settled from its race file
// (race::settleFlownFlags). An organisation that can only be shown had no race
// marked open by the showing, and its programme stays as stored, "N" included.
void closeShowing(const std::string& database);

}
