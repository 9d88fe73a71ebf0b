/*
 * Walks one race's result by velocity and stores a performance for the ringed birds in the tables
 * of their distance categories. A result row is copied into a `RaceRow`, given the running place
 * and handed to `addPerformance` once per category. The tables opened in the constructor serve
 * every race taken afterwards, while the transactions are opened and committed anew for each race.
 */
#include "race_pass.h"

#include "distance_bands.h"
#include "league_tables.h"

#include "catalogue/race_file.h"
#include "race/failed_to_ring_out.h"
#include "store/bound_table.h"

#include <optional>

namespace league {

namespace {

// What a performance copies from its race row.
struct RaceRow {
    Ring ring;
    std::optional<double> distance;
    std::string clubName, memberName, birdSex;
    std::int64_t members = 0, pigeons = 0;   // an empty count reads 0
    double releaseDate = 0;                  // an empty date reads 12/30/1899
};

RaceRow readRaceRow(const store::Table& race)
{
    RaceRow row;
    row.ring = ringOf(race);
    // A null distance stays empty instead of turning into 0, so `categoriesOf` can tell the two
    // apart.
    if (!race.isNull("Distance"))
        row.distance = race.asFloat("Distance");
    row.clubName = race.asString("ClubName");
    row.memberName = race.asString("MemberName");
    row.birdSex = race.asString("BirdSex");
    row.members = race.asInteger("ClubMembers");
    row.pigeons = race.asInteger("ClubPigeons");
    row.releaseDate = race.asDateTime("ReleaseDate");
    return row;
}

// A race without its birds' count gives every bird the same middling 200.
double coefficient(int place, std::int64_t pigeons)
{
    // Place 3 among 150 pigeons gives 1000 x 3 / 150 = 20. The product is already a double, so the
    // division drops no fraction.
    return pigeons > 0 ? 1000.0 * place / static_cast<double>(pigeons) : 200.0;
}

// The row must have a distance, as it is dereferenced without a test. False means the key of ring
// and race was already there and nothing was written.
bool addPerformance(store::Table& table, const std::string& race, const RaceRow& row, int place)
{
    if (table.findKey({row.ring.letters, row.ring.year, row.ring.ringNo, race}))
        return false;
    table.append();
    setRing(table, row.ring);
    table.setString("RaceName", race);
    table.setString("ClubName", row.clubName);
    table.setString("MemberName", row.memberName);
    table.setFloat("Distance", *row.distance);
    table.setString("BirdSex", row.birdSex);
    table.setInteger("ClubPosition", place);
    table.setInteger("ClubMembers", row.members);
    table.setInteger("ClubPigeons", row.pigeons);
    table.setFloat("ClubEfficient", coefficient(place, row.pigeons));
    table.setDateTime("ReleaseDate", row.releaseDate);
    table.post();
    return true;
}

}

RacePass::RacePass(const std::string& database) : m_database(database)
{
    for (Category c : allCategories)
        store::openBound(m_performances[static_cast<std::size_t>(c)], database, tablesOf(c).table);
}

int RacePass::takeRace(const std::string& race)
{
    store::Table results(m_database, race);
    results.setIndexName(catalogue::raceIndexNames(race).velocity);
    results.open();

    std::array<std::optional<store::Transaction>, 3> written;
    for (std::size_t i = 0; i < m_performances.size(); ++i)
        written[i].emplace(m_performances[i]);
    // Declared after `results`, so when an exception leaves the function this unit ends before the
    // table it belongs to.
    store::Transaction deleted(results);

    int added = 0;
    int place = 1;
    results.first();
    while (!results.eof() && results.hasRow()) {
        const RaceRow row = readRaceRow(results);
        if (!row.ring.complete()) {
            results.deleteRow();   // on to the row that followed
            continue;
        }
        if (!race::isFailedToRingOut(row.ring.letters)) {
            for (Category c : categoriesOf(row.distance))
                added += addPerformance(m_performances[static_cast<std::size_t>(c)], race, row, place) ? 1 : 0;
            // The place moves on even when no category took the bird or its performance was
            // already stored. If the second of three birds fits no category, the third still gets
            // place 3.
            ++place;
        }
        results.next();
    }

    for (auto& unit : written)
        unit->commit();
    deleted.commit();
    return added;
}

}
