// Packaged competitions: inter-club competitions, the Saplo rating scheme, the
// UPR loft, ace and team competitions and the two union award packages. Their
// rules live in the points engine; here each writes its register row. A package
// that needs a name refuses an empty one with a message and writes nothing.
#pragma once
#include "race/level.h"
#include "scheme_register.h"

#include <optional>
#include <string>

namespace schemes {

inline constexpr const char* interClubNameText = "First enter a name for the Inter Club Competition";
inline constexpr const char* saploNameText = "First enter a name for the Saplo Rating Scheme";
inline constexpr const char* uprCompetitionNameText = "First enter a name for the UPR Competition";

// What the window does next.
struct PackageStep {
    std::optional<std::string> message;   // refused; nothing written
    bool calculate = false;               // the run starts for `scheme`
    std::string scheme;                   // the new `NewSchemeName`
};

// Leaving the name field: the row is made for a name not in use. An empty name
// writes no row; a refused name gets the message.
std::optional<std::string> acceptPackageName(const std::string& database, const std::string& text);

// "Inter Club Competition": only the message when there is no name.
std::optional<std::string> interClubRefusal(const std::string& name);

// An inter-club option ("Inter1" .. "Inter3"): the row's `Award`; the places step
// follows (no run here).
PackageStep interClubCompetition(const std::string& database, const std::string& name, Award award);

// The Saplo scheme's making, should a kill leave it to be put back.
std::string saploSchemeJob(const std::string& name);

// "Saplo Rating Scheme": `Bird` "3", `Award` "Saplo", and a `Nominations` row
// (race, empty name) of the level above the organisation's for every race that
// has none yet, as one job unit; then the run.
PackageStep saploScheme(const std::string& database, const std::string& name, race::Level level);

// A UPR loft, ace or team competition under the typed name; then the run.
PackageStep uprCompetition(const std::string& database, const std::string& name, Award award);

// "Effect CRPU Awards" / "Effect UPR Awards" (`packageName` is "CRPU Awards" or
// "UPR Awards"): without such a row, the typed competition's row takes the
// package's name (or a row is made); with one, nothing is written. Then the run
// for the package.
PackageStep effectAwards(const std::string& database, const std::string& packageName, const std::string& typed);

// The `Nominations` level a Saplo scheme nominates at.
const char* saploNominationLevel(race::Level level);

}
