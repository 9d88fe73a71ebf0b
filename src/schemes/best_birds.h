// The best-bird schemes' season totals: each bird placed within a scheme's places
// earns points on its own rows, one in `BestBird4` per member name it flew for
// and one in `BestBird3` by its ring alone. A scheme's rows are deleted when its
// run starts and rebuilt from every race then counted.
#pragma once
#include "race_birds.h"
#include "scheme_register.h"
#include "store/table.h"

#include <cstdint>
#include <optional>
#include <string>

namespace schemes {

inline constexpr const char* bestBirdRingTable = "BestBird3";
inline constexpr int bestBirdOrganisationWidth = 10;

// The scheme's rows in both tables go.
void clearBestBirds(const std::string& database, const std::string& schemeName);

// Points a bird at `position` earns. Under "25%" a "Best" scheme's points fall by
// the race's birds / 100 per place and stop at 0 (nothing earned); every other
// scheme earns `ScoringPlaces` − position + 1.
std::optional<std::int64_t> bestBirdPoints(const SchemeRow& scheme, std::int64_t position, std::int64_t places,
                                           std::int64_t racePigeons);

class BestBirds {
public:
    BestBirds(const std::string& database, const SchemeRow& scheme);

    store::Table& byMember() { return m_byMember; }
    store::Table& byRing() { return m_byRing; }

    // Records a bird that counts and lies within the places: `ScoreNo` + 1 and the
    // points added on a row found; a new row starts at 1 and the points (empty
    // when nothing is earned). `Sex` and `Colour` follow the latest race.
    void record(const RaceBird& bird, std::int64_t position, std::int64_t places, std::int64_t racePigeons);

private:
    void upsert(store::Table& table, const std::vector<store::Value>& key, const RaceBird& bird,
                std::optional<std::int64_t> earned);

    const SchemeRow& m_scheme;
    store::Table m_byMember, m_byRing;
};

}
