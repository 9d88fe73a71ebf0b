/*
 * Finds the rows that repeat a registered bird in the race, best-bird and REDEV tables, tests
 * whether their new keys are free, and rewrites them. The constructor opens the tables and both
 * public calls share them. Ask clash before run, because run does not look for taken keys itself.
 * For the ring tables both calls first gather the ring's rows as bookmarks; in a race file the
 * full key finds the bird's row directly.
 */
#include "bird_cascade.h"

#include "race/settled_races.h"
#include "store/bound_table.h"
#include "store/job_unit.h"

#include <utility>

namespace registers {

namespace {

bool sameRing(const BirdDetail& a, const BirdDetail& b)
{
    return a.letters == b.letters && a.year == b.year && a.ringNo == b.ringNo;
}

// The race files are searched by member, letters, year, ring, while the register's primary key has
// the ring straight after the member.
std::vector<store::Value> raceKey(const BirdDetail& bird) { return {bird.memNo, bird.letters, bird.year, bird.ringNo}; }

bool holdsRing(const store::Table& table, const BirdDetail& bird)
{
    return table.asString("Letters") == bird.letters && table.asString("Year") == bird.year
        && table.asString("RingNo") == bird.ringNo;
}

// A row of the ring and the key fields it has beyond the ring, which a new ring keeps.
struct RingRow {
    store::Bookmark row;
    std::vector<store::Value> before;   // BestBird4: SchemeName, MemberName
    std::vector<store::Value> after;    // REDEV distance tables: RaceName
};

// BestBird4 leads its key with the scheme and the member: the ring is found by filter.
std::vector<RingRow> bestBirdRows(store::Table& table, const BirdDetail& bird)
{
    std::vector<RingRow> rows;
    table.setIndexName("");
    // The filter narrows on the ring number alone, so the same number from another year comes
    // through too, and holdsRing must compare letters and year.
    table.setFilter("RingNo", bird.ringNo);
    for (; !table.eof(); table.next())
        if (holdsRing(table, bird))
            rows.push_back({table.bookmark(), {table.asString("SchemeName"), table.asString("MemberName")}, {}});
    // Later key searches on this table must see every row again.
    table.clearFilter();
    return rows;
}

// The REDEV tables lead their key with the ring: from its first row in key order.
std::vector<RingRow> redevRows(store::Table& table, const BirdDetail& bird)
{
    std::vector<RingRow> rows;
    const bool perRace = table.hasField("RaceName");
    table.setIndexName("");
    // The three values lead the key, so this lands on the ring's first row; its rows for other
    // races follow directly, and the walk ends at the first different ring.
    if (!table.findKey({bird.letters, bird.year, bird.ringNo}))
        return rows;
    for (; !table.eof() && holdsRing(table, bird); table.next()) {
        RingRow row{table.bookmark(), {}, {}};
        if (perRace)
            row.after.push_back(table.asString("RaceName"));
        rows.push_back(std::move(row));
    }
    return rows;
}

// A BestBird4 row gives scheme, member, letters, year, ring; a REDEV row with a race gives
// letters, year, ring, race.
std::vector<store::Value> ringKey(const RingRow& row, const BirdDetail& bird)
{
    std::vector<store::Value> key = row.before;
    key.insert(key.end(), {bird.letters, bird.year, bird.ringNo});
    key.insert(key.end(), row.after.begin(), row.after.end());
    return key;
}

// Call it only for a ring that changes: with the same ring each row would find itself and count as
// taken. Without rows nothing can clash.
bool ringTaken(store::Table& table, const std::vector<RingRow>& rows, const BirdDetail& to)
{
    table.setIndexName("");
    for (const auto& row : rows)
        if (table.findKey(ringKey(row, to)))
            return true;
    return false;
}

// Works from bookmarks gathered beforehand, because a new ring changes a row's place in key order
// and would upset a walk through the table. A row whose bookmark cannot be reached is skipped and
// not counted.
int rewriteRing(store::Table& table, const std::vector<RingRow>& rows, const BirdDetail& to, bool withSex)
{
    int changed = 0;
    store::Transaction unit(table);
    for (const auto& row : rows) {
        if (!table.gotoBookmark(row.row))
            continue;
        table.edit();
        table.setString("Letters", to.letters);
        table.setString("Year", to.year);
        table.setString("RingNo", to.ringNo);
        if (withSex)
            table.setString("BirdSex", to.sex);
        table.post();
        ++changed;
    }
    unit.commit();
    return changed;
}

}

std::string birdChangeJob(const BirdDetail& bird)
{
    return "Change of bird " + bird.letters + " " + bird.year + " " + bird.ringNo + " of member " + bird.memNo;
}

BirdChangeCascade::BirdChangeCascade(const std::string& database) : m_database(database)
{
    for (const auto& raceFile : race::settledRaceFiles(database))
        m_races.push_back(store::openedTable(database, raceFile));
    m_bestBirds = store::openedTable(database, bestBirdTable);
    for (const char* name : redevTables)
        m_redev.push_back(store::openedTable(database, name));
}

BirdChangeCascade::~BirdChangeCascade() = default;

std::optional<std::string> BirdChangeCascade::clash(const BirdDetail& from, const BirdDetail& to)
{
    if (raceKey(from) != raceKey(to))
        for (const auto& race : m_races) {
            race->setIndexName("");
            // A race counts only when the old bird is in it; one that holds just the new key has
            // no row to change.
            if (race->findKey(raceKey(from)) && race->findKey(raceKey(to)))
                return race->filePath();
        }
    // A change of member, sex or colour alone leaves the keys of the ring tables as they are.
    if (sameRing(from, to))
        return std::nullopt;
    if (ringTaken(*m_bestBirds, bestBirdRows(*m_bestBirds, from), to))
        return m_bestBirds->filePath();
    for (const auto& table : m_redev)
        if (ringTaken(*table, redevRows(*table, from), to))
            return table->filePath();
    return std::nullopt;
}

int BirdChangeCascade::run(const BirdDetail& from, const BirdDetail& to, const std::string& toMemberName)
{
    store::JobUnit job(m_database, birdChangeJob(from));
    const bool otherMember = from.memNo != to.memNo;
    int changed = 0;
    for (const auto& race : m_races) {
        race->setIndexName("");
        if (!race->findKey(raceKey(from)))
            continue;
        race->edit();
        race->setString("MemNo", to.memNo);
        if (otherMember)
            race->setString("MemberName", toMemberName);
        race->setString("Letters", to.letters);
        race->setString("Year", to.year);
        race->setString("RingNo", to.ringNo);
        race->setString("BirdColour", to.colour);
        race->setString("BirdSex", to.sex);
        race->post();
        ++changed;
    }
    changed += rewriteRing(*m_bestBirds, bestBirdRows(*m_bestBirds, from), to, false);
    for (const auto& table : m_redev)
        changed += rewriteRing(*table, redevRows(*table, from), to, true);
    job.commit();
    return changed;
}

}
