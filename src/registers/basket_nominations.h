// The nominations of the basketing window: a nomination added to the race's
// `Nominations`, the race's nominations listed, and a bird's note of one: its bare
// name written over the bird's field of the nomination's level. Notes go to the
// bird held by its key (the bird last accepted), never to wherever a grid stands.
#pragma once
#include "basket_tables.h"

#include <string>
#include <vector>

namespace registers {

struct BasketNominationDraft {
    std::string race;    // `BasketRaceName`
    std::string name;    // "Name"
    std::string type;    // "Type": a `NomType` text
    std::string level;   // "Level": a `NomLevel` text
    std::string value;   // "Money Value" as typed
};

enum class NominationAdd {
    Added,
    NoRace,          // no race picked
    NoLevelOrType,   // once for a missing level and once more for a missing type
    NoName,
    BadName,         // a "#", or "NP"/"PP" as first two or 2nd and 3rd characters
    Used,            // the race has a nomination of that name
    BadValue,        // the money value is no whole number
    TooLong,         // the name would not fit the level's field of a basketed bird
};

inline constexpr const char* noNominationNameText = "Nomination Name not Entered!";
inline constexpr const char* noBasketRaceText = "First select the Race for the Nomination!";

struct BasketNominationAdding {
    NominationAdd result = NominationAdd::Added;
    std::vector<std::string> messages;   // in the order they are shown
};

// Appends the race's nomination (`RaceName`, `NomName` cut to 10, `NomsType`,
// `NomsLevel`, `Value` as a whole number) after every check of the race's one
// engine for adding a nomination (race/nomination_adding.h), without prize,
// percentages or work copy, and with the basketing length check of the level
// (basketNominationLengthProblem) in place of the race file's; nothing is written
// when one fails.
BasketNominationAdding addBasketNomination(const std::string& database, const BasketNominationDraft& draft);

// `NomName` of the race's nominations in key order.
std::vector<std::string> raceNominationNames(const std::string& database, const std::string& race);

// How a note on a basketed bird went.
enum class BirdNote {
    Written,
    BirdGone,       // the bird's row is no longer there
    NoNomination,   // the race has no nomination of that name
    NoLevel,        // the nomination's level (or the pool's) is none of the seven
    NoPool,         // no pool picked in the panel
    TooLong,        // the entry would not fit the bird's field
    NoRatio,        // a progressive pool row with ERatio 0
};

struct BirdNoteOutcome {
    BirdNote result = BirdNote::Written;
    std::string message;   // empty for Written
    bool written() const { return result == BirdNote::Written; }
};

inline constexpr const char* birdGoneText = "No Bird to Nominate! Accept the Bird first";
inline constexpr const char* noNominationText = "Nomination not in this Race!";
inline constexpr const char* noLevelOfNominationText = "Nomination has no valid Level! Nothing noted";

// The bare name over the bird's field of the level of the race's nomination.
BirdNoteOutcome nominateBird(const std::string& database, const BasketKey& bird, const std::string& nomName);

}
