/*
 * Runs the race entry jobs directly on SQLite files. The constructor opens the ten shared tables
 * and keeps them open. select() prepares a race: it opens the race file for itself, drops blank
 * rows, corrects the club counts, adds missing clock details and copies the nominations.
 * loadMember() fills RaceTemp2 and BirdList for one member and reads the race file through the
 * held connections, so holdRace() must have been called for that race first. Transactions are per
 * file, so a job is not one unit across its files.
 */
#include "raw_race_entry.h"

#include "raw_sql.h"
#include "registers/raw_registers.h"

#include "race/nomination_level.h"
#include "race/nomination_string.h"
#include "race/pool_offers.h"
#include "store/text_format.h"

#include <sqlite3.h>

#include <iterator>
#include <set>
#include <vector>

namespace bench {

namespace {

// The tables of the window's that the jobs read or write; it keeps them open while it is shown.
const char* const kHeld[] = {"RaceMap1",  "MembersList1", "Nominations",    "BirdBasket",     "BirdRegister",
                             "BirdList",  "RaceTemp2",    "DistanceRecord", "NominationTemp", "ClockDetailRace"};

// IS matches NULL with NULL, where = would find no row and a detail with an empty date would be
// added again on each selection. The six marks follow the order of the key in ClockKey.
const char* const kClockKey =
    "\"RaceName\" = ? AND \"StartDateTime\" IS ? AND \"EndDateTime\" IS ? AND \"BirdClockDate\" IS ? AND "
    "\"ReleaseDateTime\" IS ? AND \"NightTimeN\" IS ?";
const char* const kClockOrder =
    " ORDER BY \"RaceName\", \"StartDateTime\", \"EndDateTime\", \"BirdClockDate\", \"ReleaseDateTime\", "
    "\"NightTimeN\"";

// Keeps the stored type, so a value copied between tables goes back in as it came out. NULL, and
// also a blob, gives the empty Value.
store::Value column(sqlite3_stmt* st, int at)
{
    switch (sqlite3_column_type(st, at)) {
    case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(st, at));
    case SQLITE_FLOAT: return sqlite3_column_double(st, at);
    case SQLITE_TEXT:
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, at)),
                           static_cast<std::size_t>(sqlite3_column_bytes(st, at)));
    default: return store::Value{};
    }
}

// Binds copies of the values: callers pass temporaries.
void bind(sqlite3_stmt* st, const std::vector<store::Value>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int at = static_cast<int>(i) + 1;
        const store::Value& v = values[i];
        if (const auto* s = std::get_if<std::string>(&v))
            sqlite3_bind_text(st, at, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        else if (const auto* n = std::get_if<std::int64_t>(&v))
            sqlite3_bind_int64(st, at, *n);
        else if (const auto* d = std::get_if<double>(&v))
            sqlite3_bind_double(st, at, *d);
        else
            sqlite3_bind_null(st, at);
    }
}

// The key decides whether two birds share a clock detail; the release date and time only travel
// with it and do not make details differ.
struct ClockKey {
    std::vector<store::Value> key;   // race, start, stop, clocked date, release, night
    store::Value releaseDate, releaseTime;
};

}

std::vector<std::string> RawRaceEntry::tablesUsed(const std::string& race)
{
    std::vector<std::string> tables(std::begin(kHeld), std::end(kHeld));
    tables.push_back(race);
    for (const race::PoolOffer& offer : race::poolOffers())
        tables.push_back(offer.templateTable);
    return tables;
}

// Creates the table and its indexes from a store definition. The primary key becomes a plain
// unique index, so rows keep SQLite's own rowid, by which the jobs delete and update.
void RawRaceEntry::create(const std::string& path, const store::TableDef& def)
{
    RawFile file(path);
    std::string sql = "CREATE TABLE data (";
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        const store::FieldDef& f = def.fields[i];
        sql += (i ? ", " : "") + ("\"" + f.name + "\" ")
             + (f.type == store::FieldType::String ? "TEXT" : f.type == store::FieldType::Integer ? "INTEGER" : "REAL");
    }
    file.exec(sql + ")");
    for (const store::IndexDef& ix : def.indexes) {
        std::string columns;
        // Builds the column list of one index. A String field MemNo and a number field Distance,
        // case-insensitive and descending, give "MemNo" COLLATE NOCASE DESC, "Distance" DESC. The
        // direction holds for the whole index, not per field.
        for (const std::string& name : store::splitFieldList(ix.fields)) {
            const store::FieldDef& f = def.fields[static_cast<std::size_t>(def.fieldIndex(name))];
            columns += (columns.empty() ? "\"" : ", \"") + f.name + "\"";
            if (ix.caseInsensitive && f.type == store::FieldType::String)
                columns += " COLLATE NOCASE";
            if (ix.descending)
                columns += " DESC";
        }
        const std::string name = ix.primary ? std::string("primary_key") : ix.name;
        file.exec(std::string(ix.primary || ix.unique ? "CREATE UNIQUE INDEX \"" : "CREATE INDEX \"") + name
                  + "\" ON data (" + columns + ")");
    }
}

