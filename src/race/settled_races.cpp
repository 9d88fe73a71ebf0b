/*
 * Walks the race programme to collect the race files whose races have a given `Flown`, or asks
 * only whether a settled race is listed.
 */
#include "settled_races.h"

#include "flown.h"
#include "platform/paths.h"
#include "race_file.h"
#include "store/table.h"

#include <algorithm>

namespace race {

std::vector<std::string> raceFilesFlown(const std::string& database, Flown flown)
{
    store::Table races(database, raceProgrammeTable);
    races.open();
    std::vector<std::string> names;
    for (races.first(); !races.eof(); races.next()) {
        if (readFlown(races.asString("Flown")) != flown)
            continue;
        const std::string name = races.asString("RaceName");
        // Names that differ only in case count as one file, and the first spelling met is the one
        // returned.
        const bool seen =
            std::any_of(names.begin(), names.end(), [&](const auto& n) { return platform::sameNoCase(n, name); });
        // The folder is asked last, so a name already kept costs no second look.
        if (!seen && raceFileExists(database, name))
            names.push_back(name);
    }
    return names;
}

std::vector<std::string> settledRaceFiles(const std::string& database)
{
    return raceFilesFlown(database, Flown::Settled);
}

bool hasSettledRace(const std::string& database)
{
    store::Table settled(database, raceProgrammeTable);
    // Set before opening, so isEmpty() answers for settled races alone. No race file is looked
    // for: true here can go with an empty settledRaceFiles().
    settled.setFilter("Flown", std::string(flownText(Flown::Settled)));
    settled.open();
    return !settled.isEmpty();
}

}
