/*
 * Builds a season of race files in SQLite, then runs the race passes and the full recalculation
 * over it in plain SQL. createSeason comes first, since the runs work on the files it makes;
 * restoreRaces puts the race files back between runs. Both run and recalculateAll go through
 * passes, which picks the races whose Flown is "N" and hands each to racePasses. With a null
 * RawUnit each step commits its own file; a given unit holds the connections, so later steps read
 * what earlier ones wrote before the one commit at the end.
 */
#include "raw_schemes.h"

#include "raw_file.h"
#include "raw_level_passes.h"
#include "raw_sql.h"
#include "raw_unit.h"
#include "season.h"

#include "catalogue/catalogue_entry.h"
#include "catalogue/race_file.h"
#include "race/level.h"
#include "schemes/award_tables.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace bench {

namespace {

namespace fs = std::filesystem;

// The mark for a bird beyond a limit. It shares SpesPosition with real places, so it must stay
// larger than the row count of a race.
constexpr std::int64_t excluded = 9999999;

// The catalogue's layout of a table at division level, found without regard to case.
store::TableDef catalogueDef(const std::string& table)
{
    return catalogue::findCatalogueEntry(table)->layoutAt(race::Level::Division);
}

// SpesPosition 1, 2 .. in velocity order; failed rows emptied; with `keepExcluded`
// a marked row keeps its mark and takes no number. Changed rows only.
void renumberSpes(RawFile& file, bool keepExcluded)
{
    RawTransaction pass(file.db());
    Statement walk(file.db(), "SELECT rowid, \"Letters\", \"SpesPosition\" FROM data ORDER BY \"Velocity\" DESC");
    Statement update(file.db(), "UPDATE data SET \"SpesPosition\" = ? WHERE rowid = ?");
    // Changes are gathered first and written after the walk, so no UPDATE touches rows the SELECT
    // is still stepping through.
    std::vector<std::pair<std::int64_t, std::optional<std::int64_t>>> changes;
    std::int64_t n = 0;
    while (walk.row()) {
        const auto now = walk.integerOrNone(2);
        // The skip comes before the counter moves, so the next bird closes the gap: places 1,
        // 9999999, 3 become 1, 9999999, 2.
        if (keepExcluded && now == excluded)
            continue;
        // A "NoRing" row leaves the counter alone: ringed, "NoRing", ringed gives 1, NULL, 2.
        const std::optional<std::int64_t> place =
            walk.text(1) == "NoRing" ? std::nullopt : std::optional<std::int64_t>(++n);
        if (place != now)
            changes.emplace_back(walk.integer(0), place);
    }
    for (const auto& [row, place] : changes)
        update.query({valueOf(place), row});
    pass.commit();
}

}

RawSchemes::RawSchemes(std::string folder) : m_folder(std::move(folder)) {}

std::string RawSchemes::path(const std::string& table) const { return (fs::path(m_folder) / (table + ".db")).string(); }

void RawSchemes::createSeason()
{
    fs::create_directories(m_folder);
    std::vector<std::string> tables = {"RaceMap1", "SchemeRegister", "SchemeClubLimitList", "MembersList1",
                                       "FixList", "MainPointsRecord1", "MembersRaceList1", "BestBird4"};
    for (const char* name : schemes::crpuAwardTables)
        tables.push_back(name);
    for (const auto& table : tables)
        RawFile(path(table)).create(catalogueDef(table));
    RawFile(path("FixList")).insert({{{"OrgName", "Bench Division"}, {"VarLimit", 0.0}}});
    RawFile(path("SchemeRegister"))
        .insert({{{"SchemeName", "MemberLimit"},
                  {"SpecialLimit", "Member"},
                  {"MemberLimit", std::int64_t{kDayLimit}},
                  {"NightLimit", std::int64_t{kNightLimit}},
                  {"Calc", "Y"}}});
    RawFile(path("SchemeClubLimitList")).insert(seasonClubLimits());
    std::vector<store::FieldValues> programme;
    for (int race = 0; race < kSeasonRaces; ++race) {
        const std::string name = seasonRaceName(race);
        programme.push_back({{"RaceName", name}, {"RaceType", "Normal Program Races"}, {"Flown", "N"}});
        {
            // The inner block closes the race file before keepPristine takes its copy.
            RawFile file(path(name));
            file.create(catalogue::raceFileDef(name, race::Level::Division));
            file.insert(seasonRaceRows(race));
        }
        keepPristine(m_folder, name + ".db");
    }
    RawFile(path("RaceMap1")).insert(programme);
}

// RaceMap1 is not put back. After recalculateAll a race with rows stands at "Y", so a later run
// finds it closed, while another recalculateAll opens it again itself.
void RawSchemes::restoreRaces() const
{
    for (int race = 0; race < kSeasonRaces; ++race)
        restorePristine(m_folder, seasonRaceName(race) + ".db");
}

