/*
 * Reads and writes the places of one scheme in one race, opening the table for each call. Both
 * sides cut the scheme name the same way, so a row written under a long name is found again.
 */
#include "scheme_race_places.h"

#include "store/field_values.h"
#include "store/table.h"

namespace race {

std::string schemeRacePlacesKey(const std::string& schemeName)
{
    // Names alike in their first 23 characters give one key, and so share one row per race.
    return store::cutText(schemeName, schemeRacePlacesNameWidth);
}

std::optional<std::int64_t> schemeRacePlaces(const std::string& database, const std::string& schemeName,
                                             const std::string& raceName)
{
    store::Table places(database, schemeRacePlacesTable);
    places.open();
    // The null test keeps an empty `Places` apart from a stored 0.
    if (!places.findKey({schemeRacePlacesKey(schemeName), raceName}) || places.isNull("Places"))
        return std::nullopt;
    return places.asInteger("Places");
}

void writeSchemeRacePlaces(const std::string& database, const std::string& schemeName, const std::string& raceName,
                           std::int64_t places)
{
    store::Table table(database, schemeRacePlacesTable);
    table.open();
    const std::string key = schemeRacePlacesKey(schemeName);
    if (table.findKey({key, raceName})) {
        table.edit();
    } else {
        // Only a new row needs its key fields set; a found one holds them already.
        table.append();
        table.setString("SchemeName", key);
        table.setString("RaceName", raceName);
    }
    table.setInteger("Places", places);
    table.post();
}

}
