/*
 * Does the print options' jobs with plain SQL on SQLite files, as the yardstick for the same jobs
 * done through the table layer. createTables and createRace set up a folder; prepare,
 * effectChanges and refreshFlags then each do one job in a RawUnit that is committed last. prepare
 * fills ClubTemp from the race's rows, correctClubTemp alters it and effectChanges reads it back,
 * so they depend on that order. The helpers walk a table first, remember what has to change and
 * write after the walk. The jobs return counts by which a caller can check the work.
 */
#include "raw_print_options.h"

#include "raw_file.h"
#include "raw_sql.h"
#include "raw_unit.h"

#include "catalogue/catalogue_entry.h"
#include "catalogue/race_file.h"
#include "race/level.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace bench {

namespace {

namespace fs = std::filesystem;

// The SQL below names the DivMembers and DivPigeons columns outright, so another level needs those
// statements changed as well.
constexpr race::Level kLevel = race::Level::Division;

struct Totals {
    std::int64_t members = 0;
    std::int64_t pigeons = 0;
};

// The race programme's first row of the race, as a key search on `RaceName` finds it.
const char* const programmeRow = "SELECT rowid, \"Members\", \"Pigeons\", \"RaceDate\" FROM data WHERE \"RaceName\" = "
                                 "? ORDER BY \"RaceName\", \"RaceType\" LIMIT 1";

// Updates by the rowid found, so if the programme lists the race name twice only the first row by
// RaceType changes. A race that is not in the programme is passed over.
void setFlown(RawFile& programme, const std::string& race, const char* flown)
{
    Statement find(programme.db(), programmeRow);
    if (!find.query({race}))
        return;
    Statement(programme.db(), "UPDATE data SET \"Flown\" = ? WHERE rowid = ?").query({flown, find.integer(0)});
}

// Skips the write when both totals already match, so a repeated call with the same totals costs
// only the search.
void writeProgrammeTotals(RawFile& programme, const std::string& race, Totals totals)
{
    Statement find(programme.db(), programmeRow);
    if (!find.query({race}) || (find.integerOrNone(1) == totals.members && find.integerOrNone(2) == totals.pigeons))
        return;
    Statement(programme.db(), "UPDATE data SET \"Members\" = ?, \"Pigeons\" = ? WHERE rowid = ?")
        .query({totals.members, totals.pigeons, find.integer(0)});
}

// The rows without a complete ring go; each unit's totals are those of its last
// row in unit order with birds.
std::vector<std::pair<std::string, Totals>> collectUnitTotals(RawFile& raceFile)
{
    // Sorting by club keeps a unit's rows together, so comparing with out.back() is enough to tell
    // a new unit. Within a unit the slowest bird comes last, and its totals win: pigeons of 120, 0
    // and 118 leave 118, the zero being skipped.
    Statement walk(raceFile.db(), "SELECT rowid, \"RingNo\", \"Letters\", \"Year\", \"ClubName\", \"ClubMembers\", "
                                  "\"ClubPigeons\" FROM data ORDER BY \"ClubName\" DESC, \"Velocity\" DESC");
    Statement drop(raceFile.db(), "DELETE FROM data WHERE rowid = ?");
    std::vector<std::pair<std::string, Totals>> out;
    std::vector<std::int64_t> drops;
    while (walk.row()) {
        // A dropped row is left out of the totals too, even if it is the last of its unit.
        if (walk.text(1).empty() || walk.text(2).empty() || walk.text(3).empty()) {
            drops.push_back(walk.integer(0));
            continue;
        }
        const std::string name = walk.text(4);
        const Totals totals{walk.integer(5), walk.integer(6)};
        // Rows without a club name or without birds give no unit, but they stay in the race file.
        if (totals.pigeons > 0 && !name.empty()) {
            if (out.empty() || out.back().first != name)
                out.emplace_back(name, totals);
            else
                out.back().second = totals;
        }
    }
    // The deletes wait until the walk is over, so that it does not read a table that is changing
    // under it.
    for (const auto row : drops)
        drop.query({row});
    return out;
}

void writeClubTemp(RawFile& clubTemp, const std::vector<std::pair<std::string, Totals>>& units)
{
    // prepare empties ClubTemp beforehand, so there the update is reached only if a name matches
    // one written earlier in this loop.
    Statement find(clubTemp.db(), "SELECT rowid FROM data WHERE \"OrgName\" = ?");
    Statement update(clubTemp.db(), "UPDATE data SET \"Members\" = ?, \"Pigeons\" = ? WHERE rowid = ?");
    Statement insert(clubTemp.db(), "INSERT INTO data (\"OrgName\", \"Members\", \"Pigeons\") VALUES (?, ?, ?)");
    for (const auto& [name, totals] : units) {
        if (find.query({name}))
            update.query({totals.members, totals.pigeons, find.integer(0)});
        else
            insert.query({name, totals.members, totals.pigeons});
    }
}

// Gives each row its club's totals, or 0 and 0 if the club is not in `units`, and returns the sum
// over the clubs that have rows here. `added` counts a club once: three rows of a club with 10 /
// 200 and one of a club with 5 / 90 return 15 / 290. A club in `units` without a row in the race
// adds nothing.
Totals writeUnitTotals(RawFile& raceFile, const std::map<std::string, Totals>& units)
{
    Statement walk(raceFile.db(), "SELECT rowid, \"ClubName\", \"ClubMembers\", \"ClubPigeons\" FROM data");
    Statement update(raceFile.db(), "UPDATE data SET \"ClubMembers\" = ?, \"ClubPigeons\" = ? WHERE rowid = ?");
    Totals out;
    std::set<std::string> added;
    std::vector<std::vector<store::Value>> changes;
    while (walk.row()) {
        const std::string name = walk.text(1);
        const auto found = units.find(name);
        const Totals totals = found == units.end() ? Totals{} : found->second;
        if (found != units.end() && added.insert(name).second) {
            out.members += totals.members;
            out.pigeons += totals.pigeons;
        }
        if (walk.integerOrNone(2) != totals.members || walk.integerOrNone(3) != totals.pigeons)
            changes.push_back({totals.members, totals.pigeons, walk.integer(0)});
    }
    for (const auto& values : changes)
        update.query(values);
    return out;
}

// All rows get the same two numbers, so only the rowids of the differing rows are kept.
void writeLevelTotals(RawFile& raceFile, Totals totals)
{
    Statement walk(raceFile.db(), "SELECT rowid, \"DivMembers\", \"DivPigeons\" FROM data");
    Statement update(raceFile.db(), "UPDATE data SET \"DivMembers\" = ?, \"DivPigeons\" = ? WHERE rowid = ?");
    std::vector<std::int64_t> changed;
    while (walk.row())
        if (walk.integerOrNone(1) != totals.members || walk.integerOrNone(2) != totals.pigeons)
            changed.push_back(walk.integer(0));
    for (const auto row : changed)
        update.query({totals.members, totals.pigeons, row});
}

}