void RawSchemes::fillPoints() const
{
    RawFile file(path("MainPointsRecord1"));
    file.exec("DELETE FROM data");
    // Without an explicit transaction SQLite would commit after every single insert.
    file.exec("BEGIN");
    Statement insert(file.db(), "INSERT INTO data (\"MemNo\", \"RaceName\", \"SchemeName\", \"MemberName\", "
                                "\"Points\") VALUES (?, ?, ?, ?, ?)");
    for (const auto& row : seasonPointsRows()) {
        // Values are bound by position and the field names dropped, so seasonPointsRows must give
        // its fields in the order of the column list above.
        std::vector<store::Value> values;
        for (const auto& [field, value] : row)
            values.push_back(value);
        insert.query(values);
    }
    file.exec("COMMIT");
}

std::int64_t RawSchemes::rows(const std::string& table) const
{
    return RawFile(path(table)).rowCount();
}

// Both limits write their mark over SpesPosition, and the club limit passes over birds the member
// limit has marked, so swapping the two would change which birds count. The renumbering between
// them must keep the marks for the same reason.
void RawSchemes::racePasses(const std::string& race, std::int64_t dayLimit, RawUnit* unit) const
{
    std::optional<RawFile> ownFile;
    RawFile& file = RawUnit::open(unit, ownFile, path(race));
    if (unit)
        unit->join(file.db());
    // Level totals: the rows without a ring go, each club counts once from its first row.
    std::int64_t members = 0, pigeons = 0;
    {
        RawFile register_(path("MembersList1"));
        Statement member(register_.db(), "SELECT \"OrgName\" FROM data WHERE \"MemNo\" = ?");
        RawTransaction pass(file.db());
        // The order puts the fastest row of each club first, and it is that row's ClubMembers and
        // ClubPigeons that count.
        Statement walk(file.db(), "SELECT rowid, \"RingNo\", \"Letters\", \"Year\", \"ClubName\", \"ClubMembers\", "
                                  "\"ClubPigeons\", \"MemNo\" FROM data ORDER BY \"ClubName\" DESC, \"Velocity\" DESC");
        Statement drop(file.db(), "DELETE FROM data WHERE rowid = ?");
        Statement repair(file.db(), "UPDATE data SET \"ClubName\" = ? WHERE rowid = ?");
        std::set<std::string> counted;
        std::vector<std::int64_t> drops;
        std::vector<std::pair<std::int64_t, std::string>> repairs;
        while (walk.row()) {
            if (walk.text(1).empty() || walk.text(2).empty() || walk.text(3).empty()) {
                drops.push_back(walk.integer(0));
                continue;
            }
            const std::string club = walk.text(4);
            // A row with a blank club adds nothing to the totals of this pass; its club is filled
            // in below from the member's OrgName, or stays blank when the member is not on the
            // list.
            if (club.empty())
                repairs.emplace_back(walk.integer(0), walk.text(7));
            else if (counted.insert(club).second) {
                // Two rows of a club with 20 members and one row of a club with 15 give 35, not
                // 55.
                members += walk.integer(5);
                pigeons += walk.integer(6);
            }
        }
        for (const auto row : drops)
            drop.query({row});
        for (const auto& [row, memNo] : repairs)
            if (member.query({memNo}))
                repair.query({member.text(0), row});
        pass.commit();
    }
    {
        RawTransaction pass(file.db());
        Statement walk(file.db(), "SELECT rowid, \"DivMembers\", \"DivPigeons\" FROM data");
        Statement update(file.db(), "UPDATE data SET \"DivMembers\" = ?, \"DivPigeons\" = ? WHERE rowid = ?");
        std::vector<std::int64_t> changed;
        // An empty total differs from every number, so rows without totals are filled even when
        // the new total is 0.
        while (walk.row())
            if (walk.integerOrNone(1) != members || walk.integerOrNone(2) != pigeons)
                changed.push_back(walk.integer(0));
        for (const auto row : changed)
            update.query({members, pigeons, row});
        pass.commit();
        std::optional<RawFile> ownProgramme;
        RawFile& programme = RawUnit::open(unit, ownProgramme, path("RaceMap1"));
        if (unit)
            unit->join(programme.db());
        // The subquery holds the update to one row, the first by race type, should a race name
        // occur twice. An unknown name yields NULL and updates nothing.
        Statement totals(programme.db(), "UPDATE data SET \"Members\" = ?, \"Pigeons\" = ? WHERE rowid = "
                                         "(SELECT rowid FROM data WHERE \"RaceName\" = ? ORDER BY \"RaceName\", "
                                         "\"RaceType\" LIMIT 1)");
        totals.query({members, pigeons, race});
    }
    // Co-efficients, positions and categories along the velocity order.
    rawLevelPass(file, race::Level::Division, false);
    // Renumbering with the name repair.
    {
        RawTransaction pass(file.db());
        Statement walk(file.db(), "SELECT rowid, \"OrgName\", \"ClubName\" FROM data");
        Statement update(file.db(), "UPDATE data SET \"OrgName\" = ? WHERE rowid = ?");
        std::vector<std::pair<std::int64_t, std::string>> repairs;
        while (walk.row())
            if (walk.text(1).rfind("Label", 0) == 0)
                repairs.emplace_back(walk.integer(0), walk.text(2));
        for (const auto& [row, club] : repairs)
            update.query({club, row});
        pass.commit();
    }
    // Numbers every ringed bird afresh, including those still marked from an earlier run, so the
    // limits below start from the full order.
    renumberSpes(file, false);
    // Member limits: overnight or not, then each member's birds beyond the limit.
    {
        Statement night(file.db(), "SELECT \"NightTimeN\" FROM data");
        bool overnight = false;
        while (night.row())
            if (!night.text(0).empty() && night.text(0) != "00:00:00")
                overnight = true;
        // One row with a night time makes the whole race overnight. A night limit of 99 or 1000 is
        // passed over, and the day limit then holds for overnight races too.
        const std::int64_t limit = overnight && kNightLimit != 99 && kNightLimit != 1000 ? kNightLimit : dayLimit;
        RawTransaction pass(file.db());
        Statement walk(file.db(),
                       "SELECT rowid, \"MemNo\", \"Letters\" FROM data ORDER BY \"MemNo\" DESC, \"Velocity\" DESC");
        Statement mark(file.db(), "UPDATE data SET \"MarLimit\" = 'N', \"SpesPosition\" = ? WHERE rowid = ?");
        std::vector<std::int64_t> out;
        std::string memNo;
        std::int64_t k = 0;
        while (walk.row()) {
            if (walk.text(2) == "NoRing")
                continue;
            // Rows come grouped by member, so a change of number is enough to restart the count.
            if (walk.text(1) != memNo) {
                memNo = walk.text(1);
                k = 0;
            }
            // With a limit of 2 a member's birds meet this test with k at 0, 1 and 2, and the
            // third, the slowest, is marked. A limit of 0 marks them all.
            if (k++ >= limit)
                out.push_back(walk.integer(0));
        }
        for (const auto row : out)
            mark.query({excluded, row});
        pass.commit();
    }
    // Closes the gaps the member limit left: 1, 2, mark, 4 becomes 1, 2, mark, 3.
    renumberSpes(file, true);
    // Club limits.
    {
        RawFile limitsFile(path("SchemeClubLimitList"));
        Statement limits(limitsFile.db(), "SELECT \"Clubname\", \"Limit\" FROM data WHERE \"RaceName\" = ?");
        std::vector<std::pair<std::string, std::int64_t>> clubs;
        // The query already stands on the first row, so its result is used before row is called;
        // otherwise the first club would be missed.
        for (bool row = limits.query({race}); row; row = limits.row())
            clubs.emplace_back(limits.text(0), limits.integer(1));
        RawTransaction pass(file.db());
        Statement walk(file.db(), "SELECT rowid, \"Letters\", \"SpesPosition\", \"MarLimit\" FROM data WHERE "
                                  "\"ClubName\" = ? ORDER BY \"ClubName\" DESC, \"Velocity\" DESC");
        Statement keep(file.db(), "UPDATE data SET \"MarLimit\" = 'Y' WHERE rowid = ?");
        Statement mark(file.db(), "UPDATE data SET \"MarLimit\" = 'N', \"SpesPosition\" = ? WHERE rowid = ?");
        for (const auto& [club, limit] : clubs) {
            std::vector<std::int64_t> keeps, marks;
            std::int64_t kept = 0;
            for (bool row = walk.query({club}); row; row = walk.row()) {
                // Birds already out take no place of the club. With a limit of 2 and the fastest
                // of four birds marked, the second and third are kept and the fourth is marked.
                if (walk.text(1) == "NoRing" || walk.integerOrNone(2) == excluded)
                    continue;
                if (kept < limit) {
                    ++kept;
                    if (walk.text(3) != "Y")
                        keeps.push_back(walk.integer(0));
                } else {
                    marks.push_back(walk.integer(0));
                }
            }
            for (const auto row : keeps)
                keep.query({row});
            for (const auto row : marks)
                mark.query({excluded, row});
        }
        pass.commit();
    }
    // The closing reset.
    renumberSpes(file, false);
}

