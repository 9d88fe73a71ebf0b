// The recalculations of "Calculate Races": a member's clock variation put right
// in the selected race or in every race opened since the window was opened, a
// clock detail put right with its birds, and a race worked out again with the
// members' current distances. Every input is read and checked before the first
// write; each row is worked out from its own stored values (race/row_velocity.h);
// a row the rule gives no velocity stays exactly as it was: named when it was
// clocked (no flying time), passed over silently when it never was (a member that
// failed to ring out, a bird written before the race). Each recalculation is one
// job unit (store/job_unit.h) over everything it writes, the renumbering of its
// races included: after an error or a kill all of it is written or none.
#pragma once
#include "entry_settings.h"

#include "race/clock_detail.h"
#include "race/level.h"
#include "registers/race_programme.h"
#include "store/text_format.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace racecalc {

// The recalculations' names, should a kill leave one to be put back.
std::string variationJob(const std::string& memNo);
std::string openRacesVariationJob(const std::string& memNo);
std::string newDetailJob(const std::string& raceName);
std::string raceRecalculationJob(const std::string& raceName);

inline constexpr const char* noMemberCodeInRaceText = "No Member Code in Race File.  Recalc wil not work correctly";
inline constexpr const char* noRaceStationText = "Race Station not recorded.  Recalc wil not work correctly";
// "Member <name> <code> not found in Distance Record for this race. This member not recalculated"
std::string memberNotInDistancesText(const std::string& memberName, const std::string& memNo);

// A bird left as it was because the rule gives it no velocity.
struct NotRecalculated {
    std::string race, memNo, memberName, letters, year, ringNo;
};

// One message naming every bird left as it was; nothing when there is none.
std::optional<std::string> notRecalculatedText(const std::vector<NotRecalculated>& birds);

struct Recalculated {
    std::optional<std::string> refusal;   // an input that does not read: nothing was written
    std::int64_t rowsWritten = 0;
    std::vector<NotRecalculated> notRecalculated;
    std::vector<std::string> races;       // the race files renumbered, in the order done
    bool ok() const { return !refusal.has_value(); }
};

// "Change Clock Variation": the member's rows whose `ClockVar` is the existing
// variation take the new one and a velocity worked out with it.
struct VariationChange {
    std::string memNo;      // `SelectedMemNo`
    std::string existing;   // "Existing Variation" as shown: a whole number
    std::string changed;    // "New Variation" as typed: a whole number
};

// "Selected Race Only". The race is renumbered whether or not a row changed.
Recalculated changeVariation(const std::string& database, const std::string& raceName,
                             const VariationChange& change, const EntrySettings& settings);

// "All Races Flown Today": the same in every race whose `Flown` is "N" (opened
// in the window since it was last closed) and has its race file, in the
// programme's order, each renumbered also when the member has no bird in it.
Recalculated changeVariationInOpenRaces(const std::string& database, const VariationChange& change,
                                        const EntrySettings& settings);

// "Change Clock Detail" as the panel holds it after the user's changes.
struct ClockDetailEdits {
    std::string start, stop;        // "mm/dd/yyyy hh:mm:ss", or the date alone for midnight
    std::string clockedDate;        // "mm/dd/yyyy"
    std::string releaseDate;        // "mm/dd/yyyy"
    std::string releaseTime;        // "hh:mm:ss"
    std::string night;              // dark hours "hh:mm:ss"; empty for none
    std::string members, birds;     // the level's counts: whole numbers
    std::string raceName;           // `RaceNameEdit`
    int thisYear = store::clockYear();   // what a typed two-figure year is read about
};

// The edits as the panel shows a clock detail: the texts the labels show, and
// the counts as whole numbers.
ClockDetailEdits clockDetailEdits(const race::ClockDetailValues& detail, const std::string& raceName,
                                  std::int64_t members, std::int64_t birds);

struct DetailRecalculated : Recalculated {
    bool rewritten = false;   // false: the timing values were those of the old detail
    bool merged = false;      // the race had a detail of the new values: the old one went
    // The clock detail the birds are now clocked under.
    race::ClockDetailValues detail;
};

// "Re-Calculate with New Detail". When the seven timing texts of the edits equal
// those of the old detail (`old`, the clock detail current in the window) nothing
// is rewritten. Otherwise every bird of the race clocked under the old detail
// takes the new values, the level's counts, its member's current distance (when
// the station has a non-zero one) and a velocity worked out with them; then the
// old detail is changed into the new one, or removed when the race already has a
// detail of the new values; the race's `RaceDate` takes the new release date. The
// race is renumbered either way.
DetailRecalculated recalculateWithNewDetail(const std::string& database, const registers::RaceKey& race,
                                            race::Level level, const std::string& station,
                                            const race::ClockDetailKey& old, const ClockDetailEdits& edits,
                                            const EntrySettings& settings);

struct RaceRecalculated : Recalculated {
    // For each row in key order that calls for them: a blank member code, a blank
    // station, a member without a distance row (that row stays as it was).
    std::vector<std::string> messages;
};

// "Re-Calculate Race": every clocked bird takes its member's current non-zero
// distance to the station and a velocity worked out with it.
RaceRecalculated recalculateRace(const std::string& database, const std::string& raceName,
                                 const std::string& station, const EntrySettings& settings);

}
