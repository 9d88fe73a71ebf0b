#include "raw_birds.h"

#include "raw_sql.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <variant>

namespace bench {

namespace {

bool step(sqlite3_stmt* st)
{
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(st)));
    return rc == SQLITE_ROW;
}

// Runs the statement with the values bound (copied: a walk's later steps still read them);
// true when it gave a row, whose columns are then readable.
bool run(sqlite3_stmt* st, const std::vector<store::Value>& values)
{
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int at = static_cast<int>(i) + 1;
        if (const auto* s = std::get_if<std::string>(&values[i]))
            sqlite3_bind_text(st, at, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        else if (const auto* n = std::get_if<std::int64_t>(&values[i]))
            sqlite3_bind_int64(st, at, *n);
    }
    return step(st);
}

std::string text(sqlite3_stmt* st, int column)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(st, column))) : std::string();
}

std::vector<std::int64_t> rowids(sqlite3_stmt* st, const std::vector<store::Value>& values)
{
    std::vector<std::int64_t> ids;
    for (bool row = run(st, values); row; row = step(st))
        ids.push_back(sqlite3_column_int64(st, 0));
    return ids;
}

const char* const redevTables[] = {"RedevShort",    "RedevMiddle",  "RedevLong",  "RedevShortSum",
                                   "RedevMiddleSum", "RedevLongSum", "RedevAllSum"};

}

int RawBirds::addBirds(const std::vector<RawBird>& birds) const
{
    RawFile file(m_registers.path("BirdRegister"));
    RawFile members(m_registers.path("MembersList1"));
    Statement byKey(file.db(), "SELECT rowid FROM data WHERE \"MemNo\" = ? AND \"RingNo\" = ? AND \"Letters\" = ? "
                               "AND \"Year\" = ?");
    Statement byRing(file.db(), "SELECT \"MemberName\" FROM data WHERE \"RingNo\" = ? COLLATE NOCASE AND "
                                "\"Letters\" = ? COLLATE NOCASE AND \"Year\" = ? COLLATE NOCASE");
    Statement member(members.db(), "SELECT \"MemberName\" FROM data WHERE \"MemNo\" = ?");
    Statement insert(file.db(), "INSERT INTO data (\"MemNo\", \"MemberName\", \"RingNo\", \"Letters\", \"Year\", "
                                "\"Colour\", \"Sex\") VALUES (?, ?, ?, ?, ?, ?, ?)");
    int added = 0;
    for (const auto& b : birds) {
        if (run(byKey, {b.memNo, b.ringNo, b.letters, b.year}) || run(byRing, {b.ringNo, b.letters, b.year}))
            continue;
        if (!run(member, {b.memNo}))
            continue;
        const std::string name = text(member, 0);
        run(insert, {b.memNo, name, b.ringNo, b.letters, b.year, b.colour, b.sex});
        ++added;
    }
    return added;
}

int RawBirds::changeMemberCode(const std::string& from, const std::string& to) const
{
    RawFile file(m_registers.path("BirdRegister"));
    file.exec("BEGIN IMMEDIATE");
    Statement select(file.db(), "SELECT rowid FROM data WHERE \"MemNo\" = ?");
    const auto ids = rowids(select, {from});
    Statement update(file.db(), "UPDATE data SET \"MemNo\" = ? WHERE rowid = ?");
    for (const auto id : ids)
        run(update, {to, id});
    file.exec("COMMIT");
    return static_cast<int>(ids.size());
}