void RawSchemes::run() const { passes(nullptr); }

void RawSchemes::passes(RawUnit* unit) const
{
    {
        RawFile fix(path("FixList"));
        Statement varLimit(fix.db(), "SELECT \"VarLimit\" FROM data LIMIT 1");
        varLimit.row();
        std::optional<RawFile> ownSchemes;
        RawFile& schemes = RawUnit::open(unit, ownSchemes, path("SchemeRegister"));
        Statement flagged(schemes.db(), "SELECT * FROM data WHERE \"Calc\" = 'Y' ORDER BY \"SchemeName\"");
        // The rows are stepped to the end but decide nothing here; Flown alone settles which races
        // run.
        while (flagged.row()) {
        }
    }
    std::vector<std::string> races;
    {
        std::optional<RawFile> ownProgramme;
        RawFile& programme = RawUnit::open(unit, ownProgramme, path("RaceMap1"));
        Statement open(programme.db(), "SELECT \"RaceName\" FROM data WHERE \"Flown\" = 'N' ORDER BY \"RaceName\", "
                                       "\"RaceType\"");
        while (open.row())
            races.push_back(open.text(0));
    }
    // The names are all read before the first pass, because racePasses updates RaceMap1 itself.
    for (const auto& race : races)
        racePasses(race, kDayLimit, unit);
}

