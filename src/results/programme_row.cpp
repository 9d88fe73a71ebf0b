/*
 * Looks a race up by key in the programme table and changes one field of its row. Both setters
 * return false before any edit when the key is not found.
 */
#include "programme_row.h"

#include "race/settled_races.h"
#include "store/table.h"

namespace results {

bool setProgrammeFlown(const std::string& database, const std::string& raceName, race::Flown flown)
{
    store::Table races(database, race::raceProgrammeTable);
    races.open();
    if (!races.findKey({raceName}))
        return false;
    races.edit();
    races.setString("Flown", race::flownText(flown));
    races.post();
    return true;
}

bool setProgrammeDate(const std::string& database, const std::string& raceName, double date)
{
    store::Table races(database, race::raceProgrammeTable);
    races.open();
    if (!races.findKey({raceName}))
        return false;
    // The same date is not written again: a print as stored writes nothing.
    if (!races.isNull("RaceDate") && races.asDateTime("RaceDate") == date)
        return true;
    // An empty RaceDate also gets here, since the null test comes before the comparison.
    races.edit();
    races.setDateTime("RaceDate", date);
    races.post();
    return true;
}

}