int RawBirds::changeBird(const RawBird& from, const RawBird& to) const
{
    int changed = 0;
    {
        RawFile members(m_registers.path("MembersList1"));
        Statement member(members.db(), "SELECT \"MemberName\" FROM data WHERE \"MemNo\" = ?");
        if (!run(member, {to.memNo}))
            return 0;
        const std::string name = text(member, 0);
        RawFile file(m_registers.path("BirdRegister"));
        Statement key(file.db(), "SELECT rowid FROM data WHERE \"MemNo\" = ? AND \"RingNo\" = ? AND \"Letters\" = ? "
                                 "AND \"Year\" = ?");
        if (!run(key, {from.memNo, from.ringNo, from.letters, from.year}))
            return 0;
        const std::int64_t row = sqlite3_column_int64(key, 0);
        if (run(key, {to.memNo, to.ringNo, to.letters, to.year}) && sqlite3_column_int64(key, 0) != row)
            return 0;
        Statement update(file.db(), "UPDATE data SET \"MemNo\" = ?, \"MemberName\" = ?, \"RingNo\" = ?, "
                                    "\"Letters\" = ?, \"Year\" = ?, \"Colour\" = ?, \"Sex\" = ? WHERE rowid = ?");
        run(update, {to.memNo, name, to.ringNo, to.letters, to.year, to.colour, to.sex, row});
        ++changed;
    }

    std::vector<std::string> races;
    {
        RawFile programme(m_registers.path("RaceMap1"));
        Statement settled(programme.db(),
                          "SELECT \"RaceName\" FROM data WHERE \"Flown\" = 'Y' ORDER BY \"RaceName\", \"RaceType\"");
        for (bool row = run(settled, {}); row; row = step(settled))
            if (std::filesystem::exists(m_registers.path(text(settled, 0))))
                races.push_back(text(settled, 0));
    }
    // Every table checked before the first write: files opened once, for both passes.
    std::vector<std::unique_ptr<RawFile>> raceFiles;
    for (const auto& race : races) {
        raceFiles.push_back(std::make_unique<RawFile>(m_registers.path(race)));
        Statement key(raceFiles.back()->db(), "SELECT rowid FROM data WHERE \"MemNo\" = ? AND \"Letters\" = ? AND "
                                              "\"Year\" = ? AND \"RingNo\" = ?");
        if (run(key, {from.memNo, from.letters, from.year, from.ringNo})
            && run(key, {to.memNo, to.letters, to.year, to.ringNo}))
            return changed;
    }
    RawFile best(m_registers.path("BestBird4"));
    Statement bestRows(best.db(), "SELECT rowid, \"SchemeName\", \"MemberName\" FROM data WHERE \"RingNo\" = ? AND "
                                  "\"Letters\" = ? AND \"Year\" = ?");
    Statement bestKey(best.db(), "SELECT rowid FROM data WHERE \"SchemeName\" = ? AND \"MemberName\" = ? AND "
                                 "\"Letters\" = ? AND \"Year\" = ? AND \"RingNo\" = ?");
    std::vector<std::int64_t> bestIds;
    std::vector<std::pair<std::string, std::string>> bestOwners;
    for (bool row = run(bestRows, {from.ringNo, from.letters, from.year}); row; row = step(bestRows)) {
        bestIds.push_back(sqlite3_column_int64(bestRows, 0));
        bestOwners.emplace_back(text(bestRows, 1), text(bestRows, 2));
    }
    for (const auto& [scheme, member] : bestOwners)
        if (run(bestKey, {scheme, member, to.letters, to.year, to.ringNo}))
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
        if (!redevIds.back().empty() && run(taken, {to.letters, to.year, to.ringNo}))
            return changed;
    }

    for (const auto& race : raceFiles) {
        Statement update(race->db(), "UPDATE data SET \"MemNo\" = ?, \"Letters\" = ?, \"Year\" = ?, \"RingNo\" = ?, "
                                     "\"BirdColour\" = ?, \"BirdSex\" = ? WHERE \"MemNo\" = ? AND \"Letters\" = ? AND "
                                     "\"Year\" = ? AND \"RingNo\" = ?");
        run(update, {to.memNo, to.letters, to.year, to.ringNo, to.colour, to.sex, from.memNo, from.letters, from.year,
                     from.ringNo});
        changed += sqlite3_changes(race->db());
    }
    best.exec("BEGIN IMMEDIATE");
    Statement bestUpdate(best.db(), "UPDATE data SET \"Letters\" = ?, \"Year\" = ?, \"RingNo\" = ? WHERE rowid = ?");
    for (const auto id : bestIds) {
        run(bestUpdate, {to.letters, to.year, to.ringNo, id});
        ++changed;
    }
    best.exec("COMMIT");
    for (std::size_t t = 0; t < redev.size(); ++t) {
        redev[t]->exec("BEGIN IMMEDIATE");
        Statement update(redev[t]->db(), "UPDATE data SET \"Letters\" = ?, \"Year\" = ?, \"RingNo\" = ?, "
                                         "\"BirdSex\" = ? WHERE rowid = ?");
        for (const auto id : redevIds[t]) {
            run(update, {to.letters, to.year, to.ringNo, to.sex, id});
            ++changed;
        }
        redev[t]->exec("COMMIT");
    }
    return changed;
}

std::vector<QStringList> RawBirds::readRegister() const
{
    RawFile file(m_registers.path("BirdRegister"));
    Statement select(file.db(), "SELECT \"MemNo\", \"Letters\", \"Year\", \"RingNo\", \"Sex\", \"Colour\" FROM data "
                                "ORDER BY \"MemNo\", \"RingNo\", \"Letters\", \"Year\"");
    std::vector<QStringList> rows;
    for (bool row = run(select, {}); row; row = step(select)) {
        QStringList texts;
        for (int column = 0; column < 6; ++column)
            texts << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, column)),
                                       sqlite3_column_bytes(select, column));
        rows.push_back(std::move(texts));
    }
    return rows;
}

int RawBirds::transfer(const std::string& memNo, const std::string& fancier) const
{
    RawFile file(m_registers.path("BirdRegister"));
    RawFile pigeons(m_pide);
    Statement birds(file.db(), "SELECT \"Letters\", \"Year\", \"RingNo\", \"Sex\", \"Colour\" FROM data WHERE "
                               "\"MemNo\" = ? ORDER BY \"MemNo\", \"RingNo\", \"Letters\", \"Year\"");
    Statement key(pigeons.db(), "SELECT rowid FROM data WHERE \"CountryCode\" = ? AND \"YearX\" = ? AND "
                                "\"ClubCode\" = ? AND \"Number\" = ?");
    Statement insert(pigeons.db(), "INSERT INTO data (\"CountryCode\", \"YearX\", \"ClubCode\", \"Number\", \"Sex\", "
                                   "\"Colour\", \"Device\", \"FancierNumber\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    const std::int64_t number = std::stoll(fancier);
    int appended = 0;
    pigeons.exec("BEGIN IMMEDIATE");
    for (bool row = run(birds, {memNo}); row; row = step(birds)) {
        const std::string year = text(birds, 1);
        const std::string yearX = year.size() == 4 ? year.substr(2) : year;
        std::string club = text(birds, 0);
        if (club.rfind("SA", 0) == 0)
            club = club.substr(2);
        if (club.rfind("ZA", 0) == 0)
            club = club.substr(2);
        if (club.empty())
            club = "ZA";
        const std::string ring = text(birds, 2);
        if (run(key, {std::string("ZA"), yearX, club, ring}))
            continue;
        run(insert, {std::string("ZA"), yearX, club, ring, std::string(text(birds, 3) == "C" ? "1" : "0"),
                     text(birds, 4), std::string("benzing"), number});
        ++appended;
    }
    pigeons.exec("COMMIT");
    return appended;
}

}
