// The REDEV league's step as the main option window calls it at an opening: at club
// level, when `RedevShort` has no row and some race is settled. The step belongs to
// the league, which installs it; until then the call does nothing.
#pragma once
#include <QString>
#include <functional>
#include <string>

namespace app {

// The caption the step reads to pick its races: "No" the open races, anything else
// the settled ones. The option window always passes this one.
inline constexpr const char* redevSettledRaces = "Yes";

using RedevStep = std::function<void(const QString& caption)>;

// An empty step puts the do-nothing one back.
void setRedevStep(RedevStep step);
void runRedevStep(const QString& caption);

// True when the opening must run the step: `level` is "Club", `RedevShort` has no
// row and `RaceMap1` has a race whose `Flown` is "Y". Engine errors propagate.
bool redevStepDue(const std::string& database, const std::string& level);

}
