// The number of scoring places of a scheme in a race.
#include "schemes_fixture.h"

#include "race/scheme_race_places.h"
#include "schemes/scoring_places.h"

namespace {

// Each source holds a different number, so the result shows which one was used: 10 is the scheme's
// fixed places, 12 the race's, 8 the scheme's own for that race, and 25 the percentage.
TEST_F(SchemesTest, ScoringPlacesComeFromTheSchemeThePercentageOrTheRace)
{
    const std::string selectS = "Federation Group Old Birds 2026";   // 31 characters
    addRow("RacePlaces", {{"RaceName", "Beaufort"}, {"Places", 12}});
    race::writeSchemeRacePlaces(folder(), selectS, "Beaufort", 8);

    struct Case {
        const char* what;
        std::string scheme;
        std::string member;
        long long places;
        const char* placeVar;
        bool raceVar, schemeVar;
        const char* race;
        // The count the percentage comes to, worked out by the caller: "10%" and "20%" both give
        // 25 here because 25 is passed in. It is nullopt where no percentage count is at hand.
        std::optional<std::int64_t> percentage;
        std::int64_t want;
    };
    // Fixed places above zero beat both flags and "Odd". "Odd" reads a stored row and gives 0
    // without one, even with 25 at hand. The race flag moves ordinary schemes to the race's row,
    // and the scheme flag moves "SelectS" schemes to their own row; each kind ignores the other's
    // flag.
    const Case cases[] = {
        {"fixed places win", "Fixed", "All", 10, "Odd", true, true, "Beaufort", 25, 10},
        {"the percentage", "Ten", "All", 0, "10%", false, false, "Beaufort", 25, 25},
        {"odd: the race's places", "Odd", "All", 0, "Odd", false, false, "Beaufort", std::nullopt, 12},
        {"odd without a row", "Odd", "All", 0, "Odd", false, false, "Kimberley", 25, 0},
        {"race places flag", "Ten", "SelectA", 0, "10%", true, false, "Beaufort", 25, 12},
        {"scheme flag is not for this scheme", "Ten", "All", 0, "10%", false, true, "Beaufort", 25, 25},
        {"SelectS: the scheme's race places", selectS, "SelectS", 0, "20%", false, true, "Beaufort", 25, 8},
        {"SelectS odd", selectS, "SelectS", 0, "Odd", false, false, "Beaufort", std::nullopt, 8},
        {"SelectS ignores the race flag", selectS, "SelectS", 0, "20%", true, false, "Beaufort", 25, 25},
        {"SelectS without a row", selectS, "SelectS", 0, "Odd", false, false, "Kimberley", 25, 0},
        {"nothing that applies", "Bare", "All", 0, "", false, false, "Beaufort", std::nullopt, 0},
        {"negative places", "Bare", "All", -3, "", false, false, "Beaufort", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        schemes::SchemeRow scheme;
        scheme.name = c.scheme;
        scheme.member = c.member;
        scheme.places = c.places;
        scheme.placeVar = c.placeVar;
        // The flags belong to the object and not to the call, so each case needs an object of its
        // own.
        const schemes::ScoringPlaces places(folder(), c.raceVar, c.schemeVar);
        EXPECT_EQ(places(scheme, c.race, c.percentage), c.want) << c.what;
    }
}

}