RawPrintOptions::RawPrintOptions(std::string folder) : m_folder(std::move(folder)) { fs::create_directories(m_folder); }

std::string RawPrintOptions::path(const std::string& table) const { return (fs::path(m_folder) / fileName(table)).string(); }

void RawPrintOptions::createTables(const std::vector<store::FieldValues>& programme) const
{
    // Each name must be in the catalogue, as the entry found is dereferenced at once. ClubTemp and
    // SchemeTemp stay empty here; only the programme gets rows.
    for (const char* table : {"ClubTemp", "SchemeTemp", "RaceMap1"})
        RawFile(path(table)).create(catalogue::findCatalogueEntry(table)->layoutAt(kLevel));
    RawFile(path("RaceMap1")).insert(programme);
}

void RawPrintOptions::createRace(const std::string& race, const std::vector<store::FieldValues>& rows) const
{
    RawFile file(path(race));
    file.create(catalogue::raceFileDef(race, kLevel));
    file.insert(rows);
}

// Has an effect only after prepare has filled the table. A club at 10 / 200 becomes 11 / 202, so
// 40 clubs raise a race of 20,000 pigeons to the 20,080 that effectChanges returns.
void RawPrintOptions::correctClubTemp() const
{
    RawFile(path("ClubTemp")).exec("UPDATE data SET \"Members\" = \"Members\" + 1, \"Pigeons\" = \"Pigeons\" + 2");
}

RawPassCount RawPrintOptions::prepare(const std::string& race) const
{
    // One unit, as the preparation is: each file it writes in one transaction,
    // committed at the end.
    RawUnit unit;
    RawFile& clubTemp = unit.open(path("ClubTemp"));
    // Joined before the first DELETE, so that emptying the table belongs to the unit's
    // transaction.
    unit.join(clubTemp.db());
    clubTemp.exec("DELETE FROM data");
    RawFile& schemeTemp = unit.open(path("SchemeTemp"));
    unit.join(schemeTemp.db());
    schemeTemp.exec("DELETE FROM data");

    RawFile& raceFile = unit.open(path(race));
    unit.join(raceFile.db());
    {
        // Looks only at the first row in key order and removes it if it has no member name; an
        // empty file gives no row and nothing happens.
        Statement first(raceFile.db(), "SELECT rowid, \"MemberName\" FROM data ORDER BY \"MemNo\", \"Letters\", "
                                       "\"Year\", \"RingNo\" LIMIT 1");
        if (first.row() && first.text(1).empty())
            Statement(raceFile.db(), "DELETE FROM data WHERE rowid = ?").query({first.integer(0)});
    }
    // Opened outside the unit, because the preparation only reads the programme.
    RawFile programme(path("RaceMap1"));
    Statement find(programme.db(), programmeRow);
    const bool inProgramme = find.query({race});
    double raceDate = inProgramme && !find.isNull(3) ? find.real(3) : 0;
    // Nothing else uses the date; this keeps the compiler from dropping a read that belongs to the
    // job.
    benchmark::DoNotOptimize(raceDate);

    const auto units = collectUnitTotals(raceFile);
    writeClubTemp(clubTemp, units);
    Totals sums;
    for (const auto& [name, totals] : units) {
        sums.members += totals.members;
        sums.pigeons += totals.pigeons;
    }
    // Still reads the row found above, so `find` may be reset only after this comparison.
    bool differs = inProgramme && (find.integer(1) != sums.members || find.integer(2) != sums.pigeons);
    benchmark::DoNotOptimize(differs);   // only a message
    find.reset();
    // Runs after collectUnitTotals has removed the rows without a complete ring, so those are not
    // numbered.
    const RawPassCount pass = rawLevelPass(raceFile, kLevel, true);
    unit.commit();
    return pass;
}

