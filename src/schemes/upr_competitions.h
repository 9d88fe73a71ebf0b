// The UPR loft, ace and team competitions ("Loft", "Ace", "Team" schemes, in that
// order): each rates the members in every counted race against the race's birds
// at the open level, into one `MainPointsRecord1` row per scheme, race,
// sub-competition and member, found on "UniDex" and updated, or appended. Rows
// without a race `Position` (failed rows) pass. A race whose level birds read 0
// or empty gives no rows and is named in the notes.
//
//   Loft  rating := the member's first nominated bird's `Position` / birds × 100
//         (0 without one), `NomNumber` := the loft items of all his birds; age
//         class of that bird (his first bird without one); yearlings write none
//   Ace   every bird: its `Position` / birds × 100 with its sex, age class of its
//         own year; a member's row ends with his slowest bird of the class
//   Team  `teamScore` less the birds sent in `Points`; in `UniRates` that times
//         the mean of the members' distances / 100; age class of his first bird;
//         young: "YoungTeam", old: "OldAllTeam" and "OldMidTeam" or
//         "OldLongTeam"; yearlings write none
// The loft and team nominations are the race's last `Nominations` row of type
// "UPR Loft Competition" / "UPR Team Competition"; without one nobody is
// nominated. A member whose deciding year is in the future or no year gets no row.
// One unit per scheme and race.
#pragma once
#include "competition_birds.h"
#include "points_engine.h"
#include "scheme_register.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace schemes {

// The note of a race passed over for want of birds.
std::string noLevelBirdsNote(const std::string& race);

// The order a competition reads the race in: the member order for loft and team,
// the velocity order for ace.
WalkOrder uprWalkOrder(Award award);
// The `NomsType` of the competition's nomination; nullptr for ace, which has none.
const char* uprNominationType(Award award);

// One race of one competition, as read.
struct UprRace {
    Award award = Award::Loft;             // Loft, Ace or Team
    std::vector<CompetitionBird> birds;    // in uprWalkOrder
    std::string nomination;                // the race's nomination of the type; empty: none
    std::int64_t levelPigeons = 0;         // above 0
    int currentYear = 0;
};

// One row to write; the fields without a value are left as they are.
struct UprRow {
    std::string memNo, subCompetition, memberName;
    double uniRates = 0;
    std::int64_t distance = 0;
    std::optional<std::int64_t> points, nomNumber;
    std::optional<std::string> birdSex;
};

// The rows of the race, each member's rows in sub-competition order.
std::vector<UprRow> uprRows(const UprRace& race);

void uprCompetitionPass(EngineRun& run);

}
