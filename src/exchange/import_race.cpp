/*
 * Finds a race's programme row by name, has its race file made and has the race marked open, with
 * no state kept between the calls.
 */
#include "import_race.h"

#include "race/flown_flags.h"
#include "race/race_file.h"
#include "race/settled_races.h"
#include "store/errors.h"
#include "store/table.h"

namespace exchange {

std::optional<ProgrammeRace> programmeRace(const std::string& database, const std::string& raceName)
{
    store::Table races(database, race::raceProgrammeTable);
    races.open();
    if (!races.findKey({raceName}))
        return std::nullopt;
    return ProgrammeRace{races.asString("RaceName"), races.asString("RaceType"), races.asString("RacePoint")};
}

bool ensureRaceFile(const std::string& database, const std::string& raceName, race::Level level)
{
    try {
        // An empty result from createRaceFile means success. A problem it reports and an engine
        // error it throws both end as false, and the reason is dropped.
        return !race::createRaceFile(database, raceName, level).has_value();
    } catch (const store::EngineError&) {
        return false;
    }
}

bool markImportRaceOpen(const std::string& database, const std::string& raceName)
{
    const auto picked = programmeRace(database, raceName);
    // The type comes from the row just found; with no row, && stops before markRaceOpen is called.
    return picked && race::markRaceOpen(database, picked->name, picked->type);
}

}
