// The rows the race entry writes: the level's names and counts per writer, the
// bird's own fields, a row written again, and race files of the older layouts.
#include "race/race_rows.h"

#include "catalogue/race_file.h"
#include "race_folder.h"
#include "store/table.h"

#include <map>

namespace {

using race::Level;
using race::RowWriter;

// A complete bird for the tests to alter one field at a time. Its key is 7, ZA, 2026 and the ring,
// which is what `of` looks up, so a test that changes another part of the key has to read the row
// some other way.
race::ClockedBird clockedBird(const std::string& ring = "123")
{
    race::ClockedBird b;
    b.memNo = "7";
    b.letters = "ZA";
    b.year = "2026";
    b.ringNo = ring;
    b.memberName = "Botha";
    b.group = "A";
    b.distance = 300.125;
    b.colour = "BC";
    b.sex = "C";
    b.birdsShipped = 12;
    b.province = "Western Cape";
    b.velocity = 1999.9997;
    b.clockVar = -20;
    b.secFrac = "03";
    // Whole numbers are days and the time is a fraction of one, so this is 21:00 on the day before
    // the race day, read back as 03/07/2026 21:00:00.
    b.clock.start = march8 - 1 + store::encodeTime(21, 0, 0);
    b.clock.stop = march8 + store::encodeTime(19, 0, 0);
    b.clock.clockedDate = march8;
    b.clock.release = march8 + store::encodeTime(8, 0, 0);
    b.clock.releaseDate = march8;
    b.clock.releaseTime = store::encodeTime(8, 0, 0);
    b.clock.night = "00:00:00";
    b.clock.birdClockDateTime = march8 + store::encodeTime(10, 30, 0);
    // A time with no day in it, unlike the date and time above.
    b.clock.birdClockTime = store::encodeTime(10, 30, 0);
    return b;
}

// The level-dependent fields of a written row: the five names and the eight counts.
const char* const kLevelFields[] = {"ClubName",    "OrgName",     "DivName",    "FedName",    "CombName",
                                    "ClubMembers", "ClubPigeons", "DivMembers", "DivPigeons", "FedMembers",
                                    "FedPigeons",  "CombMembers", "CombPigeons"};

using Fields = std::map<std::string, std::string>;

// Starts each test with an empty race file "Race" of the current layout at Club level. Tests that
// need another level or an older layout make a file of another name and pass that name to `write`
// and `of`.
class RaceRows : public RaceFolder {
protected:
    void SetUp() override { makeRaceFile("Race"); }

