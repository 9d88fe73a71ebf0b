/*
 * Reads one race's nominations in key order and copies them into the work table. The copy takes
 * the whole list first, then empties and refills the work table inside one transaction, so a
 * failure before the commit does not leave it half filled.
 */
#include "race_nominations.h"

#include "store/table.h"

namespace race {

std::vector<RaceNomination> raceNominations(const std::string& database, const std::string& raceName)
{
    store::Table nominations(database, kNominationsTable);
    nominations.open();
    return raceNominations(nominations, raceName);
}

std::vector<RaceNomination> raceNominations(store::Table& nominations, const std::string& raceName)
{
    // Sets the primary order whatever index the caller had chosen: the search by race name alone
    // and the stop at the first other name both need a race's rows side by side.
    nominations.setIndexName("");
    std::vector<RaceNomination> out;
    if (!nominations.findKey({raceName}))
        return out;
    for (; !nominations.eof() && nominations.asString("RaceName") == raceName; nominations.next())
        out.push_back({nominations.asString("NomName"), nominations.asString("NomsType"),
                       nominations.asString("NomsLevel")});
    return out;
}

std::vector<std::string> copyRaceNominations(const std::string& database, const std::string& raceName)
{
    const std::vector<RaceNomination> race = raceNominations(database, raceName);
    store::Table temp(database, kNominationTempTable);
    temp.open();
    store::Transaction unit(temp);
    temp.emptyTable();
    std::vector<std::string> names;
    for (const RaceNomination& n : race) {
        temp.append();
        temp.setString("NomName", n.name);
        temp.setString("RaceName", raceName);
        temp.setString("NomsType", n.type);
        temp.setString("NomsLevel", n.level);
        temp.post();
        names.push_back(n.name);
    }
    unit.commit();
    return names;
}

}
