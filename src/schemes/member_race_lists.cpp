/*
 * Numbers the birds of a scheme's members by walking the race file in velocity order and storing a
 * running count as their position. memberRaceListPass goes through the selected-member schemes and
 * the races of the run, and listSchemeMembersBirds does one pairing of the two, handing each
 * accepted bird to upsertBird. The race file is only read; the positions go into the shared list
 * table.
 */
#include "member_race_lists.h"

#include "catalogue/race_file.h"
#include "engine_errors.h"
#include "race/failed_to_ring_out.h"
#include "store/table.h"

namespace schemes {

namespace {

void upsertBird(store::Table& list, const std::string& schemeName, const std::string& raceName,
                const store::Table& raceFile, std::int64_t position)
{
    const std::vector<store::Value> key = {schemeName,
                                           raceName,
                                           raceFile.asString("MemNo"),
                                           raceFile.asString("Letters"),
                                           raceFile.asString("Year"),
                                           raceFile.asString("RingNo")};
    // Looking the bird up first lets a repeated run renumber its row instead of adding a second
    // one.
    if (list.findKey(key)) {
        list.edit();
    } else {
        list.append();
        static const char* const fields[] = {"SchemeName", "RaceName", "MemNo", "Letters", "Year", "RingNo"};
        for (std::size_t i = 0; i < key.size(); ++i)
            list.setValue(fields[i], key[i]);
    }
    list.setInteger("Position", position);
    list.post();
}

}

int listSchemeMembersBirds(const std::string& database, const std::string& schemeName, const std::string& raceName)
{
    store::Table raceFile(database, raceName);
    // The count below is a ranking only because this index sets the order of the walk.
    raceFile.setIndexName(catalogue::raceIndexNames(raceName).velocity);
    raceFile.open();
    store::Table members(database, "SchemeMembers");
    members.open();
    store::Table list(database, memberRaceListTable);
    list.open();

    std::int64_t n = 0;
    for (raceFile.first(); !raceFile.eof(); raceFile.next()) {
        if (race::isFailedToRingOut(raceFile.asString("Letters")) || raceFile.asFloat("Velocity") == 0)
            continue;
        if (!members.findKey({schemeName, raceFile.asString("MemNo")}))
            continue;
        // The count rises only for birds that passed both tests, so others leave no gap: member,
        // non-member, member gives 1 and 2. Equal velocities still get different numbers.
        upsertBird(list, schemeName, raceName, raceFile, ++n);
    }
    return static_cast<int>(n);
}

void memberRaceListPass(EngineRun& run)
{
    for (const SchemeRow& scheme : run.schemes) {
        if (scheme.memberMode() != MemberMode::SelectS)
            continue;
        store::Table list(run.params.database, memberRaceListTable);
        list.open();
        store::Transaction unit(list);
        for (const std::string& race : run.races)
            namingSchemeAndRace(scheme.name, race,
                                [&] { listSchemeMembersBirds(run.params.database, scheme.name, race); });
        // Reached only when every race of the scheme went through; an error in one race leaves the
        // loop before the commit.
        unit.commit();
    }
}

}
