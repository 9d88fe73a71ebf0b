/*
 * Marks the members of each Best1 scheme by looking up their result rows race by race. The race
 * list is built once per scheme and shared by its members. Since the marks come from the points
 * table, that table must hold the run's results before this pass starts.
 */
#include "best1_participation.h"

#include "calculation_run.h"
#include "race/settled_races.h"
#include "store/table.h"

namespace schemes {

namespace {

inline constexpr const char* participated = "Y";
inline constexpr const char* missed = "N";

// The scheme's listed races that have results, in the programme's key order.
std::vector<std::string> listedRacesWithResults(const std::string& database, const std::string& schemeName)
{
    store::Table programme(database, race::raceProgrammeTable);
    programme.open();
    store::Table schemeRaces(database, "SchemeRaces");
    schemeRaces.open();
    std::vector<std::string> out;
    // Walking the programme and probing the scheme's list gives the programme's order; a listed
    // race absent from the programme is left out.
    for (programme.first(); !programme.eof(); programme.next()) {
        const std::string name = programme.asString("RaceName");
        const bool hasResults = race::readFlown(programme.asString("Flown")) != race::Flown::NotFlown;
        if (hasResults && schemeRaces.findKey({schemeName, name}))
            out.push_back(name);
    }
    return out;
}

void markScheme(const std::string& database, const SchemeRow& scheme)
{
    const std::vector<std::string> races = listedRacesWithResults(database, scheme.name);
    store::Table points(database, pointsTable);
    points.open();
    store::Table members(database, "SchemeMembers");
    members.setFilter("SchemeName", scheme.name);
    members.open();
    store::Transaction unit(members);
    for (members.first(); !members.eof(); members.next()) {
        const std::string memNo = members.asString("MemNo");
        // Stays empty when there are no races to check, and is still written, replacing a mark
        // from an earlier run.
        std::string part;
        for (const std::string& race : races) {
            // Result rows are keyed by the name resultSchemeName gives, while the member rows use
            // the plain scheme name.
            part = points.findKey({memNo, race, resultSchemeName(scheme.name)}) ? participated : missed;
            // Stopping here keeps a later race from turning the mark back: found, missing, found
            // must end as "N".
            if (part == missed)
                break;
        }
        members.edit();
        members.setString("Part", part);
        members.post();
    }
    unit.commit();
}

}

void best1ParticipationPass(EngineRun& run)
{
    for (const SchemeRow& scheme : run.schemes)
        if (readWord(birdModes, scheme.bird) == BirdMode::Best1)
            markScheme(run.params.database, scheme);
}

}