void RawSchemes::recalculateAll() const
{
    // One unit, as the recalculation is: every file it writes, from the clearing
    // to the settling, in one transaction committed at the end.
    RawUnit unit;
    // Called more than once for RaceMap1, so opening and joining must accept a file the unit
    // already has.
    const auto write = [&](const std::string& table) -> RawFile& {
        RawFile& file = unit.open(path(table));
        unit.join(file.db());
        return file;
    };
    std::vector<std::string> emptied = {"BestBird4", "MembersRaceList1", "MainPointsRecord1"};
    for (const char* name : schemes::crpuAwardTables)
        emptied.push_back(name);
    for (const auto& table : emptied)
        write(table).exec("DELETE FROM data");
    RawFile& schemes = write("SchemeRegister");
    // NULL and empty names sort first, so at most one blank row goes, and none when the first row
    // has a name.
    schemes.exec("DELETE FROM data WHERE rowid = (SELECT rowid FROM data ORDER BY \"SchemeName\" LIMIT 1) "
                 "AND COALESCE(\"SchemeName\", '') = ''");
    // NULL <> 'Y' is not true in SQL, so without COALESCE the rows with an empty Calc would stay
    // unmarked.
    schemes.exec("UPDATE data SET \"Calc\" = 'Y' WHERE COALESCE(\"Calc\", '') <> 'Y'");
    // Opening looks at races marked "N" or "Y", settling only at "N". A race with rows goes from
    // "Y" to "N" and back to "Y"; one with an empty file gets "" at opening, so neither the passes
    // nor the settling take it up.
    const auto setFlown = [&](bool settle) {
        RawFile& programme = write("RaceMap1");
        Statement walk(programme.db(), "SELECT rowid, \"RaceName\", \"Flown\" FROM data ORDER BY \"RaceName\", "
                                       "\"RaceType\"");
        Statement update(programme.db(), "UPDATE data SET \"Flown\" = ? WHERE rowid = ?");
        std::vector<std::pair<std::int64_t, std::string>> changes;
        while (walk.row()) {
            const std::string flown = walk.text(2);
            if (settle ? flown != "N" : flown != "N" && flown != "Y")
                continue;
            // A race file the run holds is read through its connection, as the store's share one.
            const std::string racePath = path(walk.text(1));
            std::optional<RawFile> ownRace;
            // At settling the race's changes are not yet committed, and a second connection would
            // not see them, such as rows the passes deleted.
            RawFile* held = unit.held(racePath);
            RawFile& race = held ? *held : ownRace.emplace(racePath);
            Statement any(race.db(), "SELECT 1 FROM data LIMIT 1");
            const std::string now = any.row() ? (settle ? "Y" : "N") : "";
            if (now != flown)
                changes.emplace_back(walk.integer(0), now);
        }
        for (const auto& [row, flown] : changes)
            update.query({flown, row});
    };
    setFlown(false);
    {
        Statement limits(schemes.db(), "SELECT \"MemberLimit\", \"NightLimit\", \"Calc\" FROM data WHERE "
                                       "\"SchemeName\" = 'MemberLimit'");
        limits.row();
    }
    // Belongs between the two setFlown calls: it takes the races the first one opened, and the
    // second judges them by the rows left afterwards.
    passes(&unit);
    setFlown(true);
    schemes.exec("UPDATE data SET \"Calc\" = '' WHERE COALESCE(\"Calc\", '') <> ''");
    unit.commit();
}

}
