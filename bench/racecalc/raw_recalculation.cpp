/*
 * Recalculates the velocities of one race and deletes one bird from it, straight on the SQLite
 * files. Both jobs open the race file themselves, do their writes inside one transaction and
 * renumber the positions just before the commit, so positions are worked out from the rows as just
 * changed. The distances come from a file that the entry object already holds open, while the race
 * and pool files are opened for each call.
 */
#include "raw_recalculation.h"

#include "raw_positions.h"
#include "raw_sql.h"
#include "registers/raw_registers.h"

#include "race/nomination_string.h"
#include "race/velocity.h"

#include <sqlite3.h>


namespace bench {

namespace {

// What the second loop needs of a row once the walk has ended: the row id to update by, the member
// to look the distance up with, and the inputs of the velocity.
struct ClockedRow {
    std::int64_t rowid;
    std::string memNo;
    race::VelocityInputs in;
};

}

std::vector<std::string> RawRecalculation::poolTables() { return {"ClubNormalPools1"}; }

std::int64_t RawRecalculation::recalculateRace(const std::string& race, const std::string& station,
                                               double allowance, const std::string& unit) const
{
    RawFile raceFile(m_entry.path(race));
    sqlite3* db = raceFile.db();
    Statement distance(m_entry.held("DistanceRecord").db(),
                       "SELECT \"Distance\" FROM data WHERE \"MemNo\" = ? AND \"RaceName\" = ?");
    std::int64_t written = 0;
    exec(db, "BEGIN");
    std::vector<ClockedRow> rows;
    {
        // Every row is gathered before the first update, so the walk never runs over rows that are
        // being rewritten.
        Statement walk(db, "SELECT rowid, \"MemNo\", \"Letters\", \"StartClockDateTime\", \"EndClockDateTime\", "
                           "\"ReleaseDate\", \"ReleaseTime\", \"BirdClockDate\", \"BirdClockTime\", "
                           "\"BirdClockDateTime\", \"NightTimeN\", \"ClockVar\", \"Distance\", \"SecFrac\" "
                           "FROM data ORDER BY \"MemNo\", \"Letters\", \"Year\", \"RingNo\"");
        while (sqlite3_step(walk) == SQLITE_ROW) {
            // Rows without a ring are left out here, so they keep their stored distance and
            // velocity and are not counted as written.
            if (walk.text(2) == "NoRing")
                continue;
            ClockedRow r;
            r.rowid = sqlite3_column_int64(walk, 0);
            r.memNo = walk.text(1);
            race::VelocityInputs& in = r.in;
            in.clockStart = sqlite3_column_double(walk, 3);
            in.clockStop = sqlite3_column_double(walk, 4);
            in.releaseDate = sqlite3_column_double(walk, 5);
            in.releaseTime = sqlite3_column_double(walk, 6);
            in.clockedDate = sqlite3_column_double(walk, 7);
            in.clockTime = sqlite3_column_double(walk, 8);
            in.clockedAt = sqlite3_column_double(walk, 9);
            in.nightText = walk.text(10);
            in.variation = sqlite3_column_int64(walk, 11);
            in.distance = sqlite3_column_double(walk, 12);
            in.secFrac = walk.text(13);
            in.allowance = allowance;
            in.unit = unit;
            rows.push_back(std::move(r));
        }
    }
    Statement update(db, "UPDATE data SET \"Distance\" = ?, \"Velocity\" = ? WHERE rowid = ?");
    for (ClockedRow& r : rows) {
        // Bound as copies: the key's texts go with the temporary list.
        const bool found = distance.query({r.memNo, station});
        // The value is read before the reset, which ends the statement's current row.
        const double stationDistance = found ? distance.real(0) : 0;
        distance.reset();
        // A member with no distance record for the station leaves the row untouched and uncounted.
        if (!found)
            continue;
        // A recorded distance of 0 does not replace the row's own: with 412.5 in the row, a record
        // of 0 keeps 412.5, while 415 is used for the velocity and also written back to the row.
        if (stationDistance != 0)
            r.in.distance = stationDistance;
        const race::VelocityOutcome v = race::velocity(r.in);
        // Without a velocity nothing is written, not even a distance that was just replaced.
        if (!v.velocity)
            continue;
        bindRow(update, {r.in.distance, *v.velocity, r.rowid});
        update.run();
        ++written;
    }
    // The velocities and their positions commit together, as the job's unit does.
    RawPositions(db, "data").renumber(false);
    exec(db, "COMMIT");
    return written;
}

bool RawRecalculation::deleteBird(const std::string& race, const std::vector<store::Value>& key) const
{
    RawFile raceFile(m_entry.path(race));
    sqlite3* db = raceFile.db();
    const char* where = " WHERE \"MemNo\" = ? AND \"Letters\" = ? AND \"Year\" = ? AND \"RingNo\" = ?";
    race::NominationStrings strings;
    {
        // The strings must be read before the row is deleted. The key's values are bound in the
        // order of the WHERE clause: member, letters, year, ring number.
        Statement read(db, std::string("SELECT \"ClubNom\", \"DivNom\", \"FedNom\", \"CombNom\", \"StateNom\", "
                                       "\"NationalNom\", \"WorldNom\" FROM data")
                               + where);
        bindRow(read, key);
        // Leaving here is before BEGIN, so no transaction stays open when the bird is missing.
        if (sqlite3_step(read) != SQLITE_ROW)
            return false;
        // The SELECT order fixes the index, so strings[0] is the club string used below.
        for (int i = 0; i < 7; ++i)
            strings[static_cast<std::size_t>(i)] = read.text(i);
    }
    // The deletion, its pools and the positions commit together, as the job's unit does.
    exec(db, "BEGIN");
    Statement remove(db, std::string("DELETE FROM data") + where);
    bindRow(remove, key);
    remove.run();
    RawFile pools(m_entry.path("ClubNormalPools1"));
    Statement find(pools.db(), "SELECT \"Total\", \"Value\" FROM data WHERE \"RaceName\" = ? AND \"Name\" = ?");
    // Only club entries starting with "NP" are looked up, by the name without that prefix: "NP12"
    // is searched as "12".
    for (const race::NominationEntry& e : race::splitNominationString(strings[0], 1))
        if (e.name.rfind("NP", 0) == 0) {
            find.query({race, e.name.substr(2)});
            find.reset();
        }
    RawPositions(db, "data").renumber(false);
    exec(db, "COMMIT");
    return true;
}

}
