/*
 * Runs three jobs, a member's certificate, a club's distance sheet and a year's extract, on one
 * SQLite file per table. They reach their tables through file(), which opens a database at first
 * use and keeps it in a map shared by the whole object. The certificate marks and numbers every
 * settled race, picks the member's placings and then numbers the races again without the marks.
 * The sheet and the extract drop a map entry before the file under it is replaced or copied.
 * createTables has to come first, because the jobs expect a `data` table in each file and a
 * `names` table in each race file.
 */
#include "raw_printing_menu.h"

#include "data_folder.h"
#include "raw_sql.h"

#include "catalogue/catalogue_entry.h"
#include "catalogue/distance_sheet.h"
#include "catalogue/race_file.h"
#include "platform/paths.h"
#include "race/failed_to_ring_out.h"
#include "race/level_passes.h"
#include "race/member_limits.h"
#include "race/positions.h"
#include "results/distance_sheet.h"
#include "store/text_format.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace bench {

namespace {

namespace fs = std::filesystem;

// The orders of a race file's indexes as raw_sql's createTable lays them out.
constexpr const char* memberOrder = "\"MemNo\" DESC, \"Velocity\" DESC, \"Letters\", \"Year\", \"RingNo\"";
// Fastest first, with ties settled by member and ring columns, so that numbering the same rows
// twice gives the same places.
constexpr const char* velocityOrder = "\"Velocity\" DESC, \"MemNo\", \"Letters\", \"Year\", \"RingNo\"";
constexpr const char* keyOrder = "\"MemNo\", \"Letters\", \"Year\", \"RingNo\"";

// SQLite cannot rename an index in place; the race files keep their index
// names in a one-row table, as the store keeps them beside its layout.
std::string indexNamesText(const std::string& race)
{
    // createTables and extractYear both store this text under the key 'indexes', so the order
    // velocity, member, special, club has to stay the same for both.
    const auto n = catalogue::raceIndexNames(race);
    return n.velocity + ";" + n.member + ";" + n.special + ";" + n.club;
}

// A NULL place becomes 0, which the certificate's lower bound of 1 then rejects.
std::int64_t placeOf(const Statement& st, int column) { return st.integerOrNone(column).value_or(0); }

}

RawPrintingMenu::RawPrintingMenu(std::string folder) : m_folder(std::move(folder)) {}

RawPrintingMenu::~RawPrintingMenu() = default;

// The reference stays valid until the table's entry is erased, since a map does not move its
// elements and the RawFile sits behind a pointer. If opening throws, the entry stays empty and the
// next call tries again.
RawFile& RawPrintingMenu::file(const std::string& table)
{
    auto& f = m_files[table];
    if (!f)
        f = std::make_unique<RawFile>(m_folder + "/" + table + ".db");
    return *f;
}

void RawPrintingMenu::createTables(const TableRows& rows, const std::vector<std::string>& races)
{
    // Races come first, so that each has its layout and its index names before rows arrive. A race
    // without rows still gets its file.
    for (const std::string& race : races) {
        RawFile& f = file(race);
        f.create(catalogue::raceFileDef(race, race::Level::Club));
        f.exec("CREATE TABLE names (k TEXT PRIMARY KEY, v TEXT)");
        Statement(f.db(), "INSERT INTO names VALUES ('indexes', ?)").bind(1, indexNamesText(race)).run();
    }
    for (const auto& [table, tableRows] : rows) {
        RawFile& f = file(table);
        // A race already got its table in the loop above; creating it again here would also give
        // it the wrong layout. The name must match the entry in `races` exactly, case included.
        if (std::find(races.begin(), races.end(), table) == races.end())
            f.create(catalogue::findCatalogueEntry(table)->layoutAt(race::Level::Club));
        f.insert(tableRows);
    }
}

// The names come back in RaceName order, and that order decides which race is the last one for
// certificateYear.
std::vector<std::string> RawPrintingMenu::settledRaces()
{
    Statement walk(file("RaceMap1").db(), "SELECT \"RaceName\", \"Flown\" FROM data ORDER BY \"RaceName\", \"RaceType\"");
    std::vector<std::string> names;
    while (walk.row()) {
        const std::string name = walk.text(0);
        if (walk.text(1) != "Y")
            continue;
        // A race may stand in the programme under several race types. It is kept once, in the
        // spelling met first, and only if its file is on disk.
        const bool seen = std::any_of(names.begin(), names.end(), [&](const auto& n) { return platform::sameNoCase(n, name); });
        if (!seen && fs::exists(m_folder + "/" + name + ".db"))
            names.push_back(name);
    }
    return names;
}

