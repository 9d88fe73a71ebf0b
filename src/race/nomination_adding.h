// Adding a nomination to a race: its `Nominations` row (key "RaceName;NomName")
// and, where the caller keeps one, its copy in `NominationTemp`. One engine for
// the pre-race capture, the basketing and the race entry; what differs between
// them (their texts, the prize and percentages, the length check, the copy) is
// passed as options. Everything is checked before the first write, in one order,
// so a refused nomination stores nothing: no race, no level or type, a blank
// name, a name the nomination strings would split or read as a pool entry, a
// name the race has already, a number that is not whole, names of the level that
// would no longer fit the level's field of the race file.
#pragma once
#include <array>
#include <optional>
#include <string>

namespace race {

inline constexpr int kNominationNameWidth = 10;   // `NomName`: a longer name is stored cut

struct NominationDraft {
    std::string raceName;                     // "" while no race has been picked
    std::string name;                         // as typed ("Nomination Name")
    std::string type;                         // a `NomType` text
    std::string level;                        // a `NomLevel` text
    std::string value;                        // "Money Value"
    std::string total;                        // "Total Prize Money"
    std::array<std::string, 12> percentages;  // "1st" .. "12th"
};

enum class NominationFault {
    None,
    NoRace,          // no race picked yet
    NoLevelOrType,   // the level list, the type list or both empty
    NoName,          // a blank name
    BadName,         // "#" in it, or "NP"/"PP" as its first two or its 2nd and 3rd characters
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

inline constexpr const char* kNominationLevelMissingText = "Nomination Level must be selected!";
inline constexpr const char* kNominationUsedText = "Nomination already used!";

// What a caller's nominations are made of, and the texts it shows.
struct NominationAdding {
    std::string noRaceText;         // no race picked
    std::string noNameText;         // a blank name
    bool prizes = true;             // `Total` and `P1st`..`P12th` read and stored; false: the money value only
    bool emptyValueIsZero = true;   // an empty money value counts 0; false: it is no whole number
    bool lengthCheck = true;        // the level's names must still fit the level's race-file field
    bool workCopy = true;           // `NominationTemp` takes the same row
};

// The name as `NomName` keeps it: its first 10 characters.
std::string storedNominationName(const std::string& typed);

// The length check of a level chosen for a new name: the level's message when the
// race's names of that level and the whole new name as typed (blanks around it
// left out) would not fit the level's field; nothing when they fit or the level
// is none of the seven.
std::optional<std::string> nominationLengthCheck(const std::string& database, const std::string& raceName,
                                                 const std::string& level, const std::string& typedName);

// Appends the nomination (the name stored cut to 10, the numbers as whole
// numbers), each row posted; or refuses with nothing written. `database` is an
// alias or a folder. Engine errors propagate.
NominationVerdict addRaceNomination(const std::string& database, const NominationDraft& draft,
                                    const NominationAdding& how);

}
