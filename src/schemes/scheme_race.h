// What the points schemes hold while one scheme counts one race: the scheme's
// words read once, the race's places and birds, and the tables written. The walks
// by basis (points_schemes.cpp) and the scheme-member variant
// (member_positions.cpp) share it.
#pragma once
#include "best_birds.h"
#include "member_points.h"
#include "race_birds.h"
#include "scheme_filters.h"
#include "scheme_register.h"
#include "store/table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace schemes {

// `SchemeSecondList` and `SchemesSpecialList` of one scheme. A missing row gives
// nothing, silently; a row with empty `Points` gives 0.
class PointLists {
public:
    PointLists(const std::string& database, std::string schemeName);
    std::optional<std::int64_t> second(std::int64_t positionGroup);
    std::optional<std::int64_t> special(std::int64_t number);

private:
    std::optional<std::int64_t> look(store::Table& list, std::int64_t number);
    std::string m_schemeName;
    store::Table m_second, m_special;
};

// `PositionGroup`: positions 1-10 are 1, 11-20 are 2, and so on.
inline std::int64_t positionGroup(std::int64_t position) { return (position + 9) / 10; }

struct SchemeRace {
    const SchemeRow& scheme;
    PointBasis basis;
    std::optional<BirdMode> bird;
    const std::string& race;
    std::int64_t places = 0;    // `ScoringPlaces`
    std::int64_t pigeons = 0;   // the race's birds at the open level
    SchemeFilter& filter;
    PointLists& lists;
    MemberPointsRows& rows;
    BestBirds* best;            // best-bird kinds under basis "All"
    store::Table& raceFile;
    double allowedClockVariation = 0;
    std::vector<std::string>& notes;

    // `PlacePoints` of a position within the places.
    std::int64_t placePoints(std::int64_t position) const { return places - position + 1; }
    // "FirstN" with `Bird` "Best1": the one-bird average scheme.
    bool oneBirdAverage() const { return basis == PointBasis::FirstN && bird == BirdMode::Best1; }
    // The bird's one-bird figures on its member's row (appended when missing);
    // nothing written when the figures cannot be had (noted).
    void writeOneBirdFigures(const RaceBird& bird);
};

}