// Walks the race fastest first and hands out 1, 2, 3 and so on. With keepMarks a row at the
// excluded position keeps its mark and uses up no number: of three birds with the second marked,
// the places are 1, mark, 2. Without keepMarks the same birds get 1, 2, 3.
void RawPrintingMenu::renumberSpes(RawFile& race, bool keepMarks)
{
    race.exec("BEGIN IMMEDIATE");
    // SpesPosition is no part of this order, so the updates below do not move rows within the
    // walk.
    Statement walk(race.db(), std::string("SELECT rowid, \"Letters\", \"SpesPosition\" FROM data ORDER BY ") + velocityOrder);
    Statement update(race.db(), "UPDATE data SET \"SpesPosition\" = ? WHERE rowid = ?");
    std::int64_t numbered = 0;
    while (walk.row()) {
        const auto now = walk.integerOrNone(2);
        if (keepMarks && now == race::excludedPosition)
            continue;
        // 0 stands for a bird that failed to ring out; the counter is not raised for it, so the
        // next bird gets the next number without a gap.
        const std::int64_t place = race::isFailedToRingOut(walk.text(1)) ? 0 : ++numbered;
        // Skips rows that already hold the right value. For place 0 that value is NULL, so a
        // stored 0 is still rewritten to NULL.
        if (place == 0 ? !now : now == place)
            continue;
        update.reset();
        if (place == 0)
            update.bindNull(1);
        else
            update.bind(1, place);
        update.bind(2, walk.integer(0)).run();
    }
    race.exec("COMMIT");
}

