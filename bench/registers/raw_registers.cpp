/*
 * Carries out the member register's jobs directly on table files, mostly by reading keys or rowids
 * into memory first and then running one prepared statement per row inside a transaction. The
 * distance runs share the point reader and the keyed update, and they change only distance rows
 * that already exist, so completing the rows has to come first for new pairs to be filled.
 * Completion and purging can also work inside a caller's unit, while the other jobs open and
 * commit their own files.
 */
#include "raw_registers.h"

#include "raw_sql.h"
#include "raw_unit.h"

#include "registers/distance.h"
#include "store/table.h"

#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <unordered_set>

namespace bench {

namespace {

// The line break keeps the two parts apart: without it, "M1" with "1A" and "M11" with "A" would
// both give "M11A".
std::string pairKey(const std::string& memNo, const std::string& station) { return memNo + '\n' + station; }

struct Point {
    std::string name;
    registers::Coordinates at;
};

// The named points of a table whose latitude degrees are not 0, in key order; the
// six co-ordinate columns follow the name.
std::vector<Point> points(const std::string& path, const std::string& select)
{
    std::vector<Point> found;
    RawFile file(path);
    Statement st(file.db(), select);
    while (st.row()) {
        // Columns are read by position, so both selects below must keep the name first, then the
        // three latitude and the three longitude parts; the third part of each is fractional.
        Point p{st.text(0), {{static_cast<int>(st.integer(1)), static_cast<int>(st.integer(2)), st.real(3)},
                             {static_cast<int>(st.integer(4)), static_cast<int>(st.integer(5)), st.real(6)}}};
        if (p.at.hasCoordinates())
            found.push_back(p);
    }
    return found;
}

// Both selects end with their ORDER BY, which lets a caller append a LIMIT.
const char* const loftSelect = "SELECT \"MemNo\", \"Latitude1\", \"Latitude2\", \"Latitude3\", \"Longitude1\", "
                               "\"Longitude2\", \"Longitude3\" FROM data ORDER BY \"MemNo\"";
const char* const stationSelect = "SELECT \"RaceName\", \"Lat1\", \"Lat2\", \"Lat3\", \"Long1\", \"Long2\", "
                                  "\"Long3\" FROM data ORDER BY \"RaceName\"";

// One keyed update of a distance row; true when the row is there.
bool updateDistance(Statement& update, sqlite3* db, double distance, const std::string& memNo,
                    const std::string& station)
{
    update.bind(1, distance);
    update.bind(2, memNo);
    update.bind(3, station);
    update.run();
    // An UPDATE that matches no row sets the change count to 0, while one that writes the same
    // value again still counts.
    return sqlite3_changes(db) > 0;
}

}

void RawRegisters::copyTable(const std::string& storeFolder, const std::string& table, const Rows& rows) const
{
    // The store's table supplies only the layout; the rows come from the caller, and without them
    // the new file stays empty.
    store::Table layout(storeFolder, table);
    layout.open();
    RawFile file(path(table));
    file.create(layout.definition());
    if (!rows.empty())
        file.insert(rows);
}

void RawRegisters::copyTables(const std::string& storeFolder, const Tables& tables) const
{
    for (const auto& [table, rows] : tables)
        copyTable(storeFolder, table, rows);
}

int RawRegisters::completeDistances(RawUnit* unit) const
{
    struct Member {
        std::string memNo, name, club;
    };
    std::vector<std::string> stations;
    {
        RawFile file(path("DistPoint"));
        Statement st(file.db(), "SELECT \"RaceName\" FROM data ORDER BY \"RaceName\"");
        while (st.row())
            stations.push_back(st.text(0));
    }
    std::vector<Member> members;
    {
        std::optional<RawFile> own;
        RawFile& file = RawUnit::open(unit, own, path("MembersList1"));
        Statement st(file.db(), "SELECT \"MemNo\", \"MemberName\", \"OrgName\" FROM data ORDER BY \"MemNo\"");
        while (st.row())
            members.push_back({st.text(0), st.text(1), st.text(2)});
    }
    // Declared at function level because the reference below may point into it and is used until
    // the end.
    std::optional<RawFile> own;
    RawFile& file = RawUnit::open(unit, own, path("DistanceRecord"));
    // Holding the existing pairs in memory replaces a query per pair. With 2,000 members, 61
    // stations and 120,000 rows present, 122,000 look-ups leave 2,000 rows to append.
    std::unordered_set<std::string> present;
    {
        Statement st(file.db(), "SELECT \"MemNo\", \"RaceName\" FROM data ORDER BY \"MemNo\", \"RaceName\"");
        while (st.row())
            present.insert(pairKey(st.text(0), st.text(1)));
    }
    int appended = 0;
    // Inside a unit the commit is left to the unit, so the COMMIT at the end runs only for the
    // transaction begun here.
    if (unit)
        unit->join(file.db());
    else
        file.exec("BEGIN");
    // Distance is not among the columns, so a new row has the column's default until a distance
    // run fills it.
    Statement insert(file.db(), "INSERT INTO data (\"MemNo\", \"RaceName\", \"MemberName\", \"OrgName\") "
                                "VALUES (?, ?, ?, ?)");
    for (const auto& m : members)
        for (const auto& station : stations) {
            // The set is not extended as rows are appended, so the member and station lists must
            // each hold a key once.
            if (present.count(pairKey(m.memNo, station)))
                continue;
            insert.bind(1, m.memNo);
            insert.bind(2, station);
            insert.bind(3, m.name);
            insert.bind(4, m.club);
            insert.run();
            ++appended;
        }
    if (!unit)
        file.exec("COMMIT");
    return appended;
}

int RawRegisters::purgeBlank(const std::string& table, const std::string& field, RawUnit* unit) const
{
    std::optional<RawFile> own;
    RawFile& file = RawUnit::open(unit, own, path(table));
    // The file joins the unit before the transaction object is made on the same connection.
    if (unit)
        unit->join(file.db());
    RawTransaction purge(file.db());
    // The rowids are gathered first so that no row is deleted while the SELECT is still walking
    // the table.
    std::vector<std::int64_t> rows;
    {
        // A field name cannot be bound as a parameter, so it is quoted into the text. NULL never
        // equals a string in SQL, so rows with a NULL field stay.
        Statement st(file.db(), "SELECT rowid FROM data WHERE " + quoted(field) + " = ''");
        while (st.row())
            rows.push_back(st.integer(0));
    }
    Statement remove(file.db(), "DELETE FROM data WHERE rowid = ?");
    for (const auto row : rows) {
        remove.bind(1, row);
        remove.run();
    }
    purge.commit();
    return static_cast<int>(rows.size());
}

int RawRegisters::changeMember(const std::string& oldNo, const std::string& newNo, const std::string& newName) const
{
    std::vector<std::string> tables;
    {
        RawFile programme(path("RaceMap1"));
        Statement st(programme.db(), "SELECT \"RaceName\" FROM data WHERE \"Flown\" = 'Y' ORDER BY \"RaceName\"");
        while (st.row())
            if (std::filesystem::exists(path(st.text(0))))
                tables.push_back(st.text(0));
    }
    for (const char* table : {"BirdRegister", "DistanceRecord", "MainPointsRecord1", "SchemeMembers"})
        tables.emplace_back(table);

    int changed = 0;
    for (const auto& table : tables) {
        // Each file has its own transaction: 30 settled races and the four registers make 34
        // commits.
        RawFile file(path(table));
        // Taking the write lock before the read keeps other connections from changing the rows
        // between finding and updating them.
        file.exec("BEGIN IMMEDIATE");
        // Updating by collected rowid keeps the change of MemNo from disturbing the search that
        // selects on MemNo.
        std::vector<std::int64_t> rows;
        {
            Statement st(file.db(), "SELECT rowid FROM data WHERE \"MemNo\" = ?");
            st.bind(1, oldNo);
            while (st.row())
                rows.push_back(st.integer(0));
        }
        Statement update(file.db(), "UPDATE data SET \"MemNo\" = ?, \"MemberName\" = ? WHERE rowid = ?");
        for (const auto row : rows) {
            update.bind(1, newNo);
            update.bind(2, newName);
            update.bind(3, row);
            update.run();
            ++changed;
        }
        file.exec("COMMIT");
    }
    return changed;
}

int RawRegisters::coordinateDistances(const std::string& formula) const
{
    const auto lofts = points(path("MembersList1"), loftSelect);
    const auto stations = points(path("DistPoint"), stationSelect);
    RawFile file(path("DistanceRecord"));
    file.exec("BEGIN IMMEDIATE");
    Statement update(file.db(), "UPDATE data SET \"Distance\" = ? WHERE \"MemNo\" = ? AND \"RaceName\" = ?");
    int updated = 0;
    for (const auto& loft : lofts)
        for (const auto& station : stations) {
            const auto distance = registers::storedDistance(formula, "Km", loft.at, station.at);
            // A pair without a computable distance or without a distance row is left out of the
            // count; no row is inserted here.
            if (distance && updateDistance(update, file.db(), *distance, loft.name, station.name))
                ++updated;
        }
    file.exec("COMMIT");
    return updated;
}

int RawRegisters::breakPointDistances(const std::string& formula) const
{
    // The limit applies before the co-ordinate check, so if the first row by name has no
    // co-ordinates, no later one is tried and nothing is written.
    std::vector<Point> breakPoint = points(path("BreakPoint"), stationSelect + std::string(" LIMIT 1"));
    if (breakPoint.empty())
        return 0;
    const registers::Coordinates& via = breakPoint.front().at;
    const auto stations = points(path("DistPoint"), stationSelect);
    const auto lofts = points(path("MembersList1"), loftSelect);
    int updated = 0;

    RawFile stationFile(path("DistPoint"));
    stationFile.exec("BEGIN IMMEDIATE");
    // Keeps each station's distance for the pair loop. A station without one never enters the
    // list, so its pairs are left untouched.
    std::vector<std::pair<std::string, double>> breakDistances;
    {
        Statement update(stationFile.db(), "UPDATE data SET \"BreakDistance\" = ? WHERE \"RaceName\" = ?");
        for (const auto& station : stations) {
            const auto distance = registers::storedDistance(formula, "Km", via, station.at);
            if (!distance)
                continue;
            update.bind(1, *distance);
            update.bind(2, station.name);
            update.run();
            breakDistances.emplace_back(station.name, *distance);
            // Stations and pairs share one count: 60 stations and 2,000 lofts with every row
            // present give 60 + 120,000 = 120,060.
            ++updated;
        }
    }

    RawFile distanceFile(path("DistanceRecord"));
    distanceFile.exec("BEGIN IMMEDIATE");
    {
        Statement update(distanceFile.db(),
                         "UPDATE data SET \"Distance\" = ? WHERE \"MemNo\" = ? AND \"RaceName\" = ?");
        for (const auto& loft : lofts) {
            // The loft's leg is the same for every station, so it is worked out once per loft.
            const auto leg = registers::storedDistance(formula, "Km", loft.at, via);
            if (!leg)
                continue;
            for (const auto& [station, breakDistance] : breakDistances)
                if (updateDistance(update, distanceFile.db(), registers::BreakPointDistance(breakDistance, *leg),
                                   loft.name, station))
                    ++updated;
        }
    }
    // The files commit one after the other, distances first; the station transaction stays open
    // until then, so other connections do not see the new BreakDistance values earlier.
    distanceFile.exec("COMMIT");
    stationFile.exec("COMMIT");
    return updated;
}

}
