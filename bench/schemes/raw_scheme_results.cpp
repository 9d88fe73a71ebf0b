/*
 * Computes three result lists of a scheme in plain SQL over one SQLite file per table: a points
 * sheet with a column per race, a list of average speeds, and a list rated on a set number of
 * races. The three jobs share a pattern: clear or rebuild the output file, gather the scheme's
 * rows member by member, insert one row per qualifying member, then read the rows back in ranking
 * order and number them. The writes after the clearing form one transaction on the output file.
 * The source tables must have been created and filled first, and the jobs do not depend on one
 * another.
 */
#include "raw_scheme_results.h"

#include "data_folder.h"
#include "raw_file.h"
#include "raw_sql.h"

#include "catalogue/catalogue_entry.h"
#include "race/level.h"
#include "schemes/points_sheet.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

namespace bench {

namespace {

// PointTemp3 is not among these because its columns depend on the scheme; the points sheet creates
// it on each run.
const char* const allTables[] = {"RaceMap1", "SchemeRaces", "SchemeMembers", "MembersList1", "MainPointsRecord1",
                                 "BestTemp1", "PointTemp"};

struct Race {
    std::string name, type;
};

struct SheetRow {
    std::string memNo, name, club;
    double points = 0;
};

// Formats minutes as minutes and two-digit seconds, dropping the sign: 1.1 becomes 66 seconds and
// gives "1:06", and so does -1.1. Minutes are not carried into hours, so 75 gives "75:00".
std::string toWin(double minutes)
{
    const auto seconds = static_cast<std::int64_t>(std::llround(std::fabs(minutes) * 60.0));
    const std::int64_t s = seconds % 60;
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

}

RawSchemeResults::RawSchemeResults(std::string folder) : m_folder(std::move(folder))
{
    std::filesystem::create_directories(m_folder);
}

std::string RawSchemeResults::path(const std::string& table) const { return m_folder + "/" + table + ".db"; }

void RawSchemeResults::create() const
{
    for (const char* table : allTables)
        RawFile(path(table)).create(catalogue::findCatalogueEntry(table)->layoutAt(race::Level::Club));
}

void RawSchemeResults::fill(const Tables& tables) const
{
    for (const auto& [table, rows] : tables)
        RawFile(path(table)).insert(rows);
}

std::int64_t RawSchemeResults::rows(const std::string& table) const { return RawFile(path(table)).rowCount(); }

void RawSchemeResults::pointsSheet(const std::string& scheme) const
{
    std::vector<Race> flown;
    {
        RawFile map(path("RaceMap1"));
        Statement walk(map.db(), "SELECT RaceName, RaceType FROM data WHERE Flown = 'Y' "
                                 "ORDER BY RaceDate, RaceName, RaceType");
        while (walk.row())
            flown.push_back({walk.text(0), walk.text(1)});
    }
    std::set<std::string> listed;
    {
        RawFile races(path("SchemeRaces"));
        Statement walk(races.db(), "SELECT RaceName FROM data WHERE SchemeName = ?");
        walk.bind(1, scheme);
        while (walk.row())
            listed.insert(walk.text(0));
    }
    std::vector<std::string> counted;
    // A scheme that lists races counts those of them that are flown; one that lists none counts
    // the flown races of the normal program. The date order of the walk is kept, and it decides
    // which race gets which column.
    for (const Race& race : flown)
        if (listed.empty() ? race.type == "Normal Program Races" : listed.count(race.name) > 0)
            counted.push_back(race.name);
    const bool real = listed.empty();

    const std::string sheetPath = path("PointTemp3");
    // The old sheet has to go before the file is opened, as the number of race columns can differ
    // from the last run.
    removeDatabase(sheetPath);
    RawFile sheet(sheetPath);
    // With three races counted, a scheme that lists its races asks for a layout of 4 and one
    // without a list for 3. The loop below fills Points0 to Points2 in both cases.
    sheet.create(schemes::pointsSheetLayout(static_cast<int>(counted.size()) + (real ? 0 : 1), real));
    RawFile points(path("MainPointsRecord1"));
    sheet.exec("BEGIN IMMEDIATE");
    {
        Statement walk(points.db(), "SELECT MemNo, MemberName, OrgName, Points FROM data WHERE SchemeName = ? "
                                    "ORDER BY SchemeName DESC, MemNo DESC");
        walk.bind(1, scheme);
        // Total starts at 0 and not null, because the updates below add to it and null plus a
        // number stays null in SQL.
        Statement add(sheet.db(), "INSERT INTO data (MemNo, MemberName, OrgName, Points, Total) VALUES (?, ?, ?, ?, 0)");
        SheetRow row;
        bool open = false;
        auto post = [&] {
            add.query({row.memNo, row.name.substr(0, 19), row.club.substr(0, 12), row.points});
        };
        while (walk.row()) {
            const std::string memNo = walk.text(0);
            // The walk keeps a member's rows together, so a change of number means the member is
            // complete. Rows B 45, A 30, A 20 post B with 45 here, and A with 50 after the loop.
            // The post must come before the row is reset.
            if (open && memNo != row.memNo)
                post();
            if (!open || memNo != row.memNo)
                row = {memNo, {}, {}, 0};
            open = true;
            row.name = walk.text(1);
            row.club = walk.text(2);
            row.points += static_cast<double>(walk.integer(3));
        }
        // Posts the last member, which no change of number follows; a scheme without rows posts
        // nothing.
        if (open)
            post();
    }
    std::vector<std::pair<std::int64_t, std::string>> order;
    {
        // Ranks by Points, the sum over the member's rows in the scheme, not by Total, which takes
        // in the counted races alone. Equal points keep the order of insertion.
        Statement walk(sheet.db(), "SELECT rowid, MemNo FROM data ORDER BY Points DESC, rowid");
        while (walk.row())
            order.emplace_back(walk.integer(0), walk.text(1));
    }
    Statement find(points.db(), "SELECT Points FROM data WHERE MemNo = ? AND RaceName = ? AND SchemeName = ? "
                                "AND SchemeSubName = ?");
    for (std::size_t k = 0; k < counted.size(); ++k) {
        // The column name has to be part of the SQL text, so the statement is prepared anew for
        // each race.
        const std::string column = "Points" + std::to_string(k);
        Statement found(sheet.db(), "UPDATE data SET Position = ?, " + column + " = ?, Total = Total + ? WHERE rowid = ?");
        Statement placed(sheet.db(), "UPDATE data SET Position = ? WHERE rowid = ?");
        // Starts again for each race over the same order, so a member is given the same position
        // every time.
        std::int64_t position = 0;
        for (const auto& [rowid, memNo] : order) {
            ++position;
            if (find.query({memNo, counted[k], scheme, std::string()})) {
                const std::int64_t value = find.integer(0);
                found.query({position, value, value, rowid});
            } else {
                placed.query({position, rowid});
            }
        }
    }
    sheet.exec("COMMIT");
}

void RawSchemeResults::averages(const std::string& scheme) const
{
    RawFile list(path("BestTemp1"));
    list.exec("DELETE FROM data");
    RawFile members(path("SchemeMembers"));
    RawFile points(path("MainPointsRecord1"));
    list.exec("BEGIN IMMEDIATE");
    {
        Statement walk(members.db(), "SELECT MemNo, MemberName, Part FROM data WHERE SchemeName = ? ORDER BY MemNo");
        walk.bind(1, scheme);
        struct Sums {
            double distance = 0, time = 0;
            std::string club;
        };
        // Keyed by member number, so the sums do not depend on row order; the club is the one on
        // the last row read.
        std::map<std::string, Sums> sums;
        {
            Statement rows(points.db(), "SELECT MemNo, Distance, NomNumber, OrgName FROM data WHERE SchemeName = ? "
                                        "ORDER BY SchemeName DESC, MemNo DESC");
            rows.bind(1, scheme);
            while (rows.row()) {
                Sums& member = sums[rows.text(0)];
                member.distance += rows.real(1);
                member.time += static_cast<double>(rows.integer(2));
                member.club = rows.text(3);
            }
        }
        Statement same(list.db(), "SELECT 1 FROM data WHERE MemberName = ? AND Points = ?");
        Statement add(list.db(), "INSERT INTO data (MemberName, Points, Organisation, Distance, Time, Part) "
                                 "VALUES (?, ?, ?, ?, ?, ?)");
        bool heading = false;
        while (walk.row()) {
            const bool took = walk.text(2) == "Y";
            // The heading goes in once, at the first member whose Part is not Y. Its 0 sorts above
            // the negated averages of that group, and its null Time keeps it out of the numbering
            // below.
            if (!took && !heading) {
                heading = true;
                add.query({std::string("LOFTS THAT MISSED A RACE"), 0.0, store::Value(), store::Value(),
                           store::Value(), std::string("N")});
            }
            const auto found = sums.find(walk.text(0));
            if (found == sums.end())
                continue;
            const auto& [distance, time, club] = found->second;
            const double average = took ? distance / time : -(distance / time);
            std::string name = walk.text(1);
            // A second row with the same name and average gets the member number added, as in
            // "Name (17)"; the first keeps the plain name.
            if (same.query({name, average}))
                name += " (" + walk.text(0) + ")";
            add.query({name, average, club, distance, time, std::string(took ? "Y" : "N")});
        }
    }
    {
        std::vector<std::tuple<std::int64_t, double, double>> order;
        // Part DESC puts the Y rows before the N rows, and the positions run on from one group
        // into the other.
        Statement walk(list.db(), "SELECT rowid, Distance, Time FROM data WHERE Time IS NOT NULL "
                                  "ORDER BY Part DESC, Points DESC, MemberName DESC");
        while (walk.row())
            order.emplace_back(walk.integer(0), walk.real(1), walk.real(2));
        Statement number(list.db(), "UPDATE data SET Position = ?, WinTime = ? WHERE rowid = ?");
        std::int64_t position = 0;
        double leaderDistance = 0, leaderTime = 0;
        for (const auto& [rowid, distance, time] : order) {
            if (position == 0) {
                leaderDistance = distance;
                leaderTime = time;
            }
            // WinTime is how far a member's time lies from what the leader's speed would need over
            // the same distance. A leader with 60000 in 3000 gives 20; a member with 50000 in 2800
            // would have needed 2500, so the gap is 300 seconds, "5:00". The leader gets "0:00".
            const double velocity = leaderDistance / leaderTime;
            number.query({++position, toWin((time - distance / velocity) / 60.0), rowid});
        }
    }
    list.exec("COMMIT");
}

void RawSchemeResults::aceList(const std::string& scheme, const std::string& subName, int races, double minimum,
                               const std::string& sex) const
{
    RawFile list(path("PointTemp"));
    list.exec("DELETE FROM data");
    RawFile points(path("MainPointsRecord1"));
    list.exec("BEGIN IMMEDIATE");
    {
        Statement walk(points.db(), "SELECT MemNo, MemberName, OrgName, BirdSex, UniRates, Distance FROM data "
                                    "WHERE SchemeName = ? AND SchemeSubName = ? "
                                    "ORDER BY SchemeName DESC, SchemeSubName DESC, MemNo DESC, UniRates DESC");
        walk.bind(1, scheme).bind(2, subName);
        Statement add(list.db(), "INSERT INTO data (MemNo, MemberName, SchemeName, SchemeSubName, OrgName, BirdSex, "
                                 "RaceNumber, Distance, UniRates) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        std::string memNo, name, club, memberSex;
        std::vector<std::pair<double, double>> rows;
        auto take = [&] {
            // Also turns away the first call, made before any row is gathered, and the last one
            // when the walk was empty. This needs races to be at least 1, as do the divisions
            // below.
            if (memberSex != sex || rows.size() < static_cast<std::size_t>(races))
                return;
            // Ratings 5, 3 and 2 with two races take 2 and 3, an average of 2.5; the distances
            // come from those same two rows.
            double rating = 0, distance = 0;
            // Lowest rating first: the walk gave them highest first.
            for (int i = 0; i < races; ++i) {
                rating += rows[rows.size() - 1 - static_cast<std::size_t>(i)].first;
                distance += rows[rows.size() - 1 - static_cast<std::size_t>(i)].second;
            }
            // The unrounded average is compared, and one equal to the minimum passes.
            if (distance / races < minimum)
                return;
            add.query({memNo, name, scheme, subName, club, memberSex, std::int64_t{races},
                       std::int64_t{std::llround(distance / races)}, rating / races});
        };
        while (walk.row()) {
            // Name, club and sex are taken from the member's first row, the one with the highest
            // rating.
            if (walk.text(0) != memNo) {
                take();
                memNo = walk.text(0);
                name = walk.text(1);
                club = walk.text(2);
                memberSex = walk.text(3);
                rows.clear();
            }
            rows.emplace_back(walk.real(4), walk.real(5));
        }
        // The last member has no change of number after it and is judged here.
        take();
    }
    {
        std::vector<std::int64_t> order;
        // The lowest rating takes position 1, and equal ratings keep the order of insertion.
        Statement walk(list.db(), "SELECT rowid FROM data ORDER BY UniRates, rowid");
        while (walk.row())
            order.push_back(walk.integer(0));
        Statement number(list.db(), "UPDATE data SET Position = ? WHERE rowid = ?");
        std::int64_t position = 0;
        for (std::int64_t rowid : order)
            number.query({++position, rowid});
    }
    list.exec("COMMIT");
}

}
