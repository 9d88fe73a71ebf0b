/*
 * Imports the electronic clock rows into one SQLite file per race. The walk goes through
 * ElectronicClocks3 in groups of one member and one race: what a group shares is looked up once,
 * then each bird is written to its race file, to BirdList and, for a race without a basket, to
 * BirdRegister. Race files open on first use and keep their transactions open, so the renumbering
 * at the end sees the new rows before the commits. The clock details and RaceTemp2 are written
 * only after those commits, since they depend on which bird or group came last.
 */
#include "raw_clock_import.h"

#include "raw_sql.h"
#include "registers/raw_registers.h"

#include "catalogue/race_file.h"
#include "race/velocity.h"
#include "store/text_format.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

// The values of one ClockDetailRace row. It is filled by position, so the order of the members
// must match the braces that build it: the six numbers first, then the text.
struct Detail {
    double start = 0, stop = 0, clockedDate = 0, release = 0, releaseDate = 0, releaseTime = 0;
    std::string night;
};

// A clock detail's row and the clock time of its last bird.
struct DetailTime {
    // The rowid in ClockDetailRace, found once per race so that the final update needs no second
    // search by the six key fields.
    std::int64_t row = 0;
    double time = 0, at = 0;
};

// One clock row, filled by position from the walk. The column names do not follow the members:
// secFrac is read from NationalNom and shipped from VarTime.
struct Bird {
    std::string memNo, ringNo, letters, year, colour, sex;
    double time = 0;
    std::string secFrac;
    std::int64_t shipped = 0;
};

// A bird as `RaceTemp2` takes it.
struct Listed {
    Bird bird;
    store::TimeTexts time;
    std::string velocity;
};

// The race file: find by the primary key, insert or update the clock import's fields.
constexpr const char* kRaceFields[] = {
    "MemNo", "Letters", "Year", "RingNo", "MemberName", "Group", "Distance", "BirdColour", "BirdSex", "BirdsShipped",
    "Province", "Velocity", "BirdClockDateTime", "BirdClockTime", "ClockVar", "StartClockDateTime",
    "EndClockDateTime", "NightTimeN", "ReleaseDateTime", "ReleaseTime", "ReleaseDate", "BirdClockDate", "SecFrac",
    "ClubName", "OrgName", "ClubMembers", "ClubPigeons"};
// There are 27 fields, and the position of a name is its parameter number in run(), from MemNo as
// 1 to ClubPigeons as 27, so a field added in the middle shifts the binds after it. Position is
// not in the list: an update leaves the old place standing until renumber().
constexpr int kRaceFieldCount = static_cast<int>(std::size(kRaceFields));

// The race fields quoted and listed, and a placeholder for each.
std::string raceFieldList()
{
    std::string out;
    for (int i = 0; i < kRaceFieldCount; ++i)
        out += (i ? ", " : "") + quoted(kRaceFields[i]);
    return out;
}

std::string raceFieldMarks()
{
    std::string marks;
    for (int i = 0; i < kRaceFieldCount; ++i)
        marks += i ? ", ?" : "?";
    return marks;
}

// One race file, held open with its statements while the walk is in it.
struct RaceFile {
    // Declared before the statements because members are built in this order and destroyed in
    // reverse: the connection must be open when they are prepared and still be there when they go.
    RawFile file;
    Statement find, insert, update;
    explicit RaceFile(const std::string& path)
        : file(path),
          find(file.db(), "SELECT rowid FROM data WHERE MemNo = ? AND Letters = ? AND Year = ? AND RingNo = ?"),
          insert(file.db(), "INSERT INTO data (" + raceFieldList() + ") VALUES (" + raceFieldMarks() + ")"),
          update(file.db(), "UPDATE data SET (" + raceFieldList() + ") = (" + raceFieldMarks() + ") WHERE rowid = ?")
    {
    }
};

