#include "race_result_picking.h"

#include "race/flown.h"
#include "race/flown_flags.h"

namespace results {

void prepareRaceList(const std::string& database, bool onlyShown)
{
    if (!onlyShown)
        race::refreshFlownFlags(database);
}

bool racePrints(const std::string& database, const std::string& raceName, const std::string& storedFlown,
                bool onlyShown)
{
    if (onlyShown)
        return race::flownOnFile(database, raceName) == race::Flown::Settled;
    return race::readFlown(storedFlown) == race::Flown::Settled;
}

}
