// The Saplo rating ("Saplo" schemes): how far, on average, a member's five fastest
// birds in a race were behind the winner, as a speed. The winner is the fastest
// bird that took part (a failed-to-ring-out row or a bird without a velocity
// never wins and never counts as one of a member's five); a race without one
// gives no rating. Members are those of `MembersList1`; one with fewer than five
// birds gets nothing. Rows are upserted on the member, race and scheme, rating in
// `UniRates`.
#pragma once
#include "competition_birds.h"
#include "points_engine.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace schemes {

inline constexpr std::size_t saploBirds = 5;

// (winner − the mean of the first five velocities) × 60 / 1000, to three
// decimals: kilometres per hour behind the winner when velocities are metres per
// minute. Nothing with fewer than five velocities; later ones are passed over.
std::optional<double> saploRating(double winnerVelocity, const std::vector<double>& fastestFirst);

// Every member's rating in a race, by `MemNo`, from its birds in velocity order;
// members without one are not there.
std::map<std::string, double> saploRatings(const std::vector<CompetitionBird>& byVelocity);

void saploPass(EngineRun& run);

}