// Gives the birds of a race their places by falling velocity. Birds with the letters NoRing take
// no place and keep the Position they have: velocities 1200, 1100 (NoRing) and 1000 give 1, no
// change and 2. Equal velocities still get different, consecutive places.
void renumber(RawFile& file, const std::string& race)
{
    const catalogue::RaceIndexNames names = catalogue::raceIndexNames(race);
    // INDEXED BY makes SQLite refuse the statement when the index is missing or unusable, so the
    // walk cannot silently fall back to another one.
    Statement walk(file.db(), "SELECT rowid, Position, Letters FROM data INDEXED BY \"" + names.velocity
                                  + "\" ORDER BY Velocity DESC");
    Statement set(file.db(), "UPDATE data SET Position = ? WHERE rowid = ?");
    // Rowid and new place. Changes are gathered first and written after the walk, so no row is
    // updated while the statement reading the table is still open.
    std::vector<std::pair<std::int64_t, std::int64_t>> changes;
    std::int64_t place = 0;
    while (walk.row()) {
        const std::int64_t at = walk.text(2) == "NoRing" ? 0 : ++place;
        // A row whose place has not moved costs no write. NULL is tested apart, because a newly
        // inserted row has no place yet.
        if (at != 0 && (walk.isNull(1) || walk.integer(1) != at))
            changes.emplace_back(walk.integer(0), at);
    }
    walk.reset();
    for (const auto& [row, at] : changes)
        set.bind(1, at).bind(2, row).run();
}

}