    void write(RowWriter writer, Level level, const race::ClockedBird& b = clockedBird(),
               const race::NominationStrings& noms = {}, const std::string& raceName = "Race")
    {
        // `names` is the constant from race_folder.h: Member Club, Own Org, 12 members and 340
        // pigeons.
        race::writeClockedBird(folder(), raceName, writer, level, b, names, noms);
    }
    std::string of(const std::string& name, const std::string& ring = "123", const std::string& raceName = "Race")
    {
        // The year is fixed at 2026, so a row written for another year is not found here.
        return field(raceName, {"7", "ZA", "2026", ring}, name);
    }
};

// The same names and counts land in different fields depending on who writes. At Division the bird
// entry puts 12 and 340 into ClubMembers and ClubPigeons, while the other two writers put them
// into DivMembers and DivPigeons. At Combine the bird entry uses the Fed counts and the others the
// Comb counts.
TEST_F(RaceRows, NamesAndCountsPerWriterAndLevel)
{
    const std::string mem = "Member Club", own = "Own Org", m = "12", p = "340";
    struct Case { RowWriter writer; Level level; Fields want; };
    const Case cases[] = {
        {RowWriter::BirdEntry, Level::Club, {{"ClubName", mem}, {"OrgName", own}, {"ClubMembers", m}, {"ClubPigeons", p}}},
        {RowWriter::BirdEntry, Level::Division,
         {{"ClubName", mem}, {"OrgName", mem}, {"DivName", own}, {"ClubMembers", m}, {"ClubPigeons", p}}},
        {RowWriter::BirdEntry, Level::Federation,
         {{"ClubName", mem}, {"OrgName", mem}, {"FedName", own}, {"ClubMembers", m}, {"ClubPigeons", p}}},
        {RowWriter::BirdEntry, Level::Combine,
         {{"ClubName", mem}, {"OrgName", mem}, {"FedName", mem}, {"CombName", own}, {"FedMembers", m}, {"FedPigeons", p}}},
        {RowWriter::SelectionComplete, Level::Club,
         {{"ClubName", own}, {"OrgName", own}, {"ClubMembers", m}, {"ClubPigeons", p}}},
        {RowWriter::SelectionComplete, Level::Division,
         {{"ClubName", mem}, {"OrgName", mem}, {"DivName", own}, {"DivMembers", m}, {"DivPigeons", p}}},
        {RowWriter::SelectionComplete, Level::Federation,
         {{"ClubName", mem}, {"OrgName", mem}, {"FedName", own}, {"FedMembers", m}, {"FedPigeons", p}}},
        {RowWriter::SelectionComplete, Level::Combine,
         {{"FedName", mem}, {"OrgName", mem}, {"CombName", own}, {"CombMembers", m}, {"CombPigeons", p}}},
        {RowWriter::ClockImport, Level::Club, {{"ClubName", mem}, {"OrgName", mem}, {"ClubMembers", m}, {"ClubPigeons", p}}},
        {RowWriter::ClockImport, Level::Division,
         {{"ClubName", mem}, {"OrgName", mem}, {"DivName", own}, {"DivMembers", m}, {"DivPigeons", p}}},
        {RowWriter::ClockImport, Level::Federation,
         {{"ClubName", mem}, {"OrgName", mem}, {"FedName", own}, {"FedMembers", m}, {"FedPigeons", p}}},
        {RowWriter::ClockImport, Level::Combine,
         {{"ClubName", mem}, {"OrgName", mem}, {"FedName", mem}, {"CombName", own}, {"CombMembers", m}, {"CombPigeons", p}}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        // A file of its own for each case, because writing a bird again keeps the fields the
        // writer does not name, and names from an earlier case would then show up in a later one.
        const std::string raceName = "Race " + std::to_string(n++);
        makeRaceFile(raceName, c.level);
        write(c.writer, c.level, clockedBird(), {}, raceName);
        // Collects just the fields that hold something, so the comparison fails on a field filled
        // by mistake as well as on a missing one.
        Fields got;
        for (const char* name : kLevelFields)
            if (const std::string v = of(name, "123", raceName); !v.empty())
                got[name] = v;
        EXPECT_EQ(got, c.want);
    }
}

// The level is Club throughout, because these fields are expected to be the same whichever writer
// puts them there.
TEST_F(RaceRows, TheBirdsOwnFields)
{
    for (RowWriter writer : {RowWriter::BirdEntry, RowWriter::SelectionComplete, RowWriter::ClockImport}) {
        SCOPED_TRACE(static_cast<int>(writer));
        write(writer, Level::Club);
        EXPECT_EQ(of("MemberName"), "Botha");
        EXPECT_EQ(of("Group"), "A");
        EXPECT_EQ(of("Distance"), "300.125");
        EXPECT_EQ(of("BirdColour"), "BC");
        EXPECT_EQ(of("BirdsShipped"), "12");
        EXPECT_EQ(of("Province"), "Western Cape");
        // All four decimals have to survive; rounding to three would give 2000.
        EXPECT_EQ(of("Velocity"), "1999.9997");
        EXPECT_EQ(of("ClockVar"), "-20");
        EXPECT_EQ(of("StartClockDateTime"), "03/07/2026 21:00:00");
        EXPECT_EQ(of("EndClockDateTime"), "03/08/2026 19:00:00");
        EXPECT_EQ(of("ReleaseDateTime"), "03/08/2026 08:00:00");
        EXPECT_EQ(of("ReleaseTime"), "08:00:00");
        EXPECT_EQ(of("BirdClockDate"), "03/08/2026");
        EXPECT_EQ(of("BirdClockTime"), "10:30:00");
        EXPECT_EQ(of("BirdClockDateTime"), "03/08/2026 10:30:00");
        EXPECT_EQ(of("NightTimeN"), "00:00:00");
        EXPECT_EQ(of("SecFrac"), "03");
    }
    // The three writers share one key, so the later writes replace the row instead of adding to
    // it.
    EXPECT_EQ(rowCount("Race"), 1);
}

// Starts from a row that holds results and nominations the bird entry has no values for, then
// writes over it twice. The velocity must change, while the fields it does not name must keep what
// they held.
TEST_F(RaceRows, WritingAgainReplacesTheRowAndKeepsWhatTheWriterDoesNotName)
{
    addRow("Race", {{"MemNo", "7"}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "123"}, {"ClubNom", "ACE#1"},
                    {"NationalNom", "NAT#1"}, {"SpesPosition", std::int64_t{4}}, {"ClubEfficient", 0.5}});
    race::ClockedBird b = clockedBird();
    write(RowWriter::BirdEntry, Level::Club, b);
    b.velocity = 1500;
    // An empty Sec Frac is stored as "00", and so replaces the "03" of the first write.
    b.secFrac = "";
    write(RowWriter::BirdEntry, Level::Club, b);
    b.year = "2025";   // another ring: a second row
    write(RowWriter::BirdEntry, Level::Club, b);

    // The first row was updated twice and the bird of 2025 added one, because the year is part of
    // the key.
    EXPECT_EQ(rowCount("Race"), 2);
    EXPECT_EQ(of("Velocity"), "1500");
    EXPECT_EQ(of("SecFrac"), "00");
    EXPECT_EQ(of("ClubNom"), "ACE#1");
    EXPECT_EQ(of("NationalNom"), "NAT#1");   // the Sec Frac no longer overwrites it
    EXPECT_EQ(of("SpesPosition"), "4");
    EXPECT_EQ(of("ClubEfficient"), "0.5");
}

// The release time alone has day zero, so the race's date is needed for both the date field and
// the combined one: 08:00 with March 8 becomes 03/08/2026 08:00:00.
TEST_F(RaceRows, AReleaseDateNeverGivenTakesTheRacesDate)
{
    race::ClockedBird b = clockedBird();
    b.clock.releaseDate = {};
    b.clock.release = store::encodeTime(8, 0, 0);   // 12/30/1899 08:00
    b.raceReleaseDate = march8;
    write(RowWriter::ClockImport, Level::Club, b);
    EXPECT_EQ(of("ReleaseDate"), "03/08/2026");
    EXPECT_EQ(of("ReleaseDateTime"), "03/08/2026 08:00:00");

    // A new ring makes a new row, so an empty date cannot be hidden by the one stored for ring
    // 123.
    b.ringNo = "124";
    b.raceReleaseDate.reset();   // no date known: stays empty
    write(RowWriter::ClockImport, Level::Club, b);
    EXPECT_EQ(of("ReleaseDate", "124"), "");
}

// Each level leaves the nomination fields below it alone. At Federation, ClubNom and DivNom keep
// "old", and the five from FedNom on take the new strings.
TEST_F(RaceRows, SelectionCompleteWritesTheNominationsOfItsLevelAndAbove)
{
    // The order is that of `nomFields` below, and the expected lists follow it too.
    race::NominationStrings noms = {"C#1", "D#1", "F#1", "CO#1", "S#1", "N#1", "W#1"};
    struct Case { Level level; std::vector<std::string> want; };
    const Case cases[] = {
        {Level::Club, {"C#1", "D#1", "F#1", "CO#1", "S#1", "N#1", "W#1"}},
        {Level::Division, {"old", "D#1", "F#1", "CO#1", "S#1", "N#1", "W#1"}},
        {Level::Federation, {"old", "old", "F#1", "CO#1", "S#1", "N#1", "W#1"}},
        {Level::Combine, {"old", "old", "old", "CO#1", "S#1", "N#1", "W#1"}},
    };
    const char* const nomFields[] = {"ClubNom", "DivNom", "FedNom", "CombNom", "StateNom", "NationalNom", "WorldNom"};
    for (const auto& c : cases) {
        SCOPED_TRACE(race::levelCode(c.level));
        race::RowValues old = {{"MemNo", "7"}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "123"}};
        // Every nomination field starts filled, so a skipped field can be told from one that was
        // blanked.
        for (const char* f : nomFields)
            old.emplace_back(f, "old");
        // The next row has the same key, so the previous case's row has to go first.
        store::Table(folder(), "Race").emptyTable();
        addRow("Race", old);
        write(RowWriter::SelectionComplete, c.level, clockedBird(), noms);
        std::vector<std::string> got;
        for (const char* f : nomFields)
            got.push_back(of(f));
        EXPECT_EQ(got, c.want);
        // With a field of its own, the Sec Frac stands beside the national string N#1 in the same
        // row.
        EXPECT_EQ(of("SecFrac"), "03");
    }
}

