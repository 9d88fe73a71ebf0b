// The season's race programme (`RaceMap1`): a race added from a station under a
// name and a type, renamed and deleted, with its `RacePlaces` and `SchemeRacePlaces`
// rows. A race name is its race file's name, so it passes the race-file name rule;
// names differing only in capitals would share one file, so two races share a name
// only exactly, under different types. A race file a clearing kept from an
// earlier season (race/kept_race_files.h) is not this season's: no race is added
// or renamed to its name while the file is there, since it would show, count and
// write the file's rows as its own. A race taken off the programme or renamed
// leaves its file, which the name entered again finds. A settled race is neither renamed nor
// deleted, and a race with entries is not renamed: they would stay under the old
// name. Every check comes before the first write, and each add, rename, delete and
// purge is one job unit over the tables it writes (store/job_unit.h): after an
// error or a kill they are all as before or all as after. No race file is
// created, renamed or deleted here.
#pragma once
#include "race/race_types.h"

#include <array>
#include <optional>
#include <string>

namespace store {
class Table;
}

namespace registers {

// The race types, in the order the window offers them.
using race::raceTypes;

inline constexpr const char* raceOnListText = "Race Name Already on List!";
inline constexpr const char* raceFlownChangeText = "This Race was already flown!  Cannot be Changed";
inline constexpr const char* raceFlownDeleteText = "This Race was already flown!  Cannot be Deleted";
inline constexpr const char* raceOnRecordText = "Race Name already on Record!";
inline constexpr const char* raceNotPickedText = "First click on the Race in the list!";
inline constexpr const char* raceHasEntriesText =
    "Birds are already basketed, nominated, entered in pools or clocked under this Race Name!  The Race Name "
    "cannot be Changed";

// "The Race Name <other> is already on the List ..." for a name that differs from
// another race's in capitals only.
std::string raceNameCaseText(const std::string& other);

// What a new name whose race file a clearing kept is told: the file's path and
// the ways out (another name, or the file put away under a name of its own).
std::string keptRaceFileText(const std::string& path);

struct RaceKey {
    std::string name;
    std::string type;
    bool operator==(const RaceKey&) const = default;
};

enum class RaceFault {
    None,
    NotPicked,    // no station or race picked, or the race is no longer on the programme
    BadName,      // the race-file name rule refuses the name (empty included)
    OnList,       // adding a name and type already on the programme
    CaseClash,    // adding a name another race has in other capitals
    Settled,      // changing or deleting a race whose `Flown` is "Y"
    HasEntries,   // renaming a race with rows in its race file, baskets, nominations or pools
    OnRecord,     // renaming to a name a race has (in any capitals)
    KeptFile,     // a race file of the name is there that a clearing kept from an earlier season
};

struct RaceVerdict {
    RaceFault fault = RaceFault::None;
    std::string message;
    RaceKey race;   // the race as it stands after an add or a rename
    bool ok() const { return fault == RaceFault::None; }
};

// Leaving a race-name field: the name rule's message for the text without
// surrounding blanks; nothing for a name it takes, and nothing for an empty one,
// which is refused only when the race is added or renamed.
std::optional<std::string> typedRaceNameProblem(const std::string& typed);

// The checks every new race passes before it is written, by the race programme
// and by the import of another organisation's programme alike: the race-file name
// rule, the same name and type already on the programme, a name another race
// has in other capitals, and a race file of the name that a clearing kept (and
// no race on the programme has). `races` is open on `RaceMap1` (its position
// moves). Nothing when the race may be added; the caller that adds it drops the
// name from the clearing's record (race::forgetKeptRaceFile).
std::optional<RaceVerdict> newRaceRefusal(store::Table& races, const std::string& name, const std::string& type);

// Appends the race's `RacePlaces` row (`Places` empty) unless one has the name;
// `places` is open on `RacePlaces` in key order.
void addRacePlacesRow(store::Table& places, const std::string& name);

// Appends the race (`RacePoint` := station) and, when `RacePlaces` has no row of the
// name, its row with `Places` empty. A race file of the name is the race's own.
RaceVerdict addRace(const std::string& database, const std::string& station, const std::string& typedName,
                    const std::string& type);

// Whether the race may get another name at all: refused when settled or with entries.
RaceVerdict renameRefusal(const std::string& database, const RaceKey& race);

// Gives the race the new name, and its `RacePlaces` and `SchemeRacePlaces` rows
// with it; when another race (of another type) still has the old name, those rows
// stay with it and the new name gets copies. The race file, baskets, nominations
// and pools are not touched (a race with any is refused).
RaceVerdict renameRace(const std::string& database, const RaceKey& race, const std::string& typedName);

// Deletes the race's `RacePlaces` row, every `SchemeRacePlaces` row of its name and
// its `RaceMap1` row; the first two stay while another race has the name. A race
// file stays.
RaceVerdict deleteRace(const std::string& database, const RaceKey& race);

// The window's purge at its showing: stations, then races, without a name.
void purgeRaceProgramme(const std::string& database);

// The jobs' names, should a kill leave one to be put back at the next opening.
std::string raceAddJob(const std::string& name);
std::string raceRenameJob(const std::string& name);
std::string raceDeleteJob(const std::string& name);
inline constexpr const char* programmePurgeJob = "Clearing of race stations and races without a name";

}