// Returns the number of clock rows taken. A ring clocked twice by one member in a race counts
// twice but holds one race row, because the second clocking finds the first and updates it.
std::int64_t RawClockImport::run(long long variation, race::Level level) const
{
    RawFile clocks(path("ElectronicClocks3")), members(path("MembersList1")), races(path("RaceMap1")),
        distances(path("DistanceRecord")), baskets(path("BirdBasket")), details(path("ClockDetailRace")),
        memberBirds(path("RaceTemp2")), offered(path("BirdList")), registered(path("BirdRegister")),
        fix(path("FixList"));

    Statement fixRow(fix.db(), "SELECT VarLimit, Province, OrgName, Measure, RegOption FROM data LIMIT 1");
    fixRow.row();
    const double varLimit = fixRow.real(0);
    const std::string province = fixRow.text(1), orgName = fixRow.text(2), measure = fixRow.text(3);
    fixRow.reset();

    // The order carries the grouping: rows of one member and race must be adjacent, or the group
    // would be split and looked up again. Clock time comes last in the order, so the last bird of
    // a group is its latest.
    Statement walk(clocks.db(), "SELECT MemNo, RaceName, RingNo, Letters, Year, BirdColour, BirdSex, BirdClockTime, "
                                "NationalNom, VarTime FROM data INDEXED BY Vell3 ORDER BY MemNo COLLATE NOCASE, "
                                "RaceName COLLATE NOCASE, BirdClockTime");
    Statement member(members.db(), "SELECT MemberName, \"Group\", OrgName FROM data WHERE MemNo = ?");
    Statement race(races.db(), "SELECT RacePoint, Weather, Wind, Members, Pigeons FROM data WHERE RaceName = ? "
                               "ORDER BY RaceName, RaceType LIMIT 1");
    Statement distance(distances.db(), "SELECT Distance FROM data WHERE MemNo = ? AND RaceName = ?");
    Statement basket(baskets.db(), "SELECT 1 FROM data WHERE RaceName = ? LIMIT 1");
    Statement raceDetails(details.db(), "SELECT StartDateTime, EndDateTime, BirdClockDate, ReleaseDateTime, "
                                        "NightTimeN, ReleaseDate, ReleaseTime FROM data WHERE RaceName = ? ORDER BY "
                                        "RaceName, StartDateTime, EndDateTime, BirdClockDate, ReleaseDateTime, "
                                        "NightTimeN");
    Statement findDetail(details.db(), "SELECT rowid FROM data WHERE RaceName = ? AND StartDateTime = ? AND "
                                       "EndDateTime = ? AND BirdClockDate = ? AND ReleaseDateTime = ? AND "
                                       "NightTimeN = ?");
    Statement clockTime(details.db(), "UPDATE data SET BirdClockTime = ?, BirdClockDateTime = ? WHERE rowid = ?");
    Statement findMemberBird(memberBirds.db(), "SELECT rowid FROM data WHERE Letters = ? COLLATE NOCASE AND "
                                               "Year = ? COLLATE NOCASE AND RingNo = ? COLLATE NOCASE");
    Statement insertMemberBird(memberBirds.db(), "INSERT INTO data (Pos, ClockVar, Hours, Minutes, Seconds, MemNo, "
                                                 "RingNo, Letters, Year, BirdColour, BirdSex, Velocity) VALUES "
                                                 "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Statement updateMemberBird(memberBirds.db(), "UPDATE data SET (Pos, ClockVar, Hours, Minutes, Seconds, MemNo, "
                                                 "RingNo, Letters, Year, BirdColour, BirdSex, Velocity) = "
                                                 "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) WHERE rowid = ?");
    Statement findOffered(offered.db(),
                          "SELECT rowid FROM data WHERE MemNo = ? AND RingNo = ? AND Letters = ? AND Year = ?");
    Statement insertOffered(offered.db(), "INSERT INTO data (MemNo, RingNo, Letters, Year, Colour, Sex, MemberName) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?)");
    Statement updateOffered(offered.db(), "UPDATE data SET Colour = ?, Sex = ? WHERE rowid = ?");
    Statement findRegistered(registered.db(),
                             "SELECT rowid FROM data WHERE MemNo = ? AND RingNo = ? AND Letters = ? AND Year = ?");
    Statement insertRegistered(registered.db(), "INSERT INTO data (MemNo, RingNo, Letters, Year, Colour, Sex, "
                                                "MemberName) VALUES (?, ?, ?, ?, ?, ?, ?)");
    Statement updateRegistered(registered.db(), "UPDATE data SET Colour = ?, Sex = ?, MemberName = ? WHERE rowid = ?");

    // The import is one unit: each file's transaction runs from its first write to
    // the end, and each race file stays open with its statements until then.
    RawFile* tables[] = {&offered, &registered};
    for (RawFile* f : tables)
        f->exec("BEGIN");
    std::map<std::string, std::unique_ptr<RaceFile>> raceFiles;
    std::map<std::string, DetailTime> detailRows;   // the benchmark's races have one detail each
    std::vector<Listed> lastGroup;                   // the member's birds of the group, for `RaceTemp2`
    std::string lastRace;
    std::int64_t imported = 0;
    // Tells whether the walk stands on a row not yet handled. The inner loop stops on the first
    // row of the next group, so the outer loop must not step again or that bird would be lost.
    bool more = walk.row();
    while (more) {
        const std::string memNo = walk.text(0), raceName = walk.text(1);
        member.bind(1, memNo);
        const bool known = member.row();
        const std::string name = known ? member.text(0) : "", group = known ? member.text(1) : "",
                          club = known ? member.text(2) : "";
        member.reset();
        race.bind(1, raceName);
        const bool raceKnown = race.row();
        const std::string station = raceKnown ? race.text(0) : "";
        const std::int64_t raceMembers = raceKnown ? race.integer(3) : 0, racePigeons = raceKnown ? race.integer(4) : 0;
        race.reset();
        // DistanceRecord is searched by the race point, not by the race name, hence the station.
        // With no row the distance is 0.
        distance.bind(1, memNo).bind(2, station);
        const double metres = distance.row() ? distance.real(0) : 0;
        distance.reset();
        basket.bind(1, raceName);
        // One row in BirdBasket is enough to count the race as basketed, and the group then leaves
        // BirdRegister untouched.
        const bool basketed = basket.row();
        basket.reset();
        std::vector<Detail> raceDetailRows;
        raceDetails.bind(1, raceName);
        while (raceDetails.row())
            raceDetailRows.push_back({raceDetails.real(0), raceDetails.real(1), raceDetails.real(2),
                                      raceDetails.real(3), raceDetails.real(5), raceDetails.real(6),
                                      raceDetails.text(4)});
        raceDetails.reset();
        // The check stands before the group's first write, and the code below relies on it: it
        // takes the front row without a test and keys the clock times by race name alone, which
        // works only with one detail per race.
        if (!known || !raceKnown || raceDetailRows.size() != 1)
            throw std::runtime_error("the benchmark's data give every group a member, a race and one clock detail");

        auto open = raceFiles.find(raceName);
        if (open == raceFiles.end()) {
            const std::string racePath = path(raceName);
            // The temporary file object lives only for this statement, so the table exists before
            // RaceFile opens its own connection and prepares statements against it.
            if (!std::filesystem::exists(racePath))
                RawFile(racePath).create(catalogue::raceFileDef(raceName, level));
            open = raceFiles.emplace(raceName, std::make_unique<RaceFile>(racePath)).first;
            open->second->file.exec("BEGIN");
        }
        RaceFile& raceFile = *open->second;
        lastRace = raceName;
        // Emptied for each group, so after the walk it holds the birds of the last group, the one
        // whose race is in lastRace.
        lastGroup.clear();

        const Detail& d = raceDetailRows.front();
        // Each clock detail is found once, and takes its last bird's clock time at the end.
        auto found = detailRows.find(raceName);
        if (found == detailRows.end()) {
            findDetail.bind(1, raceName).bind(2, d.start).bind(3, d.stop).bind(4, d.clockedDate).bind(5, d.release)
                .bind(6, d.night);
            findDetail.row();
            found = detailRows.emplace(raceName, DetailTime{findDetail.integer(0), 0, 0}).first;
            findDetail.reset();
        }
        for (; more && walk.text(0) == memNo && walk.text(1) == raceName; more = walk.row()) {
            const Bird b{walk.text(0), walk.text(2), walk.text(3), walk.text(4), walk.text(5),
                         walk.text(6), walk.real(7), walk.text(8), walk.isNull(9) ? 0 : walk.integer(9)};
            // Only the whole day is kept, so that the bird's own time can be added: 45000.25 with
            // a time of 0.5 gives 45000 and a clocking at 45000.5.
            const double clockedDate = std::floor(d.clockedDate);
            race::VelocityInputs in;
            in.clockStart = d.start;
            in.clockStop = d.stop;
            in.releaseDate = d.releaseDate;
            in.releaseTime = d.releaseTime;
            in.clockedDate = clockedDate;
            in.clockTime = b.time;
            in.clockedAt = clockedDate + b.time;
            in.nightText = d.night;
            in.variation = variation;
            in.distance = metres;
            in.allowance = varLimit;
            in.unit = measure;
            // An empty fraction or a single 0 becomes 00; other texts pass unchanged, so 7 stays
            // 7. The race row stores this text, not the one read.
            in.secFrac = b.secFrac.empty() || b.secFrac == "0" ? "00" : b.secFrac;
            const double v = *race::velocity(in).velocity;
            const std::string velocity = store::formatFloat(v);
            const store::TimeTexts t = store::timeTexts(b.time);

            // Overwritten bird by bird, so the last one in walk order stays, which need not be the
            // latest of the race: if the first member clocks at 0.60 and the next at 0.55, the
            // detail ends with 0.55.
            found->second.time = b.time;
            found->second.at = in.clockedAt;
            lastGroup.push_back({b, t, velocity});

            raceFile.find.bind(1, b.memNo).bind(2, b.letters).bind(3, b.year).bind(4, b.ringNo);
            const bool held = raceFile.find.row();
            const std::int64_t heldRow = held ? raceFile.find.integer(0) : 0;
            raceFile.find.reset();
            // Both statements number the 27 fields alike, so one chain of binds serves either; the
            // update only needs the rowid as a 28th.
            Statement& row = held ? raceFile.update : raceFile.insert;
            row.bind(1, b.memNo).bind(2, b.letters).bind(3, b.year).bind(4, b.ringNo).bind(5, name).bind(6, group)
                .bind(7, metres).bind(8, b.colour).bind(9, b.sex).bind(10, b.shipped).bind(11, province)
                .bind(12, v).bind(13, in.clockedAt).bind(14, b.time).bind(15, variation).bind(16, d.start)
                .bind(17, d.stop).bind(18, d.night).bind(19, d.release).bind(20, d.releaseTime)
                .bind(21, d.releaseDate).bind(22, clockedDate).bind(23, in.secFrac).bind(24, club).bind(25, club)
                .bind(26, raceMembers).bind(27, racePigeons);
            if (held)
                row.bind(kRaceFieldCount + 1, heldRow);
            row.run();

            findOffered.bind(1, b.memNo).bind(2, b.ringNo).bind(3, b.letters).bind(4, b.year);
            if (findOffered.row()) {
                const std::int64_t at = findOffered.integer(0);
                findOffered.reset();
                updateOffered.bind(1, b.colour).bind(2, b.sex).bind(3, at).run();
            } else {
                findOffered.reset();
                insertOffered.bind(1, b.memNo).bind(2, b.ringNo).bind(3, b.letters).bind(4, b.year)
                    .bind(5, b.colour).bind(6, b.sex).bind(7, name).run();
            }
            if (!basketed) {
                findRegistered.bind(1, b.memNo).bind(2, b.ringNo).bind(3, b.letters).bind(4, b.year);
                if (findRegistered.row()) {
                    const std::int64_t at = findRegistered.integer(0);
                    findRegistered.reset();
                    updateRegistered.bind(1, b.colour).bind(2, b.sex).bind(3, name).bind(4, at).run();
                } else {
                    findRegistered.reset();
                    insertRegistered.bind(1, b.memNo).bind(2, b.ringNo).bind(3, b.letters).bind(4, b.year)
                        .bind(5, b.colour).bind(6, b.sex).bind(7, name).run();
                }
            }
            ++imported;
        }
    }
    walk.reset();
    // Runs inside the open transactions: a connection sees its own uncommitted rows, and the
    // places are committed together with the birds.
    for (const auto& [race, file] : raceFiles)
        renumber(file->file, race);
    for (RawFile* f : tables)
        f->exec("COMMIT");
    for (const auto& [race, file] : raceFiles)
        file->file.exec("COMMIT");

    // After the unit, once: the clock details' last clock times, and the last
    // member's birds with their places.
    details.exec("BEGIN");
    for (const auto& [race, detail] : detailRows)
        clockTime.bind(1, detail.time).bind(2, detail.at).bind(3, detail.row).run();
    details.exec("COMMIT");
    // Without any clock row there is no last group, and RaceTemp2 keeps its old content.
    if (!lastRace.empty()) {
        memberBirds.exec("BEGIN");
        memberBirds.exec("DELETE FROM data");
        for (const Listed& l : lastGroup) {
            const Bird& b = l.bird;
            findMemberBird.bind(1, b.letters).bind(2, b.year).bind(3, b.ringNo);
            // The table was just emptied, so a hit can only be a bird from earlier in this same
            // group; the later clocking then replaces it instead of adding a second row.
            const bool listed = findMemberBird.row();
            const std::int64_t listedRow = listed ? findMemberBird.integer(0) : 0;
            findMemberBird.reset();
            Statement& memberBird = listed ? updateMemberBird : insertMemberBird;
            // 99999 stands in Pos until the pass below writes the place found in the race file; a
            // bird not found there keeps it.
            memberBird.bind(1, 99999).bind(2, variation).bind(3, l.time.hours).bind(4, l.time.minutes)
                .bind(5, l.time.seconds).bind(6, b.memNo).bind(7, b.ringNo).bind(8, b.letters).bind(9, b.year)
                .bind(10, b.colour).bind(11, b.sex).bind(12, l.velocity);
            if (listed)
                memberBird.bind(13, listedRow);
            memberBird.run();
        }
        memberBirds.exec("COMMIT");
        Statement place(raceFiles.at(lastRace)->file.db(),
                        "SELECT Position FROM data WHERE MemNo = ? AND Letters = ? AND Year = ? AND RingNo = ?");
        Statement listed(memberBirds.db(), "SELECT rowid, MemNo, Letters, Year, RingNo FROM data");
        Statement setPos(memberBirds.db(), "UPDATE data SET Pos = ? WHERE rowid = ?");
        std::vector<std::pair<std::int64_t, std::int64_t>> places;
        while (listed.row()) {
            place.bind(1, listed.text(1)).bind(2, listed.text(2)).bind(3, listed.text(3))
                .bind(4, listed.text(4));
            if (place.row())
                places.emplace_back(listed.integer(0), place.integer(0));
            place.reset();
        }
        listed.reset();
        memberBirds.exec("BEGIN");
        for (const auto& [row, at] : places)
            setPos.bind(1, at).bind(2, row).run();
        memberBirds.exec("COMMIT");
    }
    return imported;
}

}
