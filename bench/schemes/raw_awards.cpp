/*
 * Runs the award passes and the summary directly on SQLite, with one database file per table in
 * one folder. Both passes read a race into memory sorted by member, collect the bird and loft rows
 * in Upserts, and write them out after each race; the combined tables are then rebuilt from the
 * short, middle and long ones. The summary reads one finished table and totals it by ring or by
 * flyer. createSeason must come first, since the rest works on the files it makes, and a summary
 * needs a pass before it. Places, points, ages and distance classes come from the shared scheme
 * rules.
 */
#include "raw_awards.h"

#include "award_season.h"
#include "raw_file.h"
#include "raw_sql.h"

#include "catalogue/catalogue_entry.h"
#include "catalogue/race_file.h"
#include "race/level.h"
#include "schemes/award_keys.h"
#include "schemes/award_rules.h"
#include "schemes/award_tables.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace bench {

namespace {

namespace fs = std::filesystem;
using Row = std::vector<std::pair<std::string, store::Value>>;

// The table must be in the catalogue, as the entry found is used without a check.
store::TableDef catalogueDef(const std::string& table)
{
    return catalogue::findCatalogueEntry(table)->layoutAt(race::Level::Club);
}

// The catalogue's spelling of a table named without regard to case ("OldBirdMId"):
// one file per table, whatever the list calls it.
std::string catalogueName(const std::string& table) { return catalogueDef(table).name; }

// A race row held in memory, with the club level's member and bird totals and the position at that
// level.
struct RaceRow {
    std::string memNo, member, club, letters, year, ring;
    double velocity, distance, date;
    std::int64_t members, pigeons, position, shipped;
    // Rows without a ring or without a velocity earn nothing, and the UPR pass doesn't count them
    // among a member's birds either.
    bool valid() const { return letters != "NoRing" && velocity != 0; }
    // At most the first seven characters of the ring number; a shorter one stays whole.
    std::string band() const { return ring.substr(0, 7); }
};

std::vector<RaceRow> readRace(const std::string& path)
{
    RawFile file(path);
    // The columns are read by position into RaceRow, so this list, the reads below and the
    // struct's members must keep one order. The sorting matters as well: both passes need a
    // member's rows side by side, and they take the first ones as that member's fastest.
    Statement walk(file.db(), "SELECT \"MemNo\", \"MemberName\", \"ClubName\", \"Letters\", \"Year\", \"RingNo\", "
                              "\"Velocity\", \"Distance\", \"ReleaseDate\", \"ClubMembers\", \"ClubPigeons\", "
                              "\"ClubPosition\", \"BirdsShipped\" FROM data ORDER BY \"MemNo\" DESC, \"Velocity\" DESC");
    std::vector<RaceRow> rows;
    while (walk.row())
        rows.push_back({walk.text(0), walk.text(1), walk.text(2), walk.text(3), walk.text(4), walk.text(5),
                        walk.real(6), walk.real(7), walk.real(8), walk.integer(9), walk.integer(10), walk.integer(11),
                        walk.integer(12)});
    return rows;
}

// Keyed upserts into one table, one transaction per flush.
class Upserts {
public:
    // The last row put under a key wins but keeps the place of the first, so a key put twice
    // before a flush is written once.
    void put(const std::string& table, std::vector<store::Value> key, Row row)
    {
        auto& t = m_tables[table];
        // The index entry is the position the row is about to take in the list. The key is copied
        // here because the list needs it as well.
        auto [at, added] = t.index.try_emplace(key, t.rows.size());
        if (!added) {
            t.rows[at->second].second = std::move(row);
            return;
        }
        t.rows.emplace_back(std::move(key), std::move(row));
    }

