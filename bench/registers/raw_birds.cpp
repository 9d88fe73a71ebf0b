/*
 * Adds, moves, changes, reads and transfers birds with hand-written SQL on plain SQLite files.
 * holdWindowTables must come first, since the jobs use the register and member files it opens; the
 * other files are opened within the call that needs them. The writing jobs look up keys before
 * they insert or move a bird, and those that return a count let the caller see from a low number
 * that something was passed over. changeBird reaches furthest: after the register it follows the
 * bird through the settled races, the best birds and the league tables.
 */
#include "raw_birds.h"

#include "raw_sql.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>

namespace bench {

namespace {

// Steps the SELECT to its end before returning, so a caller can update the rows by id without a
// query still walking over them.
std::vector<std::int64_t> rowids(Statement& st, const std::vector<store::Value>& values)
{
    std::vector<std::int64_t> ids;
    for (bool row = st.query(values); row; row = st.row())
        ids.push_back(st.integer(0));
    return ids;
}

// All seven hold Letters, Year, RingNo and BirdSex, so changeBird can use the same SQL text for
// each.
const char* const redevTables[] = {"RedevShort",    "RedevMiddle",  "RedevLong",  "RedevShortSum",
                                   "RedevMiddleSum", "RedevLongSum", "RedevAllSum"};

}

void RawBirds::holdWindowTables()
{
    m_birds = std::make_unique<RawFile>(m_registers.path("BirdRegister"));
    m_members = std::make_unique<RawFile>(m_registers.path("MembersList1"));
}

int RawBirds::addBirds(const std::vector<RawBird>& birds) const
{
    Statement byKey(m_birds->db(), "SELECT rowid FROM data WHERE \"MemNo\" = ? AND \"RingNo\" = ? AND "
                                   "\"Letters\" = ? AND \"Year\" = ?");
    // Looks for the ring under any member and ignores ASCII case, so "za" meets "ZA". It runs when
    // the exact key, which includes the member, has found nothing.
    Statement byRing(m_birds->db(), "SELECT \"MemberName\" FROM data WHERE \"RingNo\" = ? COLLATE NOCASE AND "
                                    "\"Letters\" = ? COLLATE NOCASE AND \"Year\" = ? COLLATE NOCASE");
    Statement member(m_members->db(), "SELECT \"MemberName\" FROM data WHERE \"MemNo\" = ?");
    Statement insert(m_birds->db(), "INSERT INTO data (\"MemNo\", \"MemberName\", \"RingNo\", \"Letters\", "
                                    "\"Year\", \"Colour\", \"Sex\") VALUES (?, ?, ?, ?, ?, ?, ?)");
    int added = 0;
    for (const auto& b : birds) {
        if (byKey.query({b.memNo, b.ringNo, b.letters, b.year}) || byRing.query({b.ringNo, b.letters, b.year}))
            continue;
        // A bird whose member number is unknown is left out and not counted; its row could not be
        // given a member name.
        if (!member.query({b.memNo}))
            continue;
        const std::string name = member.text(0);
        // No BEGIN surrounds the loop, so every insert commits by itself.
        insert.query({b.memNo, name, b.ringNo, b.letters, b.year, b.colour, b.sex});
        ++added;
    }
    return added;
}

void RawBirds::removeBirdsFrom(const std::string& memNo, const std::string& ringNo) const
{
    Statement remove(m_birds->db(), "DELETE FROM data WHERE \"MemNo\" = ? AND \"RingNo\" >= ?");
    remove.query({memNo, ringNo});
}

int RawBirds::changeMemberCode(const std::string& from, const std::string& to) const
{
    RawFile& file = *m_birds;
    // Takes the write lock before the SELECT, so no other connection can alter the member's birds
    // between reading the ids and updating them.
    file.exec("BEGIN IMMEDIATE");
    Statement select(file.db(), "SELECT rowid FROM data WHERE \"MemNo\" = ?");
    const auto ids = rowids(select, {from});
    // The stored MemberName is left as it is; just the number changes.
    Statement update(file.db(), "UPDATE data SET \"MemNo\" = ? WHERE rowid = ?");
    for (const auto id : ids)
        update.query({to, id});
    file.exec("COMMIT");
    return static_cast<int>(ids.size());
}

// Returns 0 when the new member is unknown, the old bird is not in the register or another row
// holds the new key. A clash found later returns 1, for the register row already written.
// Otherwise the result is the number of rows changed in all tables.
int RawBirds::changeBird(const RawBird& from, const RawBird& to) const
{
    int changed = 0;
    {
        RawFile& members = *m_members;
        Statement member(members.db(), "SELECT \"MemberName\" FROM data WHERE \"MemNo\" = ?");
        if (!member.query({to.memNo}))
            return 0;
        const std::string name = member.text(0);
        RawFile& file = *m_birds;
        Statement key(file.db(), "SELECT rowid FROM data WHERE \"MemNo\" = ? AND \"RingNo\" = ? AND \"Letters\" = ? "
                                 "AND \"Year\" = ?");
        if (!key.query({from.memNo, from.ringNo, from.letters, from.year}))
            return 0;
        // Read now because the next line runs the same statement again and replaces its row.
        const std::int64_t row = key.integer(0);
        // A hit on the bird's own row is no clash: a change of colour or sex alone keeps the key
        // and finds itself.
        if (key.query({to.memNo, to.ringNo, to.letters, to.year}) && key.integer(0) != row)
            return 0;
        Statement update(file.db(), "UPDATE data SET \"MemNo\" = ?, \"MemberName\" = ?, \"RingNo\" = ?, "
                                    "\"Letters\" = ?, \"Year\" = ?, \"Colour\" = ?, \"Sex\" = ? WHERE rowid = ?");
        update.query({to.memNo, name, to.ringNo, to.letters, to.year, to.colour, to.sex, row});
        ++changed;
    }

    std::vector<std::string> races;
    {
        RawFile programme(m_registers.path("RaceMap1"));
        Statement settled(programme.db(),
                          "SELECT \"RaceName\" FROM data WHERE \"Flown\" = 'Y' ORDER BY \"RaceName\", \"RaceType\"");
        // Settled races without a file on disk are passed over.
        for (bool row = settled.query({}); row; row = settled.row())
            if (std::filesystem::exists(m_registers.path(settled.text(0))))
                races.push_back(settled.text(0));
    }
    // Every table checked before the first write: files opened once, for both passes.
    std::vector<std::unique_ptr<RawFile>> raceFiles;
    for (const auto& race : races) {
        raceFiles.push_back(std::make_unique<RawFile>(m_registers.path(race)));
        Statement key(raceFiles.back()->db(), "SELECT rowid FROM data WHERE \"MemNo\" = ? AND \"Letters\" = ? AND "
                                              "\"Year\" = ? AND \"RingNo\" = ?");
        // A race stands in the way when it holds both the old bird and a row under the new key.
        // One without the old bird has nothing to change, so its rows do not matter.
        if (key.query({from.memNo, from.letters, from.year, from.ringNo})
            && key.query({to.memNo, to.letters, to.year, to.ringNo}))
            return changed;
    }
    RawFile best(m_registers.path("BestBird4"));
    Statement bestRows(best.db(), "SELECT rowid, \"SchemeName\", \"MemberName\" FROM data WHERE \"RingNo\" = ? AND "
                                  "\"Letters\" = ? AND \"Year\" = ?");
    Statement bestKey(best.db(), "SELECT rowid FROM data WHERE \"SchemeName\" = ? AND \"MemberName\" = ? AND "
                                 "\"Letters\" = ? AND \"Year\" = ? AND \"RingNo\" = ?");
    std::vector<std::int64_t> bestIds;
    // Kept beside the ids because scheme and member are part of the key to be checked: the same
    // ring under another scheme or member is no clash.
    std::vector<std::pair<std::string, std::string>> bestOwners;
    for (bool row = bestRows.query({from.ringNo, from.letters, from.year}); row; row = bestRows.row()) {
        bestIds.push_back(bestRows.integer(0));
        bestOwners.emplace_back(bestRows.text(1), bestRows.text(2));
    }
    for (const auto& [scheme, member] : bestOwners)
        if (bestKey.query({scheme, member, to.letters, to.year, to.ringNo}))
            return changed;
    std::vector<std::unique_ptr<RawFile>> redev;
    std::vector<std::vector<std::int64_t>> redevIds;
    for (const char* table : redevTables) {
        redev.push_back(std::make_unique<RawFile>(m_registers.path(table)));
        Statement rows(redev.back()->db(),
                       "SELECT rowid FROM data WHERE \"Letters\" = ? AND \"Year\" = ? AND \"RingNo\" = ?");
        redevIds.push_back(rowids(rows, {from.letters, from.year, from.ringNo}));
        Statement taken(redev.back()->db(),
                        "SELECT rowid FROM data WHERE \"Letters\" = ? AND \"Year\" = ? AND \"RingNo\" = ?");
        // The new ring is looked for just in tables that hold the old one. Both vectors grow
        // together, so redevIds[t] belongs to redev[t] in the write loop below.
        if (!redevIds.back().empty() && taken.query({to.letters, to.year, to.ringNo}))
            return changed;
    }

    for (const auto& race : raceFiles) {
        Statement update(race->db(), "UPDATE data SET \"MemNo\" = ?, \"Letters\" = ?, \"Year\" = ?, \"RingNo\" = ?, "
                                     "\"BirdColour\" = ?, \"BirdSex\" = ? WHERE \"MemNo\" = ? AND \"Letters\" = ? AND "
                                     "\"Year\" = ? AND \"RingNo\" = ?");
        update.query({to.memNo, to.letters, to.year, to.ringNo, to.colour, to.sex, from.memNo, from.letters, from.year,
                     from.ringNo});
        // Counts the rows of the UPDATE just run on this connection: 1 where the bird flew once, 0
        // where it did not fly.
        changed += sqlite3_changes(race->db());
    }
    best.exec("BEGIN IMMEDIATE");
    // MemberName is not written, so a best bird row keeps its owner's name even when the bird goes
    // to another member.
    Statement bestUpdate(best.db(), "UPDATE data SET \"Letters\" = ?, \"Year\" = ?, \"RingNo\" = ? WHERE rowid = ?");
    for (const auto id : bestIds) {
        bestUpdate.query({to.letters, to.year, to.ringNo, id});
        ++changed;
    }
    best.exec("COMMIT");
    for (std::size_t t = 0; t < redev.size(); ++t) {
        // One transaction per table: three league rows of a bird in RedevShort, say, are committed
        // together, but separately from those in RedevMiddle.
        redev[t]->exec("BEGIN IMMEDIATE");
        Statement update(redev[t]->db(), "UPDATE data SET \"Letters\" = ?, \"Year\" = ?, \"RingNo\" = ?, "
                                         "\"BirdSex\" = ? WHERE rowid = ?");
        for (const auto id : redevIds[t]) {
            update.query({to.letters, to.year, to.ringNo, to.sex, id});
            ++changed;
        }
        redev[t]->exec("COMMIT");
    }
    return changed;
}

std::vector<QStringList> RawBirds::readRegister() const
{
    RawFile& file = *m_birds;
    Statement select(file.db(), "SELECT \"MemNo\", \"Letters\", \"Year\", \"RingNo\", \"Sex\", \"Colour\" FROM data "
                                "ORDER BY \"MemNo\", \"RingNo\", \"Letters\", \"Year\"");
    std::vector<QStringList> rows;
    for (bool row = select.query({}); row; row = select.row()) {
        QStringList texts;
        // The 6 must match the columns selected above. A NULL column comes back as a null pointer
        // with length 0 and gives an empty text.
        for (int column = 0; column < 6; ++column)
            texts << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, column)),
                                       sqlite3_column_bytes(select, column));
        rows.push_back(std::move(texts));
    }
    return rows;
}

