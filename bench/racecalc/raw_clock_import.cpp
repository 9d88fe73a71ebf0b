#include "raw_clock_import.h"

#include "registers/raw_registers.h"

#include "catalogue/race_file.h"
#include "race/velocity.h"
#include "store/text_format.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

// A prepared statement, reset after each use.
class Query {
public:
    Query(sqlite3* db, const std::string& sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &m_st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + sql);
    }
    ~Query() { sqlite3_finalize(m_st); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& text(int at, const std::string& s)
    {
        sqlite3_bind_text(m_st, at, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Query& real(int at, double v)
    {
        sqlite3_bind_double(m_st, at, v);
        return *this;
    }
    Query& integer(int at, std::int64_t v)
    {
        sqlite3_bind_int64(m_st, at, v);
        return *this;
    }
    bool row()
    {
        const int rc = sqlite3_step(m_st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        return rc == SQLITE_ROW;
    }
    void run()
    {
        row();
        sqlite3_reset(m_st);
    }
    void reset() { sqlite3_reset(m_st); }
    std::string textAt(int c) const
    {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_st, c));
        return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(m_st, c))) : std::string();
    }
    double realAt(int c) const { return sqlite3_column_double(m_st, c); }
    std::int64_t integerAt(int c) const { return sqlite3_column_int64(m_st, c); }
    bool nullAt(int c) const { return sqlite3_column_type(m_st, c) == SQLITE_NULL; }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
};

struct Detail {
    double start = 0, stop = 0, clockedDate = 0, release = 0, releaseDate = 0, releaseTime = 0;
    std::string night;
};

struct Bird {
    std::string memNo, ringNo, letters, year, colour, sex;
    double time = 0;
    std::string secFrac;
    std::int64_t shipped = 0;
};

// The race file: find by the primary key, insert or update the clock import's fields.
constexpr const char* kRaceFields[] = {
    "MemNo", "Letters", "Year", "RingNo", "MemberName", "Group", "Distance", "BirdColour", "BirdSex", "BirdsShipped",
    "Province", "Velocity", "BirdClockDateTime", "BirdClockTime", "ClockVar", "StartClockDateTime",
    "EndClockDateTime", "NightTimeN", "ReleaseDateTime", "ReleaseTime", "ReleaseDate", "BirdClockDate", "SecFrac",
    "ClubName", "OrgName", "ClubMembers", "ClubPigeons"};
constexpr int kRaceFieldCount = static_cast<int>(std::size(kRaceFields));

std::string quotedList(const char* const* fields, int count, const char* suffix = "")
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += (i ? ", \"" : "\"") + std::string(fields[i]) + "\"" + suffix;
    return out;
}

// One race file, held open with its statements while the walk is in it.
struct RaceFile {
    RawFile file;
    Query find, insert, update;
    explicit RaceFile(const std::string& path)
        : file(path),
          find(file.db(), "SELECT rowid FROM data WHERE MemNo = ? AND Letters = ? AND Year = ? AND RingNo = ?"),
          insert(file.db(), "INSERT INTO data (" + quotedList(kRaceFields, kRaceFieldCount) + ") VALUES ("
                                + [] {
                                      std::string marks;
                                      for (int i = 0; i < kRaceFieldCount; ++i)
                                          marks += i ? ", ?" : "?";
                                      return marks;
                                  }() + ")"),
          update(file.db(), "UPDATE data SET (" + quotedList(kRaceFields, kRaceFieldCount) + ") = ("
                                + [] {
                                      std::string marks;
                                      for (int i = 0; i < kRaceFieldCount; ++i)
                                          marks += i ? ", ?" : "?";
                                      return marks;
                                  }() + ") WHERE rowid = ?")
    {
    }
};