    // Writes the pending rows table by table, each table in its own file and transaction, then
    // forgets them.
    void flush(const std::function<std::string(const std::string&)>& path)
    {
        for (auto& [name, t] : m_tables) {
            RawFile file(path(name));
            // The table's name decides the key: three parts for a loft table, five for a bird
            // table. The callers of put must give the parts in the order of these conditions.
            const bool loft = name.find("Loft") != std::string::npos;
            const std::string keyWhere = loft ? "\"Clubname\" = ? AND \"RaceName\" = ? AND \"Flyer\" = ?"
                                              : "\"Clubname\" = ? AND \"RaceName\" = ? AND \"BandNo\" = ? AND "
                                                "\"Letters\" = ? AND \"Year\" = ?";
            Statement find(file.db(), "SELECT rowid FROM data WHERE " + keyWhere);
            // Prepared once per column list, as a writer that keeps its statements does.
            std::map<std::string, std::unique_ptr<Statement>> prepared;
            // The SQL text is the cache key. Loft rows with one, two or three birds have different
            // column lists and so get a statement each.
            const auto statement = [&](const std::string& sql) -> Statement& {
                auto& st = prepared[sql];
                if (!st)
                    st = std::make_unique<Statement>(file.db(), sql);
                return *st;
            };
            file.exec("BEGIN IMMEDIATE");
            for (const auto& [key, row] : t.rows) {
                std::string columns, marks, sets;
                std::vector<store::Value> values;
                for (const auto& [field, value] : row) {
                    columns += (columns.empty() ? "" : ", ") + quoted(field);
                    marks += marks.empty() ? "?" : ", ?";
                    sets += (sets.empty() ? "" : ", ") + quoted(field) + " = ?";
                    values.push_back(value);
                }
                if (find.query(key)) {
                    // The row id comes last in the values because its placeholder follows those of
                    // the SET list. Columns missing from the row keep what they held.
                    values.push_back(find.integer(0));
                    statement("UPDATE data SET " + sets + " WHERE rowid = ?").query(values);
                } else {
                    statement("INSERT INTO data (" + columns + ") VALUES (" + marks + ")").query(values);
                }
            }
            prepared.clear();
            file.exec("COMMIT");
        }
        // Without this, every later flush would write the rows of all earlier races again.
        m_tables.clear();
    }

private:
    // Rows in the order they were first put, and the position of each key among them. Rows are not
    // removed singly, so the positions stay right until the flush.
    struct Pending {
        std::vector<std::pair<std::vector<store::Value>, Row>> rows;
        std::map<std::vector<store::Value>, std::size_t> index;
    };
    std::map<std::string, Pending> m_tables;
};

// One table to copy from, the order to read it in and the number of rows to take per ring or
// flyer.
struct AllSource {
    const char* table;
    const char* order;
    int limit;
};

// Refills a combined table with the first rows of each ring or flyer from every source. Sources
// are read in the order given, and a row whose key was already copied is passed over, so the
// earlier source wins.
void rebuildAll(const std::function<std::string(const std::string&)>& path, const char* all, bool loft,
                const std::vector<AllSource>& sources)
{
    RawFile target(path(all));
    target.exec("DELETE FROM data");
    // The combined table's fields are selected from the sources by name, so each source must have
    // all of them.
    const store::TableDef def = catalogueDef(all);
    std::string columns, marks;
    for (const auto& f : def.fields) {
        columns += (columns.empty() ? "" : ", ") + quoted(f.name);
        marks += marks.empty() ? "?" : ", ?";
    }
    std::vector<std::vector<store::Value>> copies;
    // Shared by all sources, unlike the group and its count, which start afresh with each one.
    std::set<std::vector<std::string>> keys;
    for (const AllSource& s : sources) {
        RawFile source(path(s.table));
        Statement walk(source.db(), "SELECT " + columns + " FROM data ORDER BY " + s.order);
        std::vector<std::string> group;
        int taken = 0;
        const auto col = [&](const char* name) { return walk.text(def.fieldIndex(name)); };
        while (walk.row()) {
            std::vector<std::string> g = loft ? std::vector<std::string>{col("Flyer")}
                                              : std::vector<std::string>{col("BandNo"), col("Letters"), col("Year")};
            // Works only because the orders passed in sort by flyer or ring first, which puts the
            // rows of a group together.
            if (g != group) {
                group = std::move(g);
                taken = 0;
            }
            std::vector<std::string> key = {col("Clubname"), col("RaceName")};
            if (loft)
                key.push_back(col("Flyer"));
            else
                key.insert(key.end(), {col("BandNo"), col("Letters"), col("Year")});
            // The limit is tested first, so a row dropped by it leaves no key behind and may still
            // come in from a later source. A duplicate is skipped without using up the limit. With
            // limit 2 and new races A, B and C in the short table, A and B are copied, and C can
            // still come from the middle one.
            if (taken >= s.limit || !keys.insert(key).second)
                continue;
            ++taken;
            std::vector<store::Value> values;
            for (std::size_t i = 0; i < def.fields.size(); ++i) {
                // Copies each value in the type it is stored in, so a NULL doesn't turn into 0 or
                // an empty text.
                switch (sqlite3_column_type(walk, static_cast<int>(i))) {
                case SQLITE_NULL: values.emplace_back(); break;
                case SQLITE_INTEGER: values.emplace_back(walk.integer(static_cast<int>(i))); break;
                case SQLITE_FLOAT: values.emplace_back(walk.real(static_cast<int>(i))); break;
                default: values.emplace_back(walk.text(static_cast<int>(i)));
                }
            }
            copies.push_back(std::move(values));
        }
    }
    target.exec("BEGIN IMMEDIATE");
    Statement insert(target.db(), "INSERT INTO data (" + columns + ") VALUES (" + marks + ")");
    for (const auto& values : copies)
        insert.query(values);
    target.exec("COMMIT");
}

// Within a ring the club name sorts before the points, so the highest points come first only among
// rows of one club.
const char* crpuRing = "\"BandNo\" DESC, \"Letters\" DESC, \"Year\" DESC, \"ClubName\" DESC, \"Points\" DESC";
// Sorts by flyer and club with the highest points first; the race and ring fields settle ties.
const char* fly = "\"Flyer\" DESC, \"ClubName\" DESC, \"Points\" DESC, \"RaceName\" DESC, \"BandNo\" DESC, "
                  "\"Letters\" DESC, \"Year\" DESC";
// Has no points in it: a ring's rows come by club and race name. Names sort as text, so "Award
// Race 10" comes before "Award Race 2".
const char* uprRing = "\"BandNo\" COLLATE NOCASE, \"Letters\" COLLATE NOCASE, \"Year\" COLLATE NOCASE, "
                      "\"ClubName\" COLLATE NOCASE, \"RaceName\" COLLATE NOCASE";

// The row both passes write for a bird. The flyer is the member's name, not the number, and only
// the UPR pass adds the birds shipped.
Row birdRow(const RaceRow& r, const std::string& race, double points, bool shipped)
{
    Row row = {{"Clubname", r.club}, {"RaceName", race},   {"BandNo", r.band()},   {"Letters", r.letters},
               {"Year", r.year},     {"Distance", r.distance}, {"RaceDate", r.date}, {"Flyers", r.members},
               {"Birds", r.pigeons}, {"Position", r.position}, {"Flyer", r.member},  {"Points", points}};
    if (shipped)
        row.emplace_back("BirdsShipped", r.shipped);
    return row;
}

}

