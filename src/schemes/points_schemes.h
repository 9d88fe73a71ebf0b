// The points schemes' pass: every flagged scheme but the inter-club competitions,
// in `SchemeName` order. A best-bird scheme's season rows are cleared first; then a
// "Points" scheme's rows of every race of the run but the special ones are deleted
// and rebuilt from the races that count for it. A race counts unless it is a
// special race; an additional race only for a "Selected" scheme that lists it.
//
// The member's points by `PointBasis`, `PlacePoints` being `ScoringPlaces` −
// position + 1 and only birds within the places scoring:
//   FirstN  the member's first bird that counts: `PlacePoints`; its velocity in
//           `UniRates` also beyond the places ("Best1": the one-bird average)
//   FirstA  the mean velocity of the first counting bird and the one after it
//   Second  the first bird `PlacePoints`, each later one its `SchemeSecondList`
//           points by ten places (nothing added to a row without points)
//   All     every bird `PlacePoints` (a best-bird kind: to the bird's own rows)
//   Spes1A  the members' fastest birds ranked among themselves, every filter,
//           limit and place aside: `SchemesSpecialList` by rank, the last rank
//           taking row 101
//   Spes1B  the first bird: `SchemesSpecialList` by its position
//   Spes2   every bird adds its `SchemesSpecialList` points by position
// One unit per scheme and race on each table written.
#pragma once
#include "points_engine.h"

namespace schemes {

void pointsSchemePass(EngineRun& run);

}
