/*
 * Ranks the birds of a race by falling velocity and stores their efficiency and distance
 * categories, once for a whole level and once within each club. Each pass walks the table first,
 * collecting the rows to change, and writes only after the walk has ended, all in one transaction.
 * Rows that already hold the computed values are not written, so a repeated pass over unchanged
 * data writes nothing.
 */
#include "raw_level_passes.h"

#include "raw_file.h"
#include "raw_sql.h"
#include "raw_unit.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

namespace {

// The three tests one after the other, a later one overwriting an earlier.
void categories(double d, std::string& a, std::string& b)
{
    // Both bounds are exclusive, and a distance outside every range leaves the texts as passed in.
    // 200 sets only a to "S"; 350 first gives "S" and "M", then ends as "M" and "L"; 700 sets only
    // b to "L".
    if (d > 100 && d < 401) {
        a = "S";
        if (d > 300)
            b = "M";
    }
    if (d > 300 && d < 601) {
        a = "M";
        b = "L";
    }
    if (d > 500)
        b = "L";
}

// The pigeon count is capped at 5000: place 3 of 200 gives 15, and place 10 of 8000 gives 2. The
// count must not be 0; both callers ask only for rows that passed their minimum.
double coefficient(std::int64_t place, std::int64_t pigeons)
{
    return static_cast<double>(place) * 1000.0 / static_cast<double>(pigeons > 5000 ? 5000 : pigeons);
}

std::string column(race::Level level, const char* family) { return quoted(race::levelField(level, family)); }

}

RawPassCount rawLevelPass(RawFile& raceFile, race::Level level, bool deleteRowsWithoutMember)
{
    const std::string members = column(level, "Members"), pigeons = column(level, "Pigeons"),
                      efficient = column(level, "Efficient"), position = column(level, "Position");
    RawPassCount out;
    RawTransaction pass(raceFile.db());
    Statement walk(raceFile.db(), "SELECT rowid, \"MemNo\", \"Letters\", " + members + ", " + pigeons
                                      + ", \"Distance\", " + efficient + ", " + position
                                      + ", \"SpesPosition\", \"MarLimit\", \"CatagoryA\", \"CatagoryB\" FROM data "
                                        "ORDER BY \"Velocity\" DESC");
    Statement update(raceFile.db(), "UPDATE data SET " + efficient + " = ?, " + position
                                        + " = ?, \"SpesPosition\" = ?, \"MarLimit\" = ?, \"CatagoryA\" = ?, "
                                          "\"CatagoryB\" = ? WHERE rowid = ?");
    Statement drop(raceFile.db(), "DELETE FROM data WHERE rowid = ?");
    // Changes and deletions wait until the walk is over, because SQLite does not define whether a
    // running SELECT sees rows modified under it.
    std::vector<std::vector<store::Value>> changes;
    std::vector<std::int64_t> drops;
    while (walk.row()) {
        const std::int64_t levelMembers = walk.integer(3), levelPigeons = walk.integer(4);
        const bool qualifies = levelMembers >= 8 && levelPigeons >= 100;
        // A dropped row is skipped before the numbering, so it uses up no place.
        if (!qualifies && deleteRowsWithoutMember && walk.text(1).empty()) {
            drops.push_back(walk.integer(0));
            continue;
        }
        // A row without a ring keeps no place and gets the value 0, and its categories stay as
        // read.
        std::optional<std::int64_t> place;
        std::string a = walk.text(10), b = walk.text(11);
        double value = 0;
        if (walk.text(2) != "NoRing") {
            // Places are given whether or not the row's counts qualify; only the coefficient and
            // the categories depend on that.
            place = ++out.numbered;
            if (qualifies) {
                categories(walk.real(5), a, b);
                value = coefficient(*place, levelPigeons);
            }
        }
        // NULL is tested on its own because SQLite reads it as 0.0, which would pass for a stored
        // 0. The exact comparison works since the same place and count always give the same
        // double.
        const bool same = !walk.isNull(6) && walk.real(6) == value && walk.integerOrNone(7) == place
                          && walk.integerOrNone(8) == place && walk.text(9) == "Y" && walk.text(10) == a
                          && walk.text(11) == b;
        // The values follow the order of the parameters in the UPDATE, with the row id last.
        if (!same)
            changes.push_back({value, valueOf(place), valueOf(place), "Y", a, b, walk.integer(0)});
    }
    for (const auto row : drops)
        drop.query({row});
    for (const auto& values : changes)
        update.query(values);
    pass.commit();
    out.written = static_cast<std::int64_t>(changes.size());
    out.deleted = static_cast<std::int64_t>(drops.size());
    return out;
}

RawPassCount rawClubPass(RawFile& raceFile, race::Level level)
{
    RawPassCount out;
    RawTransaction pass(raceFile.db());
    Statement walk(raceFile.db(), "SELECT rowid, \"Letters\", \"ClubName\", " + column(level, "Members") + ", "
                                      + column(level, "Pigeons")
                                      + ", \"Distance\", \"ClubEfficient\", \"CatagoryA\", \"CatagoryB\" FROM data "
                                        "ORDER BY \"Velocity\" DESC");
    Statement update(raceFile.db(), "UPDATE data SET \"ClubEfficient\" = ?, \"CatagoryA\" = ?, \"CatagoryB\" = ? "
                                    "WHERE rowid = ?");
    // The running place of each club, starting from 0 when a club name is first met, so one walk
    // over the whole race numbers all clubs.
    std::map<std::string, std::int64_t> placesInClub;
    std::vector<std::vector<store::Value>> changes;
    while (walk.row()) {
        const std::int64_t levelMembers = walk.integer(3), levelPigeons = walk.integer(4);
        const bool qualifies = levelMembers >= 25 && levelPigeons >= 250;
        std::string a = walk.text(7), b = walk.text(8);
        double value = 0;
        if (walk.text(1) != "NoRing") {
            // The place counts within the club, while the divisor is the row's pigeon count for
            // the level: a club's third bird with 250 pigeons gets 3 * 1000 / 250 = 12.
            const std::int64_t h = ++placesInClub[walk.text(2)];
            ++out.numbered;
            if (qualifies) {
                value = coefficient(h, levelPigeons);
                categories(walk.real(5), a, b);
            }
        }
        // A row without a ring, or one that does not qualify, is still written when its stored
        // efficiency is NULL or not 0, which clears an earlier result.
        if (walk.isNull(6) || walk.real(6) != value || walk.text(7) != a || walk.text(8) != b)
            changes.push_back({value, a, b, walk.integer(0)});
    }
    for (const auto& values : changes)
        update.query(values);
    pass.commit();
    out.written = static_cast<std::int64_t>(changes.size());
    return out;
}

}