RawAwards::RawAwards(std::string folder) : m_folder(std::move(folder)) {}

std::string RawAwards::path(const std::string& table) const { return (fs::path(m_folder) / (table + ".db")).string(); }

// Creates the empty award tables, the summary table and the filled race files. The award tables go
// through the catalogue's spelling, so two spellings of a name lead to one file.
void RawAwards::createSeason()
{
    fs::create_directories(m_folder);
    for (const char* name : schemes::crpuAwardTables)
        RawFile(path(catalogueName(name))).create(catalogueDef(name));
    for (const char* name : schemes::uprAwardTables)
        RawFile(path(catalogueName(name))).create(catalogueDef(name));
    RawFile(path("USumBird")).create(catalogueDef("USumBird"));
    for (int race = 0; race < kAwardRaces; ++race) {
        const std::string name = awardRaceName(race);
        RawFile file(path(name));
        file.create(catalogue::raceFileDef(name, race::Level::Club));
        file.insert(awardRaceRows(race));
    }
}

// Puts every bird placed within the award places into the table of its age and distance class, and
// the first three such birds of each member into a loft row.
void RawAwards::crpu() const
{
    const auto at = [this](const std::string& t) { return path(t); };
    // Empties the tables first, so that a repeated pass inserts all its rows again and does the
    // same work as the first.
    for (const char* name : schemes::crpuAwardTables)
        RawFile(path(catalogueName(name))).exec("DELETE FROM data");
    static const char* const birds[3][3] = {{"YoungBirdShort", "YoungBirdMid", "YoungBirdLong"},
                                            {"YearBirdShort", "YearBirdMid", "YearBirdLong"},
                                            {"OldBirdShort", "OldBirdMid", "OldBirdL"}};
    static const char* const lofts[2][3] = {{"YoungLoftShort", "YoungLoftMid", "YoungLoftLong"},
                                            {"OldLoftShort", "OldLoftMid", "OldLoftL"}};
    Upserts writes;
    for (int race = 0; race < kAwardRaces; ++race) {
        const std::string name = awardRaceName(race);
        const std::vector<RaceRow> rows = readRace(path(name));
        // Keyed by loft table, club and member name. The pointers refer to the race's rows, which
        // stay unchanged for as long as this map exists.
        std::map<std::vector<store::Value>, std::vector<std::pair<const RaceRow*, double>>> loftBirds;
        std::size_t begin = 0;
        while (begin < rows.size()) {
            std::size_t end = begin;
            while (end < rows.size() && rows[end].memNo == rows[begin].memNo)
                ++end;
            // Birds already counted for the current member, by loft group and distance class.
            // Yearlings and old birds share the second group.
            int counters[2][3] = {};
            for (std::size_t i = begin; i < end; ++i) {
                const RaceRow& r = rows[i];
                // The number of places depends on the club's member count; with 0 places no bird
                // of the race gets an award.
                const int places = schemes::crpuAwardPlaces(r.members);
                if (!r.valid() || places == 0 || r.position < 1 || r.position > places)
                    continue;
                const auto age = schemes::crpuAge(r.year, kAwardYear);
                if (!age)
                    continue;
                const double points = schemes::crpuAwardPoints(places, r.position, r.distance, r.pigeons);
                const auto classes = schemes::crpuClasses(*age, r.distance);
                const int a = *age == schemes::AwardAge::Young ? 0 : *age == schemes::AwardAge::Yearling ? 1 : 2;
                const int l = a == 0 ? 0 : 1;
                // The classes are tested one by one, so a bird that falls into several is written
                // to a table for each.
                for (int c = 0; c < 3; ++c) {
                    if (!classes[c])
                        continue;
                    writes.put(birds[a][c], {r.club, name, r.band(), r.letters, r.year}, birdRow(r, name, points, false));
                    // Rows come fastest first, so the three kept are the member's fastest with an
                    // award in this class. A fourth finds the counter at 3 and is left out of the
                    // loft row, though its bird row stands.
                    if (counters[l][c]++ < 3)
                        loftBirds[{std::string(lofts[l][c]), r.club, r.member}].emplace_back(&r, points);
                }
            }
            begin = end;
        }
        for (const auto& [key, list] : loftBirds) {
            // An entry is only created together with its first bird, so the list is never empty.
            const RaceRow& first = *list[0].first;
            double sum = 0;
            Row row = {{"Clubname", first.club},    {"RaceName", name},         {"Flyer", first.member},
                       {"BandNo", first.band()},    {"Letters", first.letters}, {"Year", first.year},
                       {"Distance", first.distance}, {"RaceDate", first.date},  {"Position", first.position},
                       {"Flyers", first.members},   {"Birds", first.pigeons},  {"PointsA", list[0].second}};
            static const char* const suffix[] = {"", "1", "2"};
            static const char* const pts[] = {"PointsA", "PointsB", "PointsC"};
            // The first bird's fields are already in the row, so it only adds to the sum; the
            // second and third fill the columns ending in 1 and 2. Points of 10.5, 9.25 and 8 give
            // a total of 27.75. With fewer birds the columns are left out.
            for (std::size_t i = 0; i < list.size() && i < 3; ++i) {
                sum += list[i].second;
                if (i == 0)
                    continue;
                row.emplace_back(std::string("BandNo") + suffix[i], list[i].first->band());
                row.emplace_back(std::string("Letters") + suffix[i], list[i].first->letters);
                row.emplace_back(std::string("Year") + suffix[i], list[i].first->year);
                row.emplace_back(std::string("Pos") + suffix[i], list[i].first->position);
                row.emplace_back(pts[i], list[i].second);
            }
            row.emplace_back("Points", schemes::roundedTo(sum, 2));
            // The map key holds table, club and member; the race name goes between the last two to
            // match the loft key in flush.
            writes.put(std::get<std::string>(key[0]), {key[1], name, key[2]}, std::move(row));
        }
        // Each key contains the race name, so one race's rows can be written without waiting for
        // the next.
        writes.flush(at);
    }
    // Runs after all races, since it reads the finished class tables. A ring gets at most 2 + 2 +
    // 2 = 6 rows here, and at most five among the young birds, whose long table gives one.
    rebuildAll(at, "OldBirdAll", false, {{"OldBirdShort", crpuRing, 2}, {"OldBirdMid", crpuRing, 2}, {"OldBirdL", crpuRing, 2}});
    rebuildAll(at, "YoungBirdAll", false,
               {{"YoungBirdShort", crpuRing, 2}, {"YoungBirdMid", crpuRing, 2}, {"YoungBirdLong", crpuRing, 1}});
    rebuildAll(at, "YearBirdAll", false,
               {{"YearBirdShort", crpuRing, 2}, {"YearBirdMid", crpuRing, 2}, {"YearBirdLong", crpuRing, 2}});
    rebuildAll(at, "OldLoftAll", true, {{"OldLoftShort", fly, 2}, {"OldLoftMid", fly, 2}, {"OldLoftL", fly, 2}});
    rebuildAll(at, "YoungLoftAll", true,
               {{"YoungLoftShort", fly, 2}, {"YoungLoftMid", fly, 2}, {"YoungLoftLong", fly, 1}});
}