RawRaceEntry::RawRaceEntry(std::string folder) : m_folder(std::move(folder))
{
    for (const char* table : kHeld)
        m_held[table] = std::make_unique<RawFile>(path(table));
}

RawRaceEntry::~RawRaceEntry() = default;

// Throws for a table that is not held, so a race name works only after holdRace().
RawFile& RawRaceEntry::held(const std::string& table) const { return *m_held.at(table); }

// Keeps the race file open beside the shared tables, under the race's name. A second call for the
// same race replaces the connection; other races held before stay open.
void RawRaceEntry::holdRace(const std::string& race) { m_held[race] = std::make_unique<RawFile>(path(race)); }

// Returns how many blank rows were deleted, counts written and clock details added. On a second
// run over unchanged data all three are 0, since those steps write only what is missing or
// different.
RawSelection RawRaceEntry::select(const std::string& race, const std::string& type) const
{
    RawSelection out;
    sqlite3* races = held("RaceMap1").db();
    {
        Statement mark(races, "UPDATE data SET \"Flown\" = 'N' WHERE \"RaceName\" = ? AND \"RaceType\" = ?");
        bind(mark, {race, type});
        mark.run();
    }
    // Both stay 0 when the race is not found in RaceMap1, and the rows are then compared with 0.
    std::int64_t members = 0, pigeons = 0;
    {
        Statement row(races, "SELECT \"Members\", \"Pigeons\" FROM data WHERE \"RaceName\" = ? AND \"RaceType\" = ?");
        bind(row, {race, type});
        if (sqlite3_step(row) == SQLITE_ROW) {
            members = sqlite3_column_int64(row, 0);
            pigeons = sqlite3_column_int64(row, 1);
        }
    }
    exec(held("NominationTemp").db(), "DELETE FROM data");

    std::vector<ClockKey> details;
    {
        RawFile raceFile(path(race));
        sqlite3* db = raceFile.db();
        // What each row needs is decided during the walk and done afterwards, so no row is deleted
        // or updated under the open read.
        struct Row {
            std::int64_t rowid;
            bool blank, clocked, counts;
            ClockKey clock;
        };
        std::vector<Row> rows;
        exec(db, "BEGIN");
        {
            Statement walk(db, "SELECT rowid, \"RingNo\", \"Letters\", \"Year\", \"Velocity\", "
                               "\"StartClockDateTime\", \"EndClockDateTime\", \"BirdClockDate\", "
                               "\"ReleaseDateTime\", \"NightTimeN\", \"ReleaseDate\", \"ReleaseTime\", "
                               "\"ClubMembers\", \"ClubPigeons\" FROM data "
                               "ORDER BY \"MemNo\", \"Letters\", \"Year\", \"RingNo\"");
            while (sqlite3_step(walk) == SQLITE_ROW) {
                Row r;
                r.rowid = sqlite3_column_int64(walk, 0);
                const std::string letters = walk.text(2);
                r.blank = walk.text(1).empty() || letters.empty() || walk.text(3).empty();
                // A bird counts as clocked with a velocity other than 0, but a NoRing row does
                // not, whatever its velocity. Only clocked rows get a clock key.
                r.clocked = sqlite3_column_double(walk, 4) != 0 && letters != "NoRing";
                if (r.clocked)
                    r.clock = {{race, column(walk, 5), column(walk, 6), column(walk, 7), column(walk, 8),
                                walk.text(9)},
                               column(walk, 10),
                               column(walk, 11)};
                // NULL is tested apart because SQLite reads it as 0: with 0 members a NULL count
                // would pass as equal and stay NULL.
                r.counts = sqlite3_column_type(walk, 12) == SQLITE_NULL || sqlite3_column_int64(walk, 12) != members
                        || sqlite3_column_type(walk, 13) == SQLITE_NULL || sqlite3_column_int64(walk, 13) != pigeons;
                rows.push_back(std::move(r));
            }
        }
        Statement remove(db, "DELETE FROM data WHERE rowid = ?");
        Statement counts(db, "UPDATE data SET \"ClubMembers\" = ?, \"ClubPigeons\" = ? WHERE rowid = ?");
        std::set<std::vector<store::Value>> seen;
        for (const Row& r : rows) {
            // A blank row is dropped before its clock key is looked at, so it adds no clock
            // detail.
            if (r.blank) {
                sqlite3_bind_int64(remove, 1, r.rowid);
                remove.run();
                ++out.blankRowsDeleted;
                continue;
            }
            // The insert reports true only the first time a key is seen. Fifty birds on one clock
            // detail thus give one entry, with the release date and time of the first bird in the
            // walk's order.
            if (r.clocked && seen.insert(r.clock.key).second)
                details.push_back(r.clock);
            if (r.counts) {
                bind(counts, {members, pigeons, r.rowid});
                counts.run();
                ++out.countsWritten;
            }
        }
        exec(db, "COMMIT");
    }

    sqlite3* clock = held("ClockDetailRace").db();
    if (!details.empty()) {
        exec(clock, "BEGIN");
        Statement find(clock, std::string("SELECT 1 FROM data WHERE ") + kClockKey);
        Statement add(clock, "INSERT INTO data (\"RaceName\", \"StartDateTime\", \"EndDateTime\", "
                             "\"BirdClockDate\", \"ReleaseDateTime\", \"NightTimeN\", \"Used\", \"ReleaseDate\", "
                             "\"ReleaseTime\", \"MemberNumber\", \"BirdNumber\") VALUES (?, ?, ?, ?, ?, ?, 'Y', ?, "
                             "?, ?, ?)");
        for (const ClockKey& d : details) {
            bind(find, d.key);
            const bool there = sqlite3_step(find) == SQLITE_ROW;
            // The reset must come before the next bind, which SQLite refuses on a statement still
            // standing on a row.
            sqlite3_reset(find);
            if (there)
                continue;
            // The six key values and these four make the ten parameters; Used is the fixed 'Y'
            // between them in the SQL.
            std::vector<store::Value> values = d.key;
            values.insert(values.end(), {d.releaseDate, d.releaseTime, members, pigeons});
            bind(add, values);
            add.run();
            ++out.clockDetailsAdded;
        }
        exec(clock, "COMMIT");
    }
    {
        Statement first(clock, std::string("SELECT * FROM data WHERE \"RaceName\" = ?") + kClockOrder + " LIMIT 1");
        bind(first, {race});
        sqlite3_step(first);
    }
    {
        Statement basket(held("BirdBasket").db(), "SELECT 1 FROM data WHERE \"RaceName\" = ? LIMIT 1");
        bind(basket, {race});
        sqlite3_step(basket);
    }
    {
        Statement noms(held("Nominations").db(),
                       "SELECT \"NomName\", \"RaceName\", \"NomsType\", \"NomsLevel\" FROM data "
                       "WHERE \"RaceName\" = ? ORDER BY \"RaceName\", \"NomName\"");
        bind(noms, {race});
        sqlite3* copy = held("NominationTemp").db();
        exec(copy, "BEGIN");
        Statement add(copy, "INSERT INTO data (\"NomName\", \"RaceName\", \"NomsType\", \"NomsLevel\") "
                            "VALUES (?, ?, ?, ?)");
        while (sqlite3_step(noms) == SQLITE_ROW) {
            bind(add, {column(noms, 0), column(noms, 1), column(noms, 2), column(noms, 3)});
            add.run();
        }
        exec(copy, "COMMIT");
    }
    for (const race::PoolOffer& offer : race::poolOffers()) {
        RawFile pools(path(offer.templateTable));
        Statement any(pools.db(), "SELECT 1 FROM data LIMIT 1");
        sqlite3_step(any);
    }
    return out;
}