void renumber(const std::string& path, const std::string& race)
{
    RawFile file(path);
    const catalogue::RaceIndexNames names = catalogue::raceIndexNames(race);
    Query walk(file.db(), "SELECT rowid, Position, Letters FROM data INDEXED BY \"" + names.velocity
                              + "\" ORDER BY Velocity DESC");
    Query set(file.db(), "UPDATE data SET Position = ? WHERE rowid = ?");
    std::vector<std::pair<std::int64_t, std::int64_t>> changes;
    std::int64_t place = 0;
    while (walk.row()) {
        const std::int64_t at = walk.textAt(2) == "NoRing" ? 0 : ++place;
        if (at != 0 && (walk.nullAt(1) || walk.integerAt(1) != at))
            changes.emplace_back(walk.integerAt(0), at);
    }
    walk.reset();
    file.exec("BEGIN");
    for (const auto& [row, at] : changes)
        set.integer(1, at).integer(2, row).run();
    file.exec("COMMIT");
}

}

std::int64_t RawClockImport::run(long long variation, race::Level level) const
{
    RawFile clocks(path("ElectronicClocks3")), members(path("MembersList1")), races(path("RaceMap1")),
        distances(path("DistanceRecord")), baskets(path("BirdBasket")), details(path("ClockDetailRace")),
        memberBirds(path("RaceTemp2")), offered(path("BirdList")), registered(path("BirdRegister")),
        fix(path("FixList"));

    Query fixRow(fix.db(), "SELECT VarLimit, Province, OrgName, Measure, RegOption FROM data LIMIT 1");
    fixRow.row();
    const double varLimit = fixRow.realAt(0);
    const std::string province = fixRow.textAt(1), orgName = fixRow.textAt(2), measure = fixRow.textAt(3);
    fixRow.reset();

    Query walk(clocks.db(), "SELECT MemNo, RaceName, RingNo, Letters, Year, BirdColour, BirdSex, BirdClockTime, "
                            "NationalNom, VarTime FROM data INDEXED BY Vell3 ORDER BY MemNo COLLATE NOCASE, "
                            "RaceName COLLATE NOCASE, BirdClockTime");
    Query member(members.db(), "SELECT MemberName, \"Group\", OrgName FROM data WHERE MemNo = ?");
    Query race(races.db(), "SELECT RacePoint, Weather, Wind, Members, Pigeons FROM data WHERE RaceName = ? "
                           "ORDER BY RaceName, RaceType LIMIT 1");
    Query distance(distances.db(), "SELECT Distance FROM data WHERE MemNo = ? AND RaceName = ?");
    Query basket(baskets.db(), "SELECT 1 FROM data WHERE RaceName = ? LIMIT 1");
    Query raceDetails(details.db(), "SELECT StartDateTime, EndDateTime, BirdClockDate, ReleaseDateTime, NightTimeN, "
                                    "ReleaseDate, ReleaseTime FROM data WHERE RaceName = ? ORDER BY RaceName, "
                                    "StartDateTime, EndDateTime, BirdClockDate, ReleaseDateTime, NightTimeN");
    Query findDetail(details.db(), "SELECT rowid FROM data WHERE RaceName = ? AND StartDateTime = ? AND "
                                   "EndDateTime = ? AND BirdClockDate = ? AND ReleaseDateTime = ? AND NightTimeN = ?");
    Query clockTime(details.db(), "UPDATE data SET BirdClockTime = ?, BirdClockDateTime = ? WHERE rowid = ?");
    Query findMemberBird(memberBirds.db(), "SELECT rowid FROM data WHERE Letters = ? COLLATE NOCASE AND "
                                           "Year = ? COLLATE NOCASE AND RingNo = ? COLLATE NOCASE");
    Query insertMemberBird(memberBirds.db(), "INSERT INTO data (Pos, ClockVar, Hours, Minutes, Seconds, MemNo, "
                                             "RingNo, Letters, Year, BirdColour, BirdSex, Velocity) VALUES "
                                             "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Query updateMemberBird(memberBirds.db(), "UPDATE data SET (Pos, ClockVar, Hours, Minutes, Seconds, MemNo, RingNo, "
                                             "Letters, Year, BirdColour, BirdSex, Velocity) = "
                                             "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) WHERE rowid = ?");
    Query findOffered(offered.db(), "SELECT rowid FROM data WHERE MemNo = ? AND RingNo = ? AND Letters = ? AND Year = ?");
    Query insertOffered(offered.db(), "INSERT INTO data (MemNo, RingNo, Letters, Year, Colour, Sex, MemberName) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)");
    Query updateOffered(offered.db(), "UPDATE data SET Colour = ?, Sex = ? WHERE rowid = ?");
    Query findRegistered(registered.db(),
                         "SELECT rowid FROM data WHERE MemNo = ? AND RingNo = ? AND Letters = ? AND Year = ?");
    Query insertRegistered(registered.db(), "INSERT INTO data (MemNo, RingNo, Letters, Year, Colour, Sex, "
                                            "MemberName) VALUES (?, ?, ?, ?, ?, ?, ?)");
    Query updateRegistered(registered.db(), "UPDATE data SET Colour = ?, Sex = ?, MemberName = ? WHERE rowid = ?");

    std::set<std::string> touched;
    std::string lastRace;
    std::int64_t imported = 0;
    bool more = walk.row();
    while (more) {
        const std::string memNo = walk.textAt(0), raceName = walk.textAt(1);
        member.text(1, memNo);
        const bool known = member.row();
        const std::string name = known ? member.textAt(0) : "", group = known ? member.textAt(1) : "",
                          club = known ? member.textAt(2) : "";
        member.reset();
        race.text(1, raceName);
        const bool raceKnown = race.row();
        const std::string station = raceKnown ? race.textAt(0) : "";
        const std::int64_t raceMembers = raceKnown ? race.integerAt(3) : 0, racePigeons = raceKnown ? race.integerAt(4) : 0;
        race.reset();
        distance.text(1, memNo).text(2, station);
        const double metres = distance.row() ? distance.realAt(0) : 0;
        distance.reset();
        basket.text(1, raceName);
        const bool basketed = basket.row();
        basket.reset();
        std::vector<Detail> raceDetailRows;
        raceDetails.text(1, raceName);
        while (raceDetails.row())
            raceDetailRows.push_back({raceDetails.realAt(0), raceDetails.realAt(1), raceDetails.realAt(2),
                                      raceDetails.realAt(3), raceDetails.realAt(5), raceDetails.realAt(6),
                                      raceDetails.textAt(4)});
        raceDetails.reset();
        if (!known || !raceKnown || raceDetailRows.size() != 1)
            throw std::runtime_error("the benchmark's data give every group a member, a race and one clock detail");

        const std::string racePath = path(raceName);
        if (!std::filesystem::exists(racePath))
            RawFile(racePath).create(catalogue::raceFileDef(raceName, level));
        touched.insert(raceName);
        lastRace = raceName;
        memberBirds.exec("DELETE FROM data");

        RaceFile raceFile(racePath);
        RawFile* units[] = {&raceFile.file, &details, &memberBirds, &offered, &registered};
        for (RawFile* f : units)
            f->exec("BEGIN");
        const Detail& d = raceDetailRows.front();
        for (; more && walk.textAt(0) == memNo && walk.textAt(1) == raceName; more = walk.row()) {
            const Bird b{walk.textAt(0), walk.textAt(2), walk.textAt(3), walk.textAt(4), walk.textAt(5),
                         walk.textAt(6), walk.realAt(7), walk.textAt(8), walk.nullAt(9) ? 0 : walk.integerAt(9)};
            findDetail.text(1, raceName).real(2, d.start).real(3, d.stop).real(4, d.clockedDate).real(5, d.release)
                .text(6, d.night);
            findDetail.row();
            const std::int64_t detailRow = findDetail.integerAt(0);
            findDetail.reset();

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
            in.secFrac = b.secFrac.empty() || b.secFrac == "0" ? "00" : b.secFrac;
            const double v = *race::velocity(in).velocity;
            const std::string velocity = store::formatFloat(v);
            const store::TimeTexts t = store::timeTexts(b.time);

            clockTime.real(1, b.time).real(2, in.clockedAt).integer(3, detailRow).run();

            findMemberBird.text(1, b.letters).text(2, b.year).text(3, b.ringNo);
            const bool listed = findMemberBird.row();
            const std::int64_t listedRow = listed ? findMemberBird.integerAt(0) : 0;
            findMemberBird.reset();
            Query& memberBird = listed ? updateMemberBird : insertMemberBird;
            memberBird.integer(1, 99999).integer(2, variation).text(3, t.hours).text(4, t.minutes).text(5, t.seconds)
                .text(6, b.memNo).text(7, b.ringNo).text(8, b.letters).text(9, b.year).text(10, b.colour)
                .text(11, b.sex).text(12, velocity);
            if (listed)
                memberBird.integer(13, listedRow);
            memberBird.run();

            raceFile.find.text(1, b.memNo).text(2, b.letters).text(3, b.year).text(4, b.ringNo);
            const bool held = raceFile.find.row();
            const std::int64_t heldRow = held ? raceFile.find.integerAt(0) : 0;
            raceFile.find.reset();
            Query& row = held ? raceFile.update : raceFile.insert;
            row.text(1, b.memNo).text(2, b.letters).text(3, b.year).text(4, b.ringNo).text(5, name).text(6, group)
                .real(7, metres).text(8, b.colour).text(9, b.sex).integer(10, b.shipped).text(11, province)
                .real(12, v).real(13, in.clockedAt).real(14, b.time).integer(15, variation).real(16, d.start)
                .real(17, d.stop).text(18, d.night).real(19, d.release).real(20, d.releaseTime)
                .real(21, d.releaseDate).real(22, clockedDate).text(23, in.secFrac).text(24, club).text(25, club)
                .integer(26, raceMembers).integer(27, racePigeons);
            if (held)
                row.integer(kRaceFieldCount + 1, heldRow);
            row.run();

            findOffered.text(1, b.memNo).text(2, b.ringNo).text(3, b.letters).text(4, b.year);
            if (findOffered.row()) {
                const std::int64_t at = findOffered.integerAt(0);
                findOffered.reset();
                updateOffered.text(1, b.colour).text(2, b.sex).integer(3, at).run();
            } else {
                findOffered.reset();
                insertOffered.text(1, b.memNo).text(2, b.ringNo).text(3, b.letters).text(4, b.year)
                    .text(5, b.colour).text(6, b.sex).text(7, name).run();
            }
            if (!basketed) {
                findRegistered.text(1, b.memNo).text(2, b.ringNo).text(3, b.letters).text(4, b.year);
                if (findRegistered.row()) {
                    const std::int64_t at = findRegistered.integerAt(0);
                    findRegistered.reset();
                    updateRegistered.text(1, b.colour).text(2, b.sex).text(3, name).integer(4, at).run();
                } else {
                    findRegistered.reset();
                    insertRegistered.text(1, b.memNo).text(2, b.ringNo).text(3, b.letters).text(4, b.year)
                        .text(5, b.colour).text(6, b.sex).text(7, name).run();
                }
            }
            ++imported;
        }
        for (RawFile* f : units)
            f->exec("COMMIT");
    }
    walk.reset();
    for (const std::string& race : touched)
        renumber(path(race), race);

    // The last member's birds take their places.
    if (!lastRace.empty()) {
        RawFile raceFile(path(lastRace));
        Query place(raceFile.db(),
                    "SELECT Position FROM data WHERE MemNo = ? AND Letters = ? AND Year = ? AND RingNo = ?");
        Query listed(memberBirds.db(), "SELECT rowid, MemNo, Letters, Year, RingNo FROM data");
        Query setPos(memberBirds.db(), "UPDATE data SET Pos = ? WHERE rowid = ?");
        std::vector<std::pair<std::int64_t, std::int64_t>> places;
        while (listed.row()) {
            place.text(1, listed.textAt(1)).text(2, listed.textAt(2)).text(3, listed.textAt(3))
                .text(4, listed.textAt(4));
            if (place.row())
                places.emplace_back(listed.integerAt(0), place.integerAt(0));
            place.reset();
        }
        listed.reset();
        memberBirds.exec("BEGIN");
        for (const auto& [row, at] : places)
            setPos.integer(1, at).integer(2, row).run();
        memberBirds.exec("COMMIT");
    }
    return imported;
}

}