// Gives each bird the member's running total of percentages and each loft that total divided by
// the number of counting birds.
void RawAwards::upr() const
{
    const auto at = [this](const std::string& t) { return path(t); };
    for (const char* name : schemes::uprAwardTables)
        RawFile(path(name)).exec("DELETE FROM data");
    static const char* const birds[2][3] = {{"UYoungBirdShort", "UYoungBirdMid", "UYoungBirdLong"},
                                            {"UOldBirdShort", "UOldBirdMid", "UOldBirdL"}};
    static const char* const lofts[2][3] = {{"UYoungLoftShort", "UYoungLoftMid", "UYoungLoftLong"},
                                            {"UOldLoftShort", "UOldLoftMid", "UOldLoftL"}};
    Upserts writes;
    for (int race = 0; race < kAwardRaces; ++race) {
        const std::string name = awardRaceName(race);
        const std::vector<RaceRow> rows = readRace(path(name));
        // The loft table, club and member combinations already written in this race.
        std::set<std::vector<std::string>> loftsMet;
        std::size_t begin = 0;
        while (begin < rows.size()) {
            std::size_t end = begin;
            while (end < rows.size() && rows[end].memNo == rows[begin].memNo)
                ++end;
            // The member's fastest row supplies the birds shipped and the club's member count for
            // the whole block.
            const RaceRow& head = rows[begin];
            const int q = schemes::uprCountingBirds(head.shipped);
            double w = 0;
            int i = 1;
            std::optional<schemes::AwardAge> age;
            // The condition on the places ends the loop at once for a club too small to give
            // awards.
            for (std::size_t k = begin; k < end && schemes::crpuAwardPlaces(head.members) > 0; ++k) {
                const RaceRow& r = rows[k];
                if (!r.valid())
                    continue;
                // Only the first q valid birds add to the total, and one without a percentage adds
                // 0. With q = 2 and percentages 4, 3 and 5, the bird rows get 4, 7 and 7, and the
                // loft ends at 7 / 2 = 3.5.
                if (i <= q)
                    w += schemes::topFifthPercentage(r.position, r.pigeons).value_or(0);
                // The member's first valid bird sets the age for all that follow. If it has none,
                // no rows are written for the member in this race.
                if (i == 1)
                    age = schemes::uprAge(r.year, kAwardYear);
                ++i;
                if (!age)
                    continue;
                const int a = *age == schemes::AwardAge::Young ? 0 : 1;
                const auto classes = schemes::uprClasses(*age, r.distance);
                for (int c = 0; c < 3; ++c)
                    if (classes[c])
                        writes.put(birds[a][c], {r.club, name, r.band(), r.letters, r.year},
                                   birdRow(r, name, schemes::roundedTo(w, 3), true));
                for (int c = 0; c < 3; ++c) {
                    if (!classes[c])
                        continue;
                    // Each further bird replaces the loft row under the same key, so the last
                    // one's values remain. Three decimals are used only on the first write to the
                    // short table; a second bird there brings the points back to two.
                    const bool found = !loftsMet.insert({lofts[a][c], r.club, r.member}).second;
                    writes.put(lofts[a][c], {r.club, name, r.member},
                               {{"Clubname", r.club},
                                {"RaceName", name},
                                {"Flyer", r.member},
                                {"Distance", r.distance},
                                {"RaceDate", r.date},
                                {"Flyers", r.members},
                                {"Birds", r.pigeons},
                                {"Points", schemes::roundedTo(w / q, !found && c == 0 ? 3 : 2)}});
                }
            }
            begin = end;
        }
        writes.flush(at);
    }
    // The bird tables are read in ring order without points, so the limit keeps the first races by
    // name. The loft tables below use the flyer order, which keeps the highest points within a
    // club.
    rebuildAll(at, "UOldBirdAll", false,
               {{"UOldBirdShort", uprRing, 2}, {"UOldBirdMid", uprRing, 2}, {"UOldBirdL", uprRing, 2}});
    rebuildAll(at, "UYoungBirdAll", false,
               {{"UYoungBirdShort", uprRing, 2}, {"UYoungBirdMid", uprRing, 2}, {"UYoungBirdLong", uprRing, 1}});
    rebuildAll(at, "UOldLoftAll", true, {{"UOldLoftShort", fly, 2}, {"UOldLoftMid", fly, 2}, {"UOldLoftL", fly, 2}});
    rebuildAll(at, "UYoungLoftAll", true,
               {{"UYoungLoftShort", fly, 2}, {"UYoungLoftMid", fly, 2}, {"UYoungLoftLong", fly, 1}});
}

