/*
 * Gathers the leading birds of the settled races into one list table that a report can print. Each
 * race file is read in its velocity order until enough birds are taken or the rows run out. The
 * list is emptied before the transaction begins, so the transaction covers only the added rows,
 * all races together.
 */
#include "first_three.h"

#include "catalogue/race_file.h"
#include "race/failed_to_ring_out.h"
#include "race/level_passes.h"
#include "race/settled_races.h"
#include "store/table.h"

namespace results {

namespace {

constexpr int kPlaces = 3;

}

std::int64_t collectFirstThree(const std::string& database, race::Level level)
{
    const race::LevelFieldSet fields = race::levelFieldSet(level);
    const std::vector<std::string> races = race::settledRaceFiles(database);

    store::Table list(database, "RaceTemp3");
    list.emptyTable();
    list.open();
    store::Table programme(database, race::raceProgrammeTable);
    programme.open();

    std::int64_t added = 0;
    store::Transaction unit(list);
    for (const std::string& name : races) {
        // A race without a programme row still gets its birds listed, with an empty date.
        const store::Value date = programme.findKey({name}) ? programme.value("RaceDate") : store::Value{};
        store::Table birds(database, name);
        birds.open();
        birds.setIndexName(catalogue::raceIndexNames(name).velocity);
        int taken = 0;
        // Only added rows count towards the limit: if the fastest row is a failed one, the second,
        // third and fourth are taken.
        for (birds.first(); !birds.eof() && taken < kPlaces; birds.next()) {
            if (race::isFailedToRingOut(birds.asString("Letters")) || birds.asFloat("Velocity") <= 0)
                continue;
            list.append();
            for (const char* field : {"Letters", "Year", "RingNo", "MemberName", "Velocity", "Distance"})
                list.setValue(field, birds.value(field));
            list.setString("RaceName", name);
            list.setValue("ReleaseDate", date);
            list.setValue("ClubPigeons", birds.value(fields.pigeons));
            list.setValue("ClubMembers", birds.value(fields.members));
            list.setValue("Position", birds.value(fields.position));
            list.post();
            ++taken;
        }
        added += taken;
    }
    unit.commit();
    return added;
}

}
