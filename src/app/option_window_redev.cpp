#include "option_window_redev.h"

#include "organisation/organisation_facts.h"
#include "race/level.h"
#include "race/settled_races.h"
#include "store/table.h"

namespace app {

bool redevStepDue(const std::string& database, const std::string& level)
{
    // A league rebuilt writes it: an organisation only shown is shown as it is.
    if (race::findLevel(level) != race::Level::Club || organisation::onlyShown(database))
        return false;
    store::Table league(database, "RedevShort");
    league.open();
    if (!league.isEmpty())
        return false;
    return race::hasSettledRace(database);
}

}
