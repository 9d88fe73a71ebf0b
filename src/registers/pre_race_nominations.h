// Creating a race's nomination in the pre-race capture: the row of `Nominations`
// (key "RaceName;NomName") and its copy in `NominationTemp`. Everything is checked
// before the first write, so a refused nomination stores nothing: no race picked,
// no level or type, a name that readers of the nomination strings would split or
// take for a pool entry, a name the race has already, a money value, prize or
// percentage that is not a whole number, or names of the level that would no
// longer fit the level's field of the race file.
#pragma once
#include <array>
#include <optional>
#include <string>

namespace registers {

inline constexpr int nominationNameWidth = 10;   // `NomName`: a longer name is stored cut

struct NominationDraft {
    std::string raceName;                     // "" while no race has been picked
    std::string name;                         // as typed ("Nomination Name")
    std::string type;                         // a `NomType` text
    std::string level;                        // a `NomLevel` text
    std::string value;                        // "Money Value"; empty counts as "0"
    std::string total;                        // "Total Prize Money"
    std::array<std::string, 12> percentages;  // "1st" .. "12th"
};

enum class NominationFault {
    None,
    NoRace,          // no race picked yet
    NoLevelOrType,   // the level list, the type list or both empty
    NoName,          // a blank name
    BadName,         // "#" in it, or "NP"/"PP" as its 2nd and 3rd characters
    Used,            // the race has a nomination of that (stored) name
    NotWholeNumber,  // the money value, prize or a percentage
    TooLong,         // the level's names would not fit its race-file field
};

// Which number refused: the money value, the prize, or a percentage 1st..12th.
enum class NominationNumber { Value, Total, Percentage };

struct NominationVerdict {
    NominationFault fault = NominationFault::None;
    std::string message;
    bool levelMissing = false, typeMissing = false;   // NoLevelOrType: which of them
    NominationNumber number = NominationNumber::Value; // NotWholeNumber: which field
    int place = 0;                                     // NotWholeNumber of a percentage: 1..12
    std::string storedName;                            // None: the `NomName` stored
    bool ok() const { return fault == NominationFault::None; }
};

inline constexpr const char* nominationLevelMissingText = "Nomination Level must be selected!";
inline constexpr const char* nominationUsedText = "Nomination already used!";
inline constexpr const char* nominationNameMissingText = "Nomination Name must be entered!";
inline constexpr const char* nominationNoRaceText = "First select the Race for the Nomination!";

// The name as `NomName` keeps it: its first 10 characters.
std::string storedNominationName(const std::string& typed);

// The length check of a level chosen for a new name: the level's message when the
// race's names of that level and the new one (as stored) would not fit the level's
// field; nothing when they fit or the level is none of the seven.
std::optional<std::string> nominationLengthCheck(const std::string& database, const std::string& raceName,
                                                 const std::string& level, const std::string& typedName);

// Appends the nomination to `Nominations` and `NominationTemp`, each posted, the
// money value, prize and percentages as whole numbers; or refuses with nothing
// written. `database` is an alias or a folder.
NominationVerdict addNomination(const std::string& database, const NominationDraft& draft);

}
