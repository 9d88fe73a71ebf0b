/*
 * Gathers what the race entry needs about one member: the details, the birds already in the race,
 * the counts of members and pigeons, the birds to pick from and a free ring number for a time-only
 * row. fillMemberBirds and offerBirds each refill a scratch table inside one transaction, by
 * finding a key and walking on while the rows still match. That walk relies on rows with equal
 * leading key fields standing together in the table's order.
 */
#include "member_entry.h"

#include "bird_loading.h"
#include "calc_tables.h"

#include "catalogue/race_file.h"
#include "race/nomination_string.h"
#include "registers/register_tables.h"
#include "store/table.h"
#include "store/text_format.h"

#include <set>

namespace racecalc {

namespace {

// The caller must have raceFile standing on the row to read. The clock values go through
// race::ClockDetailKey, apart from ReleaseTime, which is taken as stored.
LastRaceRow lastRowOf(const store::Table& raceFile, const std::string& raceName)
{
    const race::ClockDetailKey key = race::ClockDetailKey::ofRaceRow(raceFile, raceName);
    LastRaceRow row;
    row.clock = {key.start, key.stop, key.clockedDate, key.release, raceFile.value("ReleaseTime"), key.night};
    row.birdsShipped = raceFile.asInteger("BirdsShipped");
    row.clockVar = raceFile.asInteger("ClockVar");
    row.distance = raceFile.asFloat("Distance");
    return row;
}

void copyIntoMemberBirds(store::Table& birds, const store::Table& raceFile, const std::string& levelCode)
{
    birds.append();
    birds.setValue("Pos", raceFile.value("Position"));
    for (const char* field : {"MemNo", "Letters", "Year", "RingNo", "ClockVar", "BirdColour", "BirdSex"})
        birds.setValue(field, raceFile.value(field));
    birds.setString("Velocity", store::formatFloat(raceFile.asFloat("Velocity")));
    const store::Value clock = raceFile.value("BirdClockTime");
    birds.setValue("BirdClockTime", clock);
    // A row without a clock time leaves the three time parts unset.
    if (!store::isEmpty(clock)) {
        const store::TimeTexts parts = store::timeTexts(raceFile.asDateTime("BirdClockTime"));
        birds.setString("Hours", parts.hours);
        birds.setString("Minutes", parts.minutes);
        birds.setString("Seconds", parts.seconds);
    }
    birds.setString("Nominations", race::raceTemp2NominationText(rowNominationStrings(raceFile), levelCode));
    birds.post();
}

struct CountFieldNames {
    const char* members;
    const char* pigeons;
};

// Every level other than Combine reads the Club fields.
CountFieldNames clubCountFields(race::Level level)
{
    if (level == race::Level::Combine)
        return {"FedMembers", "FedPigeons"};
    return {"ClubMembers", "ClubPigeons"};
}

}

// Works on the caller's table: its index name is replaced and not put back, and after a hit the
// cursor stands on the member's row.
std::optional<MemberDetails> findMember(store::Table& members, const std::string& memNo)
{
    members.setIndexName("");
    if (memNo.empty() || !members.findKey({memNo}))
        return std::nullopt;
    return MemberDetails{memNo, members.asString("MemberName"), members.asString("Group"),
                         members.asString("OrgName")};
}

MemberBirds fillMemberBirds(const std::string& database, const std::string& raceName, race::Level level,
                            const std::string& memNo)
{
    store::Table birds(database, memberBirdsTable);
    birds.open();
    store::Table raceFile(database, raceName);
    raceFile.open();
    const std::string levelCode = race::levelCode(level);
    MemberBirds out;
    store::Transaction unit(birds);
    // Emptied inside the unit and before the look-up, so a member without birds in the race still
    // clears the rows of the one before.
    birds.emptyTable();
    store::Bookmark last;
    if (raceFile.findKey({memNo})) {
        for (; !raceFile.eof() && raceFile.asString("MemNo") == memNo; raceFile.next()) {
            copyIntoMemberBirds(birds, raceFile, levelCode);
            // Overwritten on each pass, so it ends on the member's last row; the walk itself stops
            // one row further or at the end of the table.
            last = raceFile.bookmark();
            ++out.rows;
        }
    }
    unit.commit();
    // When no row was copied the bookmark is still unset, and out.last keeps its default.
    if (last.isSet() && raceFile.gotoBookmark(last))
        out.last = lastRowOf(raceFile, raceName);
    return out;
}

RaceCounts clubCounts(const std::string& database, const std::string& raceName, race::Level level,
                      const std::string& memNo, const std::string& club)
{
    const CountFieldNames fields = clubCountFields(level);
    store::Table raceFile(database, raceName);
    raceFile.open();
    // The member's own row is tried first. Failing that, the table is reopened on the club index
    // and a row found for the club supplies the counts.
    bool found = raceFile.findKey({memNo});
    if (!found) {
        raceFile.close();
        raceFile.setIndexName(catalogue::raceIndexNames(raceName).club);
        raceFile.open();
        found = raceFile.findKey({club});
    }
    if (!found)
        return {};
    return {raceFile.asInteger(fields.members), raceFile.asInteger(fields.pigeons)};
}

std::int64_t offerBirds(const std::string& database, const std::string& raceName, const std::string& memNo,
                        bool basketed)
{
    store::Table offered(database, offeredBirdsTable);
    offered.open();
    store::Table source(database, basketed ? registers::basketTable : registers::birdsTable);
    source.open();
    const std::vector<store::Value> key =
        basketed ? std::vector<store::Value>{raceName, memNo} : std::vector<store::Value>{memNo};
    // Must test the same fields as the key above, or the walk would run on into other members or
    // races.
    const auto sameKey = [&] {
        return source.asString("MemNo") == memNo && (!basketed || source.asString("RaceName") == raceName);
    };
    std::int64_t count = 0;
    store::Transaction unit(offered);
    offered.emptyTable();
    if (source.findKey(key)) {
        for (; !source.eof() && sameKey(); source.next()) {
            offered.append();
            for (const char* field : {"MemNo", "RingNo", "Letters", "Year", "Colour", "Sex", "MemberName"})
                offered.setValue(field, source.value(field));
            offered.post();
            ++count;
        }
    }
    unit.commit();
    return count;
}

std::string timeOnlyRingNo(const std::string& database, const std::string& raceName, const std::string& memNo)
{
    store::Table raceFile(database, raceName);
    raceFile.open();
    const std::int64_t first = raceFile.recordCount() + 1;
    // Only this member's rows with the time-only letters and year matter, since the same number
    // under another member makes a different key.
    std::set<std::string> used;
    if (raceFile.findKey({memNo, timeOnlyLetters, timeOnlyYear}))
        for (; !raceFile.eof() && raceFile.asString("MemNo") == memNo && raceFile.asString("Letters") == timeOnlyLetters
               && raceFile.asString("Year") == timeOnlyYear;
             raceFile.next())
            used.insert(raceFile.asString("RingNo"));
    // Starts one above the race file's row count and steps past the numbers in use: with 12 rows
    // the first try is 13, and if 13 and 14 are taken the result is 15.
    std::int64_t number = first;
    while (used.count(std::to_string(number)))
        ++number;
    return std::to_string(number);
}

}
