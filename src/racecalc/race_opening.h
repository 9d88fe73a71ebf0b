// Opening a race in "Calculate Races": picking it in the race list (a selection)
// or going back to one picked earlier in the same showing (a switch). Either
// makes the race file when it is missing, under the race-file name rule, so a
// refused name leaves no file anywhere; a selection also marks the race open and
// tidies its race file. An organisation that can only be shown gets neither a
// file nor a mark. The window shows what comes back.
#pragma once
#include "race_file_upkeep.h"

#include "race/clock_detail.h"
#include "race/level.h"
#include "registers/race_programme.h"

#include <optional>
#include <string>
#include <vector>

namespace racecalc {

// A race's `RaceMap1` row as the race entry reads it.
struct ProgrammeRow {
    registers::RaceKey key;
    std::string station;   // `RacePoint`: the distances are kept to it
    std::string weather, wind;
    RaceCounts counts;
};

// The row of that name and type; nothing when the programme has none.
std::optional<ProgrammeRow> readProgrammeRow(const std::string& database, const registers::RaceKey& key);
// The first row of that name, whatever its type.
std::optional<ProgrammeRow> readProgrammeRow(const std::string& database, const std::string& raceName);

enum class Opening {
    Existing,      // the race file was there
    Created,       // it was made now
    NeverOpened,   // there is none, and none is made: the organisation can only be shown
    NameRefused,   // the name rule refuses the name: nothing was made
    Refused,       // it could not be made: nothing was made
};

struct RaceOpening {
    Opening result = Opening::Existing;
    std::string refusal;           // NameRefused: the rule's reason; Refused: the engine's message
    ProgrammeRow race;
    bool basketed = false;         // `RaceBasketed`: the race has `BirdBasket` rows
    std::vector<std::string> offers;   // the offer list: nominations, then pools
    // A selection of an existing race: its first clock detail in key order, which
    // the clock-detail fields show.
    std::optional<race::ClockDetailValues> firstClockDetail;
    RaceFileUpkeep upkeep;         // a selection of an existing race
};

// The picking's name, should a kill leave it to be put back.
std::string raceSelectionJob(const std::string& raceName);

// What picking a race never opened says where the organisation can only be shown.
std::string neverOpenedText(const std::string& raceName);

// Picking the race in the race list: `Flown` "N" first; `NominationTemp` emptied;
// an existing race file tidied (race_file_upkeep.h) with the counts of the row
// picked, a missing one made; then, unless refused, `RaceBasketed` and the offers
// (pool templates with rows). The flag and the tidying are one job unit: after an
// error or a kill both are written or neither. In an organisation that can only
// be shown (organisation::onlyShown) no flag is written, its race
// files, only read, are not tidied, and a missing one is not made: the race
// comes back NeverOpened, with no offers. Engine errors other than the
// creation's propagate.
RaceOpening selectRace(const std::string& database, race::Level level, const registers::RaceKey& key);

// Going back to a race picked earlier: its first programme row by name; `Flown`
// and the rows are not touched; a missing race file is made (NeverOpened where
// the organisation can only be shown); then, unless refused, `RaceBasketed`, the
// offers (pool templates whose first amount is above 0) and, at club level only,
// `ClubMembers` and `ClubPigeons` of every row.
RaceOpening switchToRace(const std::string& database, race::Level level, const std::string& raceName);

// True when the race's file may be read: it is there (Existing or Created).
inline bool hasRaceFile(const RaceOpening& opening)
{
    return opening.result == Opening::Existing || opening.result == Opening::Created;
}

// True when `BirdBasket` holds a row of the race.
bool raceIsBasketed(const std::string& database, const std::string& raceName);

// The race's clock details in `ClockDetailRace`: how many, and the first in key order.
struct RaceClockDetails {
    std::int64_t count = 0;
    std::optional<race::ClockDetailValues> first;
};
RaceClockDetails raceClockDetails(const std::string& database, const std::string& raceName);
// The same through an open `ClockDetailRace` in primary order, left there.
RaceClockDetails raceClockDetails(store::Table& clockDetails, const std::string& raceName);

}
