/*
 * Lists the schemes marked for selected members and moves one scheme's places between the shared
 * table and `RacePlacesTemp`. The expected sequence is to pick a scheme, load it, edit the temp
 * rows and write them back. The temp rows carry only race name and places, not the scheme, so the
 * load and the write-back must be given the same scheme name.
 */
#include "scheme_places.h"

#include "race/scheme_race_places.h"
#include "store/table.h"

namespace results {

namespace {

constexpr const char* tempTable = "RacePlacesTemp";

}

SelectedSchemes selectedMemberSchemes(const std::string& database)
{
    SelectedSchemes out;
    store::Table schemes(database, "SchemeRegister");
    schemes.open();
    for (schemes.first(); !schemes.eof(); schemes.next())
        if (schemes.asString("Member") == "SelectS")
            out.schemes.push_back(schemes.asString("SchemeName"));
    // Compares the derived keys, not the names, because rows are stored under the key. Both loop
    // conditions test `clash`, so the search ends at the first pair found.
    for (std::size_t i = 0; i < out.schemes.size() && !out.clash; ++i)
        for (std::size_t j = i + 1; j < out.schemes.size() && !out.clash; ++j)
            if (race::schemeRacePlacesKey(out.schemes[i]) == race::schemeRacePlacesKey(out.schemes[j]))
                out.clash = "The schemes \"" + out.schemes[i] + "\" and \"" + out.schemes[j]
                    + "\" share their variable places: their names are the same in the first "
                    + std::to_string(race::schemeRacePlacesNameWidth) + " characters.";
    return out;
}

std::int64_t loadSchemePlaces(const std::string& database, const std::string& scheme)
{
    const std::string key = race::schemeRacePlacesKey(scheme);
    store::Table temp(database, tempTable);
    temp.emptyTable();
    temp.open();
    store::Table places(database, race::schemeRacePlacesTable);
    places.open();
    // Only the scheme part of the key is given, so a hit means at least one row exists and leaves
    // the cursor on it for the copy loop.
    if (!places.findKey({key})) {
        store::Transaction seeding(places);
        store::Table races(database, "RacePlaces");
        races.open();
        for (races.first(); !races.eof(); races.next()) {
            places.append();
            places.setString("SchemeName", key);
            places.setString("RaceName", races.asString("RaceName"));
            places.post();
        }
        seeding.commit();
        // The appends moved the cursor, so the scheme's first row is looked up again. With
        // `RacePlaces` empty nothing was seeded, and the temp table stays empty.
        if (!places.findKey({key}))
            return 0;
    }
    std::int64_t copied = 0;
    store::Transaction unit(temp);
    // Relies on a scheme's rows lying together in key order: the first row with another key ends
    // the copy.
    for (; !places.eof() && places.asString("SchemeName") == key; places.next()) {
        temp.append();
        temp.setString("RaceName", places.asString("RaceName"));
        temp.setValue("Places", places.value("Places"));
        temp.post();
        ++copied;
    }
    unit.commit();
    return copied;
}

std::int64_t writeBackSchemePlaces(const std::string& database, const std::string& scheme)
{
    const std::string key = race::schemeRacePlacesKey(scheme);
    store::Table temp(database, tempTable), places(database, race::schemeRacePlacesTable);
    temp.open();
    places.open();
    std::int64_t written = 0;
    store::Transaction unit(places);
    // Looks up by scheme key and race name together. A temp row whose race the scheme lacks is
    // skipped and not counted; no row is ever added here.
    for (temp.first(); !temp.eof(); temp.next())
        if (places.findKey({key, temp.asString("RaceName")})) {
            places.edit();
            places.setValue("Places", temp.value("Places"));
            places.post();
            ++written;
        }
    unit.commit();
    return written;
}

}
