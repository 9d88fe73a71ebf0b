/*
 * Builds the row a clocked bird takes in a race file and writes it. The writer and the level pick
 * a LevelFieldTable; clockedBirdValues joins the bird's own fields, the names and counts that
 * table places and, for "Selection Complete", the nomination strings into one list.
 * writeClockedBird finds or appends the row, sends the pairs through setField, which copes with
 * older file layouts, and posts once.
 */
#include "race_rows.h"

#include "sec_frac.h"
#include "store/table.h"

#include <array>
#include <cmath>

namespace race {

namespace {

using Table4 = std::array<LevelFieldTable, 4>;   // Club, Division, Federation, Combine

// Counted from 1 like the other nomination levels, so its string is at index 5 of
// NominationStrings.
constexpr std::size_t kNationalLevel = 6;

// The bird entry and "Failed to Ring Out" count into the club's fields below a
// combine; "Selection Complete" and the clock import into the open level's own.
const Table4& tablesOf(RowWriter writer)
{
    static const Table4 birdEntry = {{
        {{"ClubName"}, {"OrgName"}, "ClubMembers", "ClubPigeons"},
        {{"ClubName", "OrgName"}, {"DivName"}, "ClubMembers", "ClubPigeons"},
        {{"ClubName", "OrgName"}, {"FedName"}, "ClubMembers", "ClubPigeons"},
        {{"ClubName", "OrgName", "FedName"}, {"CombName"}, "FedMembers", "FedPigeons"},
    }};
    // The last number is the first nomination level written: a club run writes 1 to 7, a combine
    // run 4 to 7. At club level both name fields take the organisation's own name, so the member's
    // organisation goes nowhere.
    static const Table4 selectionComplete = {{
        {{}, {"OrgName", "ClubName"}, "ClubMembers", "ClubPigeons", 1},
        {{"ClubName", "OrgName"}, {"DivName"}, "DivMembers", "DivPigeons", 2},
        {{"ClubName", "OrgName"}, {"FedName"}, "FedMembers", "FedPigeons", 3},
        {{"FedName", "OrgName"}, {"CombName"}, "CombMembers", "CombPigeons", 4},
    }};
    // At club level this is the reverse of "Selection Complete": both name fields take the
    // member's organisation and the own name is not written.
    static const Table4 clockImport = {{
        {{"ClubName", "OrgName"}, {}, "ClubMembers", "ClubPigeons"},
        {{"ClubName", "OrgName"}, {"DivName"}, "DivMembers", "DivPigeons"},
        {{"ClubName", "OrgName"}, {"FedName"}, "FedMembers", "FedPigeons"},
        {{"FedName", "OrgName", "ClubName"}, {"CombName"}, "CombMembers", "CombPigeons"},
    }};
    // The same fields as the bird entry at each level; only the order of the three name fields at
    // a combine differs. A change to one table probably concerns the other.
    static const Table4 failedToRingOut = {{
        {{"ClubName"}, {"OrgName"}, "ClubMembers", "ClubPigeons"},
        {{"ClubName", "OrgName"}, {"DivName"}, "ClubMembers", "ClubPigeons"},
        {{"ClubName", "OrgName"}, {"FedName"}, "ClubMembers", "ClubPigeons"},
        {{"FedName", "OrgName", "ClubName"}, {"CombName"}, "FedMembers", "FedPigeons"},
    }};
    switch (writer) {
    case RowWriter::SelectionComplete: return selectionComplete;
    case RowWriter::ClockImport: return clockImport;
    case RowWriter::FailedToRingOut: return failedToRingOut;
    case RowWriter::BirdEntry: break;
    }
    return birdEntry;
}

// A value that holds no day count, such as an empty one, answers true as well, so an empty release
// date and one that reads 1899 are treated alike.
bool yearIs1899(const store::Value& day)
{
    const double* days = std::get_if<double>(&day);
    return !days || store::decodeDateTime(*days).year == 1899;
}

double timeOfDay(const store::Value& v)
{
    const double* days = std::get_if<double>(&v);
    return days ? *days - std::floor(*days) : 0.0;
}

void setField(store::Table& t, const std::string& field, const store::Value& value)
{
    // The Sec Frac has to arrive as text: std::get throws on a value of another kind.
    if (field == kSecFracField) {
        writeSecFrac(t, std::get<std::string>(value));
        return;
    }
    if (field == "NightTimeN" && !t.hasField(field)) {
        t.setValue("NightTime", value);   // the text, read as a time by the store
        return;
    }
    t.setValue(field, value);
}

}

// The level's number is the index, unchecked, so `Level` must run Club, Division, Federation,
// Combine from 0. The tables are static, so the reference stays valid after the call.
const LevelFieldTable& levelFieldTable(RowWriter writer, Level level)
{
    return tablesOf(writer)[static_cast<std::size_t>(level)];
}

void appendLevelValues(RowValues& row, const LevelFieldTable& table, const LevelValues& names)
{
    for (const char* field : table.memberOrganisation)
        row.emplace_back(field, names.memberOrganisation);
    for (const char* field : table.ownName)
        row.emplace_back(field, names.ownName);
    row.emplace_back(table.members, names.members);
    row.emplace_back(table.pigeons, names.pigeons);
}

RowValues clockedBirdValues(RowWriter writer, Level level, const ClockedBird& bird, const LevelValues& names,
                            const NominationStrings& nominations)
{
    const ClockDetailValues& clock = bird.clock;
    store::Value releaseDate = clock.releaseDate;
    store::Value release = clock.release;
    // A release date never given reads as 1899: the race's own date stands in.
    if (yearIs1899(releaseDate) && bird.raceReleaseDate) {
        // Both fields are replaced together so that they agree: a race date of 45000 and a release
        // time of 0.25 give the date 45000 and the release 45000.25. Rounding down drops a time of
        // day held in the race's date.
        releaseDate = std::floor(*bird.raceReleaseDate);
        release = std::floor(*bird.raceReleaseDate) + timeOfDay(clock.releaseTime);
    }

    RowValues row = {
        {"MemNo", bird.memNo},
        {"Letters", bird.letters},
        {"Year", bird.year},
        {"RingNo", bird.ringNo},
        {"MemberName", bird.memberName},
        {"Group", bird.group},
        {"Distance", bird.distance},
        {"BirdColour", bird.colour},
        {"BirdSex", bird.sex},
        {"BirdsShipped", bird.birdsShipped},
        {"Province", bird.province},
        {"Velocity", bird.velocity},
        {"BirdClockDateTime", clock.birdClockDateTime},
        {"BirdClockTime", clock.birdClockTime},
        {"ClockVar", bird.clockVar},
        {"StartClockDateTime", clock.start},
        {"EndClockDateTime", clock.stop},
        {"NightTimeN", clock.night},
        {"ReleaseDateTime", release},
        {"ReleaseTime", clock.releaseTime},
        {"ReleaseDate", releaseDate},
        {"BirdClockDate", clock.clockedDate},
        {kSecFracField, normalisedSecFrac(bird.secFrac)},
    };

    const LevelFieldTable& table = levelFieldTable(writer, level);
    appendLevelValues(row, table, names);
    if (writer == RowWriter::SelectionComplete) {
        // The string of level n is at index n - 1. A federation run starts at 3 and adds five
        // strings, for levels 3 to 7; a starting level of 0 fails the test at once and adds none.
        for (int digit = table.firstNominationLevel; digit >= 1 && digit <= 7; ++digit) {
            const NominationLevel& nl = kNominationLevels[static_cast<std::size_t>(digit - 1)];
            row.emplace_back(std::string(nl.field), nominations[static_cast<std::size_t>(digit - 1)]);
        }
    }
    return row;
}

void writeClockedBird(const std::string& database, const std::string& raceName, RowWriter writer, Level level,
                      const ClockedBird& bird, const LevelValues& names, const NominationStrings& nominations)
{
    store::Table raceFile(database, raceName);
    raceFile.open();
    writeClockedBird(raceFile, writer, level, bird, names, nominations);
}

void writeClockedBird(store::Table& raceFile, RowWriter writer, Level level, const ClockedBird& bird,
                      const LevelValues& names, const NominationStrings& nominations)
{
    // The values follow the order of the primary key. The same four fields are also in the list
    // written below, which is how an appended row gets its key.
    if (raceFile.findKey({bird.memNo, bird.letters, bird.year, bird.ringNo}))
        raceFile.edit();
    else
        raceFile.append();
    // In an older file the Sec Frac and the national string share `NationalNom`:
    // a national string is the bird's nomination and wins, and an empty one
    // leaves the Sec Frac in place rather than blanking it.
    const bool shared = writer == RowWriter::SelectionComplete && !hasSecFracField(raceFile);
    const bool nationalString = !nominations[kNationalLevel - 1].empty();
    for (const auto& [field, value] : clockedBirdValues(writer, level, bird, names, nominations)) {
        // With a Sec Frac of "03" and no national string, the Sec Frac is written and the empty
        // `NationalNom` pair skipped; with a national string it is the other way round. So just
        // one of the two pairs is written to a shared field.
        if (shared && ((field == kSecFracField && nationalString) || (field == "NationalNom" && !nationalString)))
            continue;
        setField(raceFile, field, value);
    }
    raceFile.post();
}

}
