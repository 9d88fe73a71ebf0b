/*
 * Fills SchemeTemp with the schemes that apply to a race and later reduces it to the chosen one,
 * each time inside one transaction so that a failure part way leaves the earlier list.
 */
#include "scheme_listing.h"

#include "store/table.h"

namespace results {

std::int64_t listSchemesForRace(const std::string& database, const std::string& raceName)
{
    store::Table schemes(database, "SchemeRegister");
    schemes.open();
    store::Table schemeRaces(database, "SchemeRaces");
    schemeRaces.open();
    store::Table listed(database, "SchemeTemp");
    listed.open();

    std::int64_t count = 0;
    store::Transaction unit(listed);
    listed.emptyTable();
    for (schemes.first(); !schemes.eof(); schemes.next()) {
        const std::string name = schemes.asString("SchemeName");
        // The key lookup runs only for schemes that select their races; the others count for any
        // race.
        if (schemes.asString("Race") == "Selected" && !schemeRaces.findKey({name, raceName}))
            continue;
        const std::string bird = schemes.asString("Bird");
        // Member "SelectS" with Bird "Group" sets both flags and fills all three fields; with Bird
        // "Best1" neither is set and the scheme is left out.
        const bool byMember = schemes.asString("Member") == "SelectS" && bird != "Best1";
        const bool byBird = bird == "Selected" || bird == "Group";
        if (!byMember && !byBird)
            continue;
        listed.append();
        listed.setString("SchemeName", name);
        if (byMember) {
            listed.setString("Member", schemes.asString("Member"));
            listed.setString("PointBasis", schemes.asString("PointBasis"));
        }
        if (byBird)
            listed.setString("Bird", bird);
        listed.post();
        ++count;
    }
    unit.commit();
    return count;
}

void keepSchemeOnly(const std::string& database, const std::string& schemeName)
{
    store::Table listed(database, "SchemeTemp");
    listed.open();
    store::Transaction unit(listed);
    listed.first();
    while (!listed.eof()) {
        // The loop steps on only past a kept row and relies on deleteRow leaving the cursor on the
        // row that follows. If no name matches, the list ends up empty.
        if (listed.asString("SchemeName") != schemeName)
            listed.deleteRow();
        else
            listed.next();
    }
    unit.commit();
}

}