// Totals one UPR table into the summary table and returns the number of rows written. The key name
// must exist, as the key found is used without a check.
std::int64_t RawAwards::summary(const std::string& keyName) const
{
    const schemes::AwardKey& key = *schemes::findAwardKey(keyName);
    const bool loft = key.loft();
    RawFile source(path(key.uprTable));
    // The order must keep each group together, and it also decides which races count: for lofts
    // those with the most points, for birds the first by club and race name.
    Statement walk(source.db(), std::string("SELECT \"Flyer\", \"Clubname\", \"BandNo\", \"Letters\", \"Year\", "
                                            "\"Points\", \"Distance\" FROM data ORDER BY ") +
                                    (loft ? fly : uprRing));
    RawFile target(path("USumBird"));
    target.exec("DELETE FROM data");
    target.exec("BEGIN IMMEDIATE");
    // The ten placeholders follow the order of the values in finish. Points and distance are each
    // stored twice, as formatted text and as a number.
    Statement insert(target.db(), "INSERT INTO data (\"Flyer\", \"Clubname\", \"BandNo\", \"Letters\", \"Year\", "
                                  "\"Points1\", \"Points\", \"Races\", \"Distance1\", \"Distance\") "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const int decimals = loft ? 2 : 3;
    std::vector<std::string> group, head;
    double sum = 0, distance = 0;
    int counted = 0;
    std::int64_t written = 0;
    // Writes the group collected so far. The empty group covers the call before the first row and
    // a table without rows; a group with no points or too few races is left out.
    const auto finish = [&] {
        if (group.empty() || sum <= 0 || counted < key.uprMinimum)
            return;
        // The club name is cut to 25 characters for birds only. The distance is also stored as a
        // whole number, so 1250.5 becomes 1251.
        insert.query({head[0], loft ? head[1] : head[1].substr(0, 25), head[2], head[3], head[4],
                      schemes::fixedText(sum, decimals), schemes::roundedTo(sum, decimals),
                      std::int64_t{counted}, schemes::fixedText(distance, decimals),
                      static_cast<std::int64_t>(std::llround(distance))});
        ++written;
    };
    // The two keys measured have no minimum distance.
    while (walk.row()) {
        // A loft is a flyer within one club, while a bird is its ring alone, so its rows from
        // different clubs add up.
        std::vector<std::string> g = loft ? std::vector<std::string>{walk.text(0), walk.text(1)}
                                          : std::vector<std::string>{walk.text(2), walk.text(3), walk.text(4)};
        if (g != group) {
            finish();
            group = std::move(g);
            head = {walk.text(0), walk.text(1), loft ? "" : walk.text(2), loft ? "" : walk.text(3),
                    loft ? "" : walk.text(4)};
            sum = distance = 0;
            counted = 0;
        }
        // Passes over the group's remaining rows but keeps walking, as the next group follows
        // them. With a limit of 3, points of 9, 8, 7 and 6 total 24.
        if (counted == key.uprRaces)
            continue;
        sum += walk.real(5);
        distance += walk.real(6);
        ++counted;
    }
    // No change of group follows the last one, so it is written here, still inside the
    // transaction.
    finish();
    target.exec("COMMIT");
    return written;
}

std::int64_t RawAwards::rows(const std::string& table) const
{
    return RawFile(path(table)).rowCount();
}

}