std::int64_t RawPrintOptions::effectChanges(const std::string& race) const
{
    std::map<std::string, Totals> units;
    {
        // The block closes ClubTemp before the unit opens its files; the corrected totals are only
        // read.
        RawFile clubTemp(path("ClubTemp"));
        Statement walk(clubTemp.db(), "SELECT \"OrgName\", \"Members\", \"Pigeons\" FROM data ORDER BY \"OrgName\"");
        while (walk.row())
            units[walk.text(0)] = {walk.integer(1), walk.integer(2)};
    }
    // One unit, as the job is: the race file and the programme each in one
    // transaction, committed at the end.
    RawUnit unit;
    RawFile& raceFile = unit.open(path(race));
    unit.join(raceFile.db());
    RawFile& programme = unit.open(path("RaceMap1"));
    unit.join(programme.db());
    // The level's totals are the sum of the clubs' totals, so the clubs have to be written first.
    const Totals totals = writeUnitTotals(raceFile, units);
    writeLevelTotals(raceFile, totals);
    writeProgrammeTotals(programme, race, totals);
    rawLevelPass(raceFile, kLevel, true);
    rawClubPass(raceFile, kLevel);
    // The flag goes to N and back to Y within one transaction, so other connections see only the
    // final Y. The second call for the totals finds them equal and writes nothing.
    setFlown(programme, race, "N");
    writeProgrammeTotals(programme, race, totals);
    setFlown(programme, race, "Y");
    unit.commit();
    return totals.pigeons;
}

// Returns the number of races whose file holds at least one row once a blank first row is gone;
// these are the ones flagged Y.
int RawPrintOptions::refreshFlags() const
{
    // One unit, as the refresh is: a race file's blank first row goes with the
    // programme's commit, its file held open until then.
    RawUnit unit;
    RawFile& programme = unit.open(path("RaceMap1"));
    unit.join(programme.db());
    Statement walk(programme.db(), "SELECT rowid, \"RaceName\", \"Flown\", \"RaceDate\" IS NULL FROM data ORDER BY "
                                   "\"RaceName\", \"RaceType\"");
    Statement flag(programme.db(), "UPDATE data SET \"Flown\" = ? WHERE rowid = ?");
    Statement date(programme.db(), "UPDATE data SET \"RaceDate\" = ? WHERE rowid = ?");
    struct Change {
        std::int64_t row;
        std::string flown;
        std::optional<double> raceDate;
        bool flownChanged;
    };
    std::vector<Change> changes;
    int flown = 0;
    while (walk.row()) {
        // The flag starts as empty text and stays so for a race with no file or no rows; an N in
        // the programme is then replaced by the empty text.
        Change change{walk.integer(0), "", std::nullopt, false};
        const std::string file = path(walk.text(1));
        if (fs::exists(file)) {
            // Held by pointer so that the unit can take it over. A file with no blank row is not
            // handed over and closes at the end of this block.
            auto raceFile = std::make_unique<RawFile>(file);
            Statement first(raceFile->db(), "SELECT rowid, \"MemberName\", \"ReleaseDate\" FROM data ORDER BY "
                                            "\"MemNo\", \"Letters\", \"Year\", \"RingNo\" LIMIT 1");
            bool rows = first.row();
            if (rows && first.text(1).empty()) {
                unit.join(raceFile->db());
                Statement(raceFile->db(), "DELETE FROM data WHERE rowid = ?").query({first.integer(0)});
                // The statement is run again from the start to find the new first row. A file that
                // held only the blank row now gives none, and its race is not flagged.
                first.reset();
                rows = first.row();
                // SQLite rolls back an open transaction when its connection closes, so without
                // this the delete would be lost at the end of the block.
                unit.keep(std::move(raceFile));
            }
            if (rows) {
                change.flown = "Y";
                ++flown;
                // A date is taken from the race file only where the programme has none; an
                // existing one is left alone.
                if (walk.integer(3) != 0 && !first.isNull(2))
                    change.raceDate = first.real(2);
            }
        }
        change.flownChanged = walk.text(2) != change.flown;
        if (change.flownChanged || change.raceDate)
            changes.push_back(std::move(change));
    }
    // Written after the walk, and only the columns that changed, so a programme that is already up
    // to date gets no updates.
    for (const auto& c : changes) {
        if (c.flownChanged)
            flag.query({c.flown, c.row});
        if (c.raceDate)
            date.query({*c.raceDate, c.row});
    }
    // Commits the programme together with every race file that lost a blank row.
    unit.commit();
    return flown;
}

}