// Files made before `SecFrac`: the bird entry puts the Sec Frac into
// `NationalNom`; "Selection Complete" keeps a national string there, and with
// none it leaves the Sec Frac rather than blanking it.
TEST_F(RaceRows, AnOlderFileSharesNationalNom)
{
    struct Case { const char* what; RowWriter writer; const char* national; const char* want; };
    const Case cases[] = {
        {"bird entry", RowWriter::BirdEntry, "", "03"},
        {"selection, no national string", RowWriter::SelectionComplete, "", "03"},
        {"selection, a national string", RowWriter::SelectionComplete, "NAT#1", "NAT#1"},
        {"clock import", RowWriter::ClockImport, "", "03"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string raceName = "Old " + std::to_string(n++);
        makeRaceFileWithoutSecFrac(raceName);
        // Leaves "03" in `NationalNom`, so the writer under test meets a field that is already
        // filled.
        write(RowWriter::BirdEntry, Level::Club, clockedBird(), {}, raceName);
        race::NominationStrings noms;
        // Index 5 is the national string, the sixth of the seven.
        noms[5] = c.national;
        write(c.writer, Level::Club, clockedBird(), noms, raceName);
        EXPECT_EQ(of("NationalNom", "123", raceName), c.want);
    }
}

// The same night text goes to the `NightTime` field when the layout has no `NightTimeN`.
TEST_F(RaceRows, AFileWithoutTheNightTextTakesItAsATime)
{
    store::TableDef def = catalogue::raceFileDef("Older", Level::Club);
    // The field must exist in the definition, as its index is used directly for the erase.
    def.fields.erase(def.fields.begin() + def.fieldIndex("NightTimeN"));
    store::Table(folder(), "Older").createTable(def);
    race::ClockedBird b = clockedBird();
    // Differs from the 00:00:00 that `clockedBird` sets, so a night left at midnight would be
    // noticed.
    b.clock.night = "09:00:00";
    write(RowWriter::BirdEntry, Level::Club, b, {}, "Older");
    EXPECT_EQ(of("NightTime", "123", "Older"), "09:00:00");
}

}
