/*
 * Builds a season in plain SQLite files and runs the league step over it with hand-written SQL, as
 * the yardstick for the store. createSeason must come first; after that runStep takes the races
 * with the wanted Flown value, adds their birds to the three performance tables, and rebuilds the
 * four sum tables from those. Each public call opens the tables and closes them again, so nothing
 * is carried between calls except what lies on disk. The writes of a step go through one RawUnit,
 * which commits at its end.
 */
#include "raw_league.h"

#include "league/all_distances.h"
#include "league/category_sums.h"
#include "league/cents.h"
#include "league/distance_bands.h"
#include "catalogue/catalogue_entry.h"
#include "catalogue/race_file.h"
#include "race/failed_to_ring_out.h"
#include "raw_file.h"
#include "raw_sql.h"
#include "raw_unit.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

namespace bench {

namespace {

namespace fs = std::filesystem;

// The league's own tables: Short, Middle, Long, then All Distances for the sums.
const league::CategoryTables& category(int i)
{
    // Takes 0 to 2 only; the fourth sum table has no performance table behind it.
    return league::tablesOf(league::allCategories[static_cast<std::size_t>(i)]);
}
std::string sumTable(int i) { return i < 3 ? category(i).sumTable : league::allSumTable; }

// Brings the rows of one ring next to each other whatever the case of their letters.
constexpr const char* ringOrder = "\"Letters\" COLLATE NOCASE, \"Year\" COLLATE NOCASE, \"RingNo\" COLLATE NOCASE";
constexpr const char* sameRing = "\"Letters\" = ? AND \"Year\" = ? AND \"RingNo\" = ?";

Statement& bindRing(Statement& st, int from, const league::Ring& ring)
{
    // Fills three consecutive parameters, so the caller goes on at from + 3: with from 1, the race
    // name is parameter 4.
    return st.bind(from, ring.letters).bind(from + 1, ring.year).bind(from + 2, ring.ringNo);
}

}

// One table file with its statements, each prepared at its first use and kept.
class RawDatabase {
public:
    explicit RawDatabase(const std::string& path) : m_file(path) {}

