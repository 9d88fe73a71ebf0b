#include "raw_capture.h"

#include "race/nomination_level.h"
#include "race/nomination_string.h"
#include "raw_sql.h"

#include <sqlite3.h>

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

// The values are copied: a walk's later steps still read them.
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

}

struct RawCapture::Files {
    RawFile birds, nominations, race;
    Statement ring, raceNominations, registered, raceRow, update, insert, registerBird;

    Files(const RawRegisters& files, const std::string& raceName)
        : birds(files.path("BirdRegister")), nominations(files.path("Nominations")), race(files.path(raceName)),
          ring(birds.db(), "SELECT \"Letters\", \"Colour\", \"Sex\", \"Year\" FROM data WHERE \"MemNo\" = ? AND "
                           "\"RingNo\" = ? ORDER BY \"MemNo\", \"RingNo\", \"Letters\", \"Year\" LIMIT 1"),
          raceNominations(nominations.db(), "SELECT \"NomName\", \"NomsType\", \"NomsLevel\" FROM data WHERE "
                                            "\"RaceName\" = ? ORDER BY \"RaceName\", \"NomName\""),
          registered(birds.db(), "SELECT rowid FROM data WHERE \"MemNo\" = ? AND \"RingNo\" = ? AND \"Letters\" = ? "
                                 "AND \"Year\" = ?"),
          raceRow(race.db(), "SELECT rowid FROM data WHERE \"MemNo\" = ? AND \"Letters\" = ? AND \"Year\" = ? AND "
                             "\"RingNo\" = ?"),
          update(race.db(), "UPDATE data SET \"MemberName\" = ?, \"Group\" = ?, \"BirdColour\" = ?, \"BirdSex\" = ?, "
                            "\"ClubNom\" = ?, \"DivNom\" = ?, \"FedNom\" = ?, \"CombNom\" = ?, \"StateNom\" = ?, "
                            "\"NationalNom\" = ?, \"WorldNom\" = ? WHERE rowid = ?"),
          insert(race.db(), "INSERT INTO data (\"MemNo\", \"Letters\", \"Year\", \"RingNo\", \"MemberName\", "
                            "\"Group\", \"BirdColour\", \"BirdSex\", \"ClubNom\", \"DivNom\", \"FedNom\", \"CombNom\", "
                            "\"StateNom\", \"NationalNom\", \"WorldNom\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                            "?, ?, ?)"),
          registerBird(birds.db(), "INSERT INTO data (\"MemNo\", \"RingNo\", \"Letters\", \"Year\", \"MemberName\") "
                                   "VALUES (?, ?, ?, ?, ?)")
    {
    }
};

RawCapture::RawCapture(const RawRegisters& files, const std::string& race)
    : m_files(std::make_unique<Files>(files, race)), m_race(race)
{
}

RawCapture::~RawCapture() = default;

int RawCapture::capture(const std::vector<CapturedRing>& birds, const std::vector<std::string>& items)
{
    Files& f = *m_files;
    int written = 0;
    for (const CapturedRing& b : birds) {
        std::string colour, sex;
        if (run(f.ring, {b.memNo, b.ringNo})) {
            colour = text(f.ring, 1);
            sex = text(f.ring, 2);
        }
        std::vector<race::RaceNomination> nominations;
        for (bool row = run(f.raceNominations, {m_race}); row; row = step(f.raceNominations))
            nominations.push_back({text(f.raceNominations, 0), text(f.raceNominations, 1), text(f.raceNominations, 2)});
        const race::NominationStrings strings = race::buildNominationStrings(items, nominations);
        if (race::overlongNominationString(strings) || !run(f.registered, {b.memNo, b.ringNo, b.letters, b.year}))
            continue;
        std::vector<store::Value> values = {b.memberName, std::string("A"), colour, sex};
        values.insert(values.end(), strings.begin(), strings.end());
        if (run(f.raceRow, {b.memNo, b.letters, b.year, b.ringNo})) {
            values.emplace_back(sqlite3_column_int64(f.raceRow, 0));
            run(f.update, values);
        } else {
            values.insert(values.begin(), {b.memNo, b.letters, b.year, b.ringNo});
            run(f.insert, values);
        }
        ++written;
        if (!run(f.registered, {b.memNo, b.ringNo, b.letters, b.year}))
            run(f.registerBird, {b.memNo, b.ringNo, b.letters, b.year, b.memberName});
    }
    return written;
}

void RawCapture::emptyRace() { m_files->race.exec("DELETE FROM data"); }

}