// Returns how many birds went into RaceTemp2; 0 is a valid result for a member without birds in
// the race. It gives -1 for an unknown member, a missing or zero distance, or a race without clock
// details. The first two leave the working tables untouched, while the last is found after both
// have been refilled.
int RawRaceEntry::loadMember(const std::string& race, const std::string& station, const std::string& memNo) const
{
    {
        Statement member(held("MembersList1").db(),
                         "SELECT \"MemberName\", \"Group\", \"OrgName\" FROM data WHERE \"MemNo\" = ?");
        bind(member, {memNo});
        if (sqlite3_step(member) != SQLITE_ROW)
            return -1;
    }
    {
        // The RaceName column of DistanceRecord is matched with the station here, not with the
        // race.
        Statement distance(held("DistanceRecord").db(),
                           "SELECT \"Distance\" FROM data WHERE \"MemNo\" = ? AND \"RaceName\" = ?");
        bind(distance, {memNo, station});
        if (sqlite3_step(distance) != SQLITE_ROW || sqlite3_column_double(distance, 0) == 0)
            return -1;
    }

    int copied = 0;
    {
        sqlite3* birds = held("RaceTemp2").db();
        // Clearing and filling share one transaction, so other connections do not see a
        // half-filled list.
        exec(birds, "BEGIN");
        exec(birds, "DELETE FROM data");
        Statement rows(held(race).db(),
                       "SELECT \"Position\", \"MemNo\", \"Letters\", \"Year\", \"RingNo\", \"ClockVar\", "
                       "\"BirdColour\", \"BirdSex\", \"Velocity\", \"BirdClockTime\", \"ClubNom\", \"DivNom\", "
                       "\"FedNom\", \"CombNom\", \"StateNom\", \"NationalNom\", \"WorldNom\", "
                       "\"StartClockDateTime\", \"EndClockDateTime\", \"BirdClockDate\", \"ReleaseDateTime\", "
                       "\"ReleaseTime\", \"NightTimeN\", \"BirdsShipped\", \"Distance\" FROM data "
                       "WHERE \"MemNo\" = ? ORDER BY \"MemNo\", \"Letters\", \"Year\", \"RingNo\"");
        bind(rows, {memNo});
        Statement add(birds, "INSERT INTO data (\"Pos\", \"MemNo\", \"Letters\", \"Year\", \"RingNo\", "
                             "\"ClockVar\", \"BirdColour\", \"BirdSex\", \"Velocity\", \"BirdClockTime\", \"Hours\", "
                             "\"Minutes\", \"Seconds\", \"Nominations\") "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        while (sqlite3_step(rows) == SQLITE_ROW) {
            race::NominationStrings noms;
            // The seven nomination columns, ClubNom to WorldNom, are 10 to 16 in the SELECT,
            // counted from 0; a column inserted before them breaks this offset.
            for (int i = 0; i < 7; ++i)
                noms[static_cast<std::size_t>(i)] = rows.text(10 + i);
            const store::TimeTexts time = store::timeTexts(sqlite3_column_double(rows, 9));
            bind(add, {column(rows, 0), column(rows, 1), column(rows, 2), column(rows, 3), column(rows, 4),
                          column(rows, 5), column(rows, 6), column(rows, 7),
                          store::formatFloat(sqlite3_column_double(rows, 8)), column(rows, 9), time.hours,
                          time.minutes, time.seconds, race::raceTemp2NominationText(noms, "Club")});
            add.run();
            ++copied;
        }
        exec(birds, "COMMIT");
    }
    {
        sqlite3* offered = held("BirdList").db();
        exec(offered, "BEGIN");
        exec(offered, "DELETE FROM data");
        Statement registered(held("BirdRegister").db(),
                             "SELECT \"MemNo\", \"RingNo\", \"Letters\", \"Year\", \"Colour\", \"Sex\", "
                             "\"MemberName\" FROM data WHERE \"MemNo\" = ? "
                             "ORDER BY \"MemNo\", \"RingNo\", \"Letters\", \"Year\"");
        bind(registered, {memNo});
        Statement add(offered, "INSERT INTO data (\"MemNo\", \"RingNo\", \"Letters\", \"Year\", \"Colour\", \"Sex\", "
                               "\"MemberName\") VALUES (?, ?, ?, ?, ?, ?, ?)");
        while (sqlite3_step(registered) == SQLITE_ROW) {
            // Both statements list the same seven columns in the same order, so the values go
            // across by index.
            std::vector<store::Value> values;
            for (int i = 0; i < 7; ++i)
                values.push_back(column(registered, i));
            bind(add, values);
            add.run();
        }
        exec(offered, "COMMIT");
    }
    {
        Statement details(held("ClockDetailRace").db(),
                          std::string("SELECT * FROM data WHERE \"RaceName\" = ?") + kClockOrder);
        bind(details, {race});
        // The loop reads through all the race's details, but only whether there was one decides
        // the result.
        int count = 0;
        while (sqlite3_step(details) == SQLITE_ROW)
            ++count;
        if (count == 0)
            return -1;
    }
    return copied;
}

}