    void exec(const std::string& sql) { m_file.exec(sql); }
    sqlite3* db() const { return m_file.db(); }
    Statement& prepare(const std::string& sql)
    {
        // The SQL text is the key, so equal texts share one statement and must not be in use in
        // two places at once. The reference stays good as the map grows, because the map holds
        // pointers.
        auto& slot = m_statements[sql];
        if (!slot)
            slot = std::make_unique<Statement>(m_file.db(), sql);
        return *slot;
    }
    // The store's layout: its indexes end in the key's fields, so a walk on one needs no sort.
    void create(const store::TableDef& def) { createTable(m_file.db(), "data", def); }

private:
    RawFile m_file;   // closed after the statements, which go first
    std::map<std::string, std::unique_ptr<Statement>> m_statements;
};

RawLeague::RawLeague(const std::string& folder) : m_folder(folder) {}

// Defined here because deleting a RawDatabase needs its full definition.
RawLeague::~RawLeague() = default;

// Bound at each call and let go at its end, as the step binds its tables.
void RawLeague::openTables()
{
    auto open = [&](const std::string& table) {
        return std::make_unique<RawDatabase>((fs::path(m_folder) / (table + ".sqlite")).string());
    };
    m_programme = open("RaceMap1");
    for (int i = 0; i < 3; ++i)
        m_performances[i] = open(category(i).table);
    for (int i = 0; i < 4; ++i)
        m_sums[i] = open(sumTable(i));
}

void RawLeague::closeTables()
{
    // Dropping a database also drops its prepared statements, so the next step prepares them
    // afresh.
    m_programme.reset();
    for (auto& db : m_performances)
        db.reset();
    for (auto& db : m_sums)
        db.reset();
}

void RawLeague::createSeason()
{
    openTables();
    m_programme->create(catalogue::findCatalogueEntry("RaceMap1")->def);
    for (int i = 0; i < 3; ++i)
        m_performances[i]->create(catalogue::findCatalogueEntry(category(i).table)->def);
    for (int i = 0; i < 4; ++i)
        m_sums[i]->create(catalogue::findCatalogueEntry(sumTable(i))->def);
    for (int race = 0; race < kRaces; ++race) {
        const std::string name = raceName(race);
        // Race type, flown mark and the fixed bird values below equal those of the store's season,
        // so both sides settle the same data.
        m_programme->prepare("INSERT INTO data(\"RaceName\", \"RaceType\", \"Flown\") VALUES(?, ?, ?)")
            .bind(1, name)
            .bind(2, std::string("Old Birds"))
            .bind(3, std::string("Y"))
            .run();
        RawDatabase file((fs::path(m_folder) / (name + ".sqlite")).string());
        file.create(catalogue::raceFileDef(name, race::Level::Club));
        // One transaction per race, so its inserts share a single commit.
        file.exec("BEGIN");
        Statement& insert = file.prepare(
            "INSERT INTO data(\"MemNo\", \"Letters\", \"Year\", \"RingNo\", \"Velocity\", \"Distance\", "
            "\"MemberName\", \"ClubName\", \"BirdSex\", \"ClubMembers\", \"ClubPigeons\", \"ReleaseDate\") "
            "VALUES(?, 'ZA', '2024', ?, ?, ?, ?, 'Kestrels', 'C', 50, ?, 46123.0)");
        for (const SeasonBird& b : raceBirds(race))
            insert.bind(1, b.memNo)
                .bind(2, b.ringNo)
                .bind(3, b.velocity)
                .bind(4, b.distance)
                .bind(5, b.memberName)
                .bind(6, static_cast<long long>(kBirdsPerRace))
                .run();
        file.exec("COMMIT");
    }
    closeTables();
}

void RawLeague::emptyLeague()
{
    // The programme and race files are left alone, so the next settled step has every performance
    // to insert again.
    openTables();
    for (auto& db : m_performances)
        db->exec("DELETE FROM data");
    for (auto& db : m_sums)
        db->exec("DELETE FROM data");
    closeTables();
}

void RawLeague::runStep(bool settledRaces)
{
    openTables();
    // One unit, as the step is: each file it writes commits once, at the end.
    RawUnit unit;
    // The races go first, because the sums are computed from the performance rows they add.
    racePass(settledRaces ? "Y" : "N", unit);
    rebuildSums(unit);
    // Must precede closeTables, as the unit has joined connections which that call closes.
    unit.commit();
    closeTables();
}

void RawLeague::racePass(const std::string& flown, RawUnit& unit)
{
    // The names are gathered before any race is taken, so the programme's walk is over by then.
    std::vector<std::string> races;
    Statement& list =
        m_programme->prepare("SELECT \"RaceName\" FROM data WHERE \"Flown\" = ? ORDER BY \"RaceName\", \"RaceType\"");
    list.bind(1, flown);
    while (list.row()) {
        const std::string race = list.text(0);
        // A race listed without a file is passed over. One listed under two race types is taken
        // once: the list is sorted by name, so comparing with the last name kept is enough.
        if (fs::exists(fs::path(m_folder) / (race + ".sqlite")) && (races.empty() || races.back() != race))
            races.push_back(race);
    }
    list.reset();
    for (const auto& race : races)
        takeRace(race, unit);
}

void RawLeague::takeRace(const std::string& race, RawUnit& unit)
{
    // Kept open to the end, as the step's unit keeps each race file it takes.
    RawFile& file = unit.open((fs::path(m_folder) / (race + ".sqlite")).string());
    for (auto& db : m_performances)
        unit.join(db->db());
    // Fastest first, which makes the walk the finishing order; equal velocities fall back on the
    // key fields, so places come out the same on each run.
    Statement rows(
        file.db(),
        "SELECT rowid, \"Letters\", \"Year\", \"RingNo\", \"Distance\", \"ClubName\", \"MemberName\", \"BirdSex\", "
        "\"ClubMembers\", \"ClubPigeons\", \"ReleaseDate\" FROM data "
        "ORDER BY \"Velocity\" DESC, \"MemNo\", \"Letters\", \"Year\", \"RingNo\"");
    std::vector<long long> incomplete;
    long long place = 1;
    while (rows.row()) {
        const league::Ring ring{rows.text(1), rows.text(2), rows.text(3)};
        if (!ring.complete()) {
            // Only noted here and deleted after the walk, since deleting from a table while
            // reading it can disturb the read. Such a row takes no place: if the second of three
            // rows is incomplete, the third gets place 2.
            incomplete.push_back(rows.integer(0));
            continue;
        }
        // These rows take no place either, but they stay in the race file.
        if (race::isFailedToRingOut(ring.letters))
            continue;
        const std::optional<double> distance = rows.isNull(4) ? std::nullopt : std::optional<double>(rows.real(4));
        const long long pigeons = rows.integer(9);
        // Thousandths of the field, lower being better: place 3 among 150 pigeons gives 1000 * 3 /
        // 150 = 20. Without a pigeon count the value is a flat 200.
        const double coefficient = pigeons > 0 ? 1000.0 * static_cast<double>(place) / static_cast<double>(pigeons)
                                               : 200.0;
        // One bird can go into several tables, or none. The insert reads the distance
        // unconditionally, so a missing distance must yield no category.
        for (league::Category c : league::categoriesOf(distance)) {
            // The category's number serves as the index, so it must agree with its position in
            // allCategories, by which openTables filled the array.
            RawDatabase& table = *m_performances[static_cast<int>(c)];
            Statement& found = table.prepare("SELECT 1 FROM data WHERE " + std::string(sameRing)
                                             + " AND \"RaceName\" = ?");
            const bool stored = bindRing(found, 1, ring).bind(4, race).row();
            found.reset();
            // A performance already stored is left as it is, so running the step again neither
            // doubles nor overwrites it.
            if (stored)
                continue;
            bindRing(table.prepare("INSERT INTO data(\"Letters\", \"Year\", \"RingNo\", \"RaceName\", \"ClubName\", "
                                   "\"MemberName\", \"Distance\", \"BirdSex\", \"ClubPosition\", \"ClubMembers\", "
                                   "\"ClubPigeons\", \"ClubEfficient\", \"ReleaseDate\") "
                                   "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     1, ring)
                .bind(4, race)
                .bind(5, rows.text(5))
                .bind(6, rows.text(6))
                .bind(7, *distance)
                .bind(8, rows.text(7))
                .bind(9, place)
                .bind(10, rows.integer(8))
                .bind(11, pigeons)
                .bind(12, coefficient)
                .bind(13, rows.real(10))
                .run();
        }
        // Reached for each bird that is placed, even when it was stored before or fits no
        // category, so the places of later birds do not depend on what the tables hold.
        ++place;
    }
    rows.reset();
    // The race's deletions are part of the step's unit.
    if (!incomplete.empty()) {
        // Joined only when there is something to delete; otherwise the race file is just read.
        unit.join(file.db());
        Statement remove(file.db(), "DELETE FROM data WHERE rowid = ?");
        for (long long rowid : incomplete)
            remove.bind(1, rowid).run();
    }
}

namespace {

// Every row of a performance table in its bird order; rows without a complete
// ring are deleted, as the league does.
std::vector<league::Performance> readPerformances(RawDatabase& table)
{
    // Within a ring the lowest coefficient, thus the best result, comes first, and the race name
    // settles ties.
    Statement& walk = table.prepare(
        "SELECT rowid, \"Letters\", \"Year\", \"RingNo\", \"ClubEfficient\", \"RaceName\", \"MemberName\", "
        "\"BirdSex\", \"Flag\" FROM data ORDER BY "
        + std::string(ringOrder) + ", \"ClubEfficient\", \"RaceName\" COLLATE NOCASE");
    std::vector<league::Performance> rows;
    std::vector<long long> incomplete;
    while (walk.row()) {
        const league::Ring ring{walk.text(1), walk.text(2), walk.text(3)};
        if (!ring.complete()) {
            incomplete.push_back(walk.integer(0));
            continue;
        }
        const std::string flag = walk.text(8);
        const char stored = flag.empty() ? league::noFlag : flag.front();
        // The flag goes in twice, as the current one and as the stored one, so that writeFlags can
        // tell which rows changed. Empty text is read as noFlag.
        rows.push_back({ring, walk.real(4), walk.text(5), walk.text(6), walk.text(7), stored, stored});
    }
    walk.reset();
    // Deleted only once the walk has been reset, for the same reason as in takeRace.
    for (long long rowid : incomplete)
        table.prepare("DELETE FROM data WHERE rowid = ?").bind(1, rowid).run();
    return rows;
}

void writeFlags(RawDatabase& table, const std::vector<league::Performance>& rows)
{
    Statement& update = table.prepare("UPDATE data SET \"Flag\" = ? WHERE " + std::string(sameRing)
                                      + " AND \"RaceName\" = ?");
    for (const auto& p : rows) {
        // Unchanged flags cost no write.
        if (p.flag == p.storedFlag)
            continue;
        if (p.flag == league::noFlag)
            update.bind(1, std::string());
        else
            update.bind(1, std::string(1, p.flag));
        update.bind(2, p.ring.letters).bind(3, p.ring.year).bind(4, p.ring.ringNo).bind(5, p.race).run();
    }
}

void writeSums(RawDatabase& table, const league::SumRows& built, bool withTotal)
{
    // The table is filled from nothing each time, so birds that no longer have a sum leave no row
    // behind.
    table.exec("DELETE FROM data");
    // Pointers are sorted instead of the rows, which keeps built unchanged; it must outlive this
    // list.
    std::vector<const league::SumRow*> rows;
    for (const auto& row : built.rows())
        rows.push_back(&row);
    std::sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->ring < b->ring; });
    // The first nine parameters are the same in both forms, so only the tenth, ScoreTot, needs a
    // condition below.
    Statement& insert = table.prepare(withTotal
                                          ? "INSERT INTO data(\"Letters\", \"Year\", \"RingNo\", \"MemberName\", "
                                            "\"BirdSex\", \"ClubEfficient\", \"Score\", \"ScoreP\", \"Pos\", "
                                            "\"ScoreTot\") VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                                          : "INSERT INTO data(\"Letters\", \"Year\", \"RingNo\", \"MemberName\", "
                                            "\"BirdSex\", \"ClubEfficient\", \"Score\", \"ScoreP\", \"Pos\") "
                                            "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
    long long pos = 0;
    for (const auto* row : rows) {
        insert.bind(1, row->ring.letters)
            .bind(2, row->ring.year)
            .bind(3, row->ring.ringNo)
            .bind(4, row->memberName)
            .bind(5, row->birdSex)
            .bind(6, league::roundToCents(row->total))
            .bind(7, static_cast<long long>(row->score))
            .bind(8, static_cast<long long>(row->scoreP))
            .bind(9, ++pos);
        if (withTotal)
            insert.bind(10, static_cast<long long>(row->scoreTot.value_or(0)));
        insert.run();
    }
}

}

void RawLeague::rebuildSums(RawUnit& unit)
{
    // Joined before the reads, because readPerformances may already delete rows.
    for (auto& db : m_performances)
        unit.join(db->db());
    for (auto& db : m_sums)
        unit.join(db->db());
    // The same work in memory as the league's: only the reads and writes are raw.
    league::CategoryPerformances rows{readPerformances(*m_performances[0]), readPerformances(*m_performances[1]),
                                      readPerformances(*m_performances[2])};
    const league::SumRows categories[] = {league::categorySums(rows.shortRows, category(0).counted),
                                          league::categorySums(rows.middleRows, category(1).counted),
                                          league::categorySums(rows.longRows, category(2).counted)};
    // Needs the middle and long sums, so it follows the category sums.
    const league::SumRows all = league::allDistances(rows, categories[1], categories[2]);
    // Written after all sums are computed, so the flags saved are the final ones; the short
    // table's flags are not written.
    writeFlags(*m_performances[1], rows.middleRows);
    writeFlags(*m_performances[2], rows.longRows);
    for (int i = 0; i < 3; ++i)
        writeSums(*m_sums[i], categories[i], true);
    // The all-distances table is written without ScoreTot.
    writeSums(*m_sums[3], all, false);
}

}
