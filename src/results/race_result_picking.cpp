/*
 * Refreshes the stored flown flags and lets only settled races print. A database that is only
 * shown is not refreshed, so there storedFlown is ignored and race::flownOnFile decides.
 */
#include "race_result_picking.h"

#include "organisation/organisation_facts.h"
#include "race/flown.h"
#include "race/flown_flags.h"

namespace results {

void prepareRaceList(const std::string& database)
{
    if (!organisation::onlyShown(database))
        race::refreshFlownFlags(database);
}

bool racePrints(const std::string& database, const std::string& raceName, const std::string& storedFlown)
{
    if (organisation::onlyShown(database))
        return race::flownOnFile(database, raceName) == race::Flown::Settled;
    return race::readFlown(storedFlown) == race::Flown::Settled;
}

}
