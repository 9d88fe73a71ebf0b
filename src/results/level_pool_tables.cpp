#include "level_pool_tables.h"

#include "race/pool_offers.h"

#include <cstddef>

namespace results {

LevelPoolTables levelPoolTables(race::Level level)
{
    // The offers run progressive levels 1..7, then normal 1..7; club to combine are 1..4.
    const auto& offers = race::poolOffers();
    const std::size_t index = static_cast<std::size_t>(level);
    return {offers[7 + index].raceTable, offers[index].raceTable};
}

}
