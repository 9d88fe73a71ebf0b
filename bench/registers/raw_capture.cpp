/*
 * Writes birds into one race file over three SQLite connections and a set of statements prepared
 * once and run again for each bird. Capturing first reads the register and the nominations, then
 * builds the nomination strings, and only then chooses between updating and inserting the race
 * row. Emptying the race uses the same open connection, so captures can follow it without
 * preparing anything again.
 */
#include "raw_capture.h"

#include "race/nomination_level.h"
#include "race/nomination_string.h"
#include "raw_sql.h"

namespace bench {

// The files are declared before the statements because members are built in declaration order and
// destroyed in reverse: each statement needs an open connection and must be gone before it closes.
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

// Defined here, where Files is complete, because the header only declares it and unique_ptr needs
// the full type to delete it.
RawCapture::~RawCapture() = default;

int RawCapture::capture(const std::vector<CapturedRing>& birds, const std::vector<std::string>& items)
{
    Files& f = *m_files;
    int written = 0;
    for (const CapturedRing& b : birds) {
        std::string colour, sex;
        // Only member and ring are matched, so the first row by letters and year supplies colour
        // and sex, whatever letters and year the bird itself carries.
        if (f.ring.query({b.memNo, b.ringNo})) {
            colour = f.ring.text(1);
            sex = f.ring.text(2);
        }
        std::vector<race::RaceNomination> nominations;
        // query() gives the first row and row() each later one; the list is read anew for each
        // bird.
        for (bool row = f.raceNominations.query({m_race}); row; row = f.raceNominations.row())
            nominations.push_back({f.raceNominations.text(0), f.raceNominations.text(1), f.raceNominations.text(2)});
        const race::NominationStrings strings = race::buildNominationStrings(items, nominations);
        // A bird with an overlong string or without a register row under its full key is skipped
        // and not counted.
        if (race::overlongNominationString(strings) || !f.registered.query({b.memNo, b.ringNo, b.letters, b.year}))
            continue;
        // These four values and the seven strings fill the first 11 placeholders of the update, in
        // column order. The rowid makes 12; an insert instead puts the four key fields in front,
        // making 15.
        std::vector<store::Value> values = {b.memberName, std::string("A"), colour, sex};
        values.insert(values.end(), strings.begin(), strings.end());
        if (f.raceRow.query({b.memNo, b.letters, b.year, b.ringNo})) {
            values.emplace_back(f.raceRow.integer(0));
            f.update.query(values);
        } else {
            values.insert(values.begin(), {b.memNo, b.letters, b.year, b.ringNo});
            f.insert.query(values);
        }
        ++written;
        if (!f.registered.query({b.memNo, b.ringNo, b.letters, b.year}))
            f.registerBird.query({b.memNo, b.ringNo, b.letters, b.year, b.memberName});
    }
    return written;
}

void RawCapture::emptyRace() { m_files->race.exec("DELETE FROM data"); }

}