// The order of the phases matters: the marks must be in SpesPosition before the numbering, the
// selection must read that numbering, and only then may the closing pass overwrite it.
std::int64_t RawPrintingMenu::certificate(const std::string& memNo, std::int64_t places)
{
    const std::vector<std::string> races = settledRaces();
    const race::LevelFieldSet fields = race::levelFieldSet(race::Level::Club);
    Statement limitRow(file("SchemeRegister").db(),
                       "SELECT \"MemberLimit\", \"NightLimit\", \"Calc\" FROM data WHERE \"SchemeName\" = ?");
    for (const std::string& name : races) {
        RawFile& race = file(name);
        // Without the limit row a race is neither marked nor numbered here, and the selection uses
        // the places it already holds.
        if (!limitRow.query({std::string(race::memberLimitRowName)}))
            continue;
        const std::int64_t day = limitRow.integerOrNone(0).value_or(0);
        const std::int64_t night = limitRow.integerOrNone(1).value_or(race::noNightLimit);

        race.exec("BEGIN IMMEDIATE");
        bool overnight = false;
        {
            Statement nights(race.db(), std::string("SELECT \"NightTimeN\" FROM data ORDER BY ") + memberOrder);
            while (nights.row()) {
                const std::string n = nights.text(0);
                // One row with a real night time is enough to make the whole race an overnight
                // one.
                overnight = overnight || (!n.empty() && n != "00:00:00");
            }
        }
        race.exec("COMMIT");
        // A day limit of 0 or NULL means no marking, whatever the night limit says.
        if (day) {
            // With day 4 and night 2, an overnight race uses 2 and any other race 4; without a
            // night limit both use 4.
            const std::int64_t limit = overnight && night != race::noNightLimit ? night : day;
            race.exec("BEGIN IMMEDIATE");
            Statement walk(race.db(), std::string("SELECT rowid, \"MemNo\" FROM data ORDER BY ") + memberOrder);
            Statement mark(race.db(), "UPDATE data SET \"SpesPosition\" = ?, \"MarLimit\" = 'N' WHERE rowid = ?");
            std::string member;
            std::int64_t k = 0;
            while (walk.row()) {
                const std::string m = walk.text(1);
                // memberOrder keeps a member's rows together, fastest first, so k counts from 0
                // within the member. With limit 2 and five birds, k is 0 to 4 and the last three
                // are marked. Failed birds count too.
                k = m == member ? k + 1 : 0;
                member = m;
                if (k < limit)
                    continue;
                mark.reset();
                mark.bind(1, race::excludedPosition).bind(2, walk.integer(0)).run();
            }
            race.exec("COMMIT");
        }
        renumberSpes(race, true);
    }

    RawFile& list = file("RaceTemp3");
    list.exec("DELETE FROM data");
    // A race listed under several types takes its date from the first type in order.
    Statement raceDate(file("RaceMap1").db(),
                       "SELECT \"RaceDate\" FROM data WHERE \"RaceName\" = ? ORDER BY \"RaceName\", \"RaceType\" LIMIT 1");
    Statement insert(list.db(), "INSERT INTO data (\"Position\", \"Letters\", \"Year\", \"RingNo\", \"Distance\", "
                                "\"Velocity\", \"BirdSex\", \"BirdColour\", \"RaceName\", " + quoted(fields.members)
                                    + ", " + quoted(fields.pigeons) + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    std::int64_t rows = 0;
    list.exec("BEGIN IMMEDIATE");
    for (const std::string& name : races) {
        // The year is read from the seventh character of the formatted date. Each race overwrites
        // the value, so the last one decides, and it is 0 if that race has no date.
        m_certificateYear = raceDate.query({name}) && !raceDate.isNull(0) ? std::stoi(store::formatDate(raceDate.real(0)).substr(6)) : 0;
        Statement birds(file(name).db(), "SELECT \"Position\", \"Letters\", \"Year\", \"RingNo\", \"Distance\", "
                                         "\"Velocity\", \"BirdSex\", \"BirdColour\", " + quoted(fields.members) + ", "
                                             + quoted(fields.pigeons) + ", \"SpesPosition\" FROM data WHERE \"MemNo\" = ? ORDER BY "
                                             + memberOrder);
        birds.bind(1, memNo);
        while (birds.row()) {
            const std::int64_t place = placeOf(birds, 10);
            // With places at 3, only birds placed 1, 2 or 3 with a velocity above zero are listed.
            if (race::isFailedToRingOut(birds.text(1)) || birds.real(5) <= 0 || place < 1 || place > places)
                continue;
            insert.reset();
            // Binding the column value itself keeps its storage type and any NULL without a
            // conversion. Columns count from 0, parameters from 1.
            for (int c = 0; c < 8; ++c)
                sqlite3_bind_value(insert, c + 1, sqlite3_column_value(birds, c));
            insert.bind(9, name);
            sqlite3_bind_value(insert, 10, sqlite3_column_value(birds, 8));
            sqlite3_bind_value(insert, 11, sqlite3_column_value(birds, 9));
            insert.run();
            ++rows;
        }
    }
    list.exec("COMMIT");

    // Takes the limit marks out of SpesPosition again, for every settled race and not only those
    // with placings on the list.
    for (const std::string& name : races)
        renumberSpes(file(name), false);
    return rows;
}

std::int64_t RawPrintingMenu::distanceSheet(const std::string& club)
{
    std::vector<results::SheetStation> stations;
    {
        Statement points(file("DistPoint").db(), "SELECT \"RaceName\", \"Lat1\", \"Lat2\", \"Lat3\", \"Long1\", "
                                                 "\"Long2\", \"Long3\" FROM data ORDER BY \"RaceName\"");
        while (points.row())
            stations.push_back({points.text(0), results::coordinateText(points.integer(1), points.integer(2), points.real(3)),
                                results::coordinateText(points.integer(4), points.integer(5), points.real(6))});
    }

    // The sheet is made anew with a column per station.
    m_files.erase("DistanceTemp");
    // The map entry is dropped first; otherwise file() would hand back the connection to the
    // deleted database.
    removeDatabase(m_folder + "/DistanceTemp.db");
    RawFile& sheet = file("DistanceTemp");
    sheet.create(catalogue::distanceSheetDef(stations.size()));
    // Both lists grow together in the loop, so two stations give six columns and six placeholders.
    std::string columns = "\"MemNo\", \"MemberName\", \"Latitude\", \"Longitude\"", marks = "?, ?, ?, ?";
    for (std::size_t k = 1; k <= stations.size(); ++k) {
        columns += ", " + quoted(catalogue::distanceSheetColumn(k));
        marks += ", ?";
    }
    Statement insert(sheet.db(), "INSERT INTO data (" + columns + ") VALUES (" + marks + ")");
    Statement members(file("MembersList1").db(),
                      "SELECT \"MemNo\", \"MemberName\", \"Latitude1\", \"Latitude2\", \"Latitude3\", \"Longitude1\", "
                      "\"Longitude2\", \"Longitude3\" FROM data WHERE \"OrgName\" = ? COLLATE NOCASE "
                      "ORDER BY \"OrgName\" COLLATE NOCASE, \"MemNo\" COLLATE NOCASE");
    Statement distance(file("DistanceRecord").db(),
                       "SELECT \"Distance\" FROM data WHERE \"MemNo\" = ? AND \"RaceName\" = ?");
    std::int64_t rows = 0;
    sheet.exec("BEGIN IMMEDIATE");
    members.bind(1, club);
    while (members.row()) {
        const std::string memNo = members.text(0);
        insert.reset();
        insert.bind(1, memNo).bind(2, members.text(1));
        insert.bind(3, results::coordinateText(members.integer(2), members.integer(3), members.real(4)));
        insert.bind(4, results::coordinateText(members.integer(5), members.integer(6), members.real(7)));
        // Station 0 goes to parameter 5, right behind the four member columns, and so on in the
        // order the stations were read.
        for (std::size_t k = 0; k < stations.size(); ++k)
            if (distance.query({memNo, stations[k].name}))
                insert.bind(static_cast<int>(k) + 5, results::sheetDistanceText(distance.real(0)));
        insert.run();
        ++rows;
    }
    sheet.exec("COMMIT");
    return rows;
}

// All work is done on a file set aside, so an early return leaves an existing copy of that year as
// it was.
std::int64_t RawPrintingMenu::extractYear(const std::string& race, const std::string& year, const std::string& shortYear)
{
    const std::string copyRace = race + " " + year;
    const std::string source = m_folder + "/" + race + ".db";
    if (!fs::exists(source))
        return -1;
    // The copy may not take the place of a catalogue table or of a programme's race.
    for (const auto& entry : catalogue::tableCatalogue())
        if (platform::sameNoCase(entry.name(), copyRace))
            return -1;
    {
        Statement programme(file("RaceMap1").db(), "SELECT \"RaceName\" FROM data");
        while (programme.row())
            if (platform::sameNoCase(programme.text(0), copyRace))
                return -1;
    }

    m_files.erase(race);   // the source is copied closed
    // In the same folder as the target, so the closing rename stays within one file system.
    const std::string aside = m_folder + "/Extracting~" + copyRace + ".db";
    const std::string target = m_folder + "/" + copyRace + ".db";
    removeDatabase(aside);
    fs::copy_file(source, aside, fs::copy_options::overwrite_existing);
    std::int64_t kept = 0;
    {
        RawFile copy(aside);
        std::set<std::string> have;
        {
            Statement columns(copy.db(), "SELECT name FROM pragma_table_info('data')");
            while (columns.row())
                have.insert(columns.text(0));
            Statement names(copy.db(), "SELECT v FROM names WHERE k = 'indexes'");
            if (!names.row())
                return -1;
        }
        // `SecFrac` may be absent from the race file; any other missing column ends the job with
        // -1. Additional columns are accepted.
        for (const auto& field : catalogue::raceFileDef(race, race::Level::Club).fields)
            if (field.name != "SecFrac" && !have.count(field.name))
                return -1;

        copy.exec("BEGIN IMMEDIATE");
        // Row ids are gathered first and deleted after the walk has closed, so no row disappears
        // under the open cursor.
        std::vector<std::int64_t> gone;
        {
            Statement walk(copy.db(), std::string("SELECT rowid, \"Year\" FROM data ORDER BY ") + keyOrder);
            while (walk.row()) {
                const std::string y = walk.text(1);
                // A row stays if its year matches either form, such as "2024" or "24".
                if (y != year && y != shortYear)
                    gone.push_back(walk.integer(0));
            }
        }
        Statement remove(copy.db(), "DELETE FROM data WHERE rowid = ?");
        for (const std::int64_t row : gone) {
            remove.reset();
            remove.bind(1, row).run();
        }
        copy.exec("COMMIT");

        copy.exec("BEGIN IMMEDIATE");
        Statement rename(copy.db(), "UPDATE names SET v = ? WHERE k = 'indexes'");
        rename.bind(1, indexNamesText(copyRace)).run();
        copy.exec("COMMIT");
        kept = copy.rowCount();
    }
    // The block above has closed the copy's statements and connection, so the file is complete and
    // free to be moved.
    removeDatabase(target);
    fs::rename(aside, target);
    return kept;
}

}