int RawBirds::transfer(const std::string& memNo, const std::string& fancier) const
{
    RawFile& file = *m_birds;
    RawFile pigeons(m_pide);
    Statement birds(file.db(), "SELECT \"Letters\", \"Year\", \"RingNo\", \"Sex\", \"Colour\" FROM data WHERE "
                               "\"MemNo\" = ? ORDER BY \"MemNo\", \"RingNo\", \"Letters\", \"Year\"");
    Statement key(pigeons.db(), "SELECT rowid FROM data WHERE \"CountryCode\" = ? AND \"YearX\" = ? AND "
                                "\"ClubCode\" = ? AND \"Number\" = ?");
    Statement insert(pigeons.db(), "INSERT INTO data (\"CountryCode\", \"YearX\", \"ClubCode\", \"Number\", \"Sex\", "
                                   "\"Colour\", \"Device\", \"FancierNumber\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // Converted before the transaction begins, so a fancier that is not a number throws before
    // anything is written.
    const std::int64_t number = std::stoll(fancier);
    int appended = 0;
    pigeons.exec("BEGIN IMMEDIATE");
    for (bool row = birds.query({memNo}); row; row = birds.row()) {
        const std::string year = birds.text(1);
        // A four-character year loses its first two, "2026" becoming "26"; another length is kept
        // as it is.
        const std::string yearX = year.size() == 4 ? year.substr(2) : year;
        std::string club = birds.text(0);
        // Prefixes come off in this order: "SAZA5" loses both and leaves "5", while "ZASA" loses
        // just its ZA and leaves "SA". Plain "ZA" or "SA" ends up empty and becomes "ZA" below.
        if (club.rfind("SA", 0) == 0)
            club = club.substr(2);
        if (club.rfind("ZA", 0) == 0)
            club = club.substr(2);
        if (club.empty())
            club = "ZA";
        const std::string ring = birds.text(2);
        // Sees rows inserted earlier in this same transaction too, so of two register birds that
        // shorten to one key, such as years "2026" and "26", the first is kept and the second is
        // not counted.
        if (key.query({std::string("ZA"), yearX, club, ring}))
            continue;
        // Sex C is written as "1"; anything else, an empty sex included, becomes "0".
        insert.query({std::string("ZA"), yearX, club, ring, std::string(birds.text(3) == "C" ? "1" : "0"),
                     birds.text(4), std::string("benzing"), number});
        ++appended;
    }
    pigeons.exec("COMMIT");
    return appended;
}

}
