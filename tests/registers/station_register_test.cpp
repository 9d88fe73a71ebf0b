// Race stations added, re-placed, renamed and deleted, the break point, and one
// member's distances copied to another: the texts of every refusal and what
// stays in each table.
#include "registers_fixture.h"

#include "registers/distance_copy.h"
#include "registers/station_register.h"

using Column = std::vector<std::string>;
using registers::CoordinateTexts;
using registers::StationFault;

namespace {

// The texts run latitude degrees, minutes, seconds, then the same for longitude, so "12.5" is read
// back from Lat3 and "25" from Long1. The half second shows that seconds keep their decimals.
const CoordinateTexts colesburgAt{"30", "43", "12.5", "25", "5", "0"};

// Starts each test with three members and no station, so a station added through
// `registers::addStation` brings three distance rows, one for each member.
class StationRegisterTest : public RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        addMember("1", "Jan", "Smit");
        addMember("2", "Piet", "Botha");
        addMember("3", "Koos", "Kok");
    }
    // Puts a distance on a row that must already be there, found by member number and station
    // together. A failed ASSERT leaves only this helper: the test is marked as failed but goes on
    // with its next line.
    void setDistance(const std::string& memNo, const std::string& station, double distance) const
    {
        store::Table rows(folder(), "DistanceRecord");
        rows.open();
        ASSERT_TRUE(rows.findKey({memNo, station}));
        rows.edit();
        rows.setFloat("Distance", distance);
        rows.post();
    }
    // Writes just the race row that names a station. `flown` is "Y" for a flown race and empty for
    // one still to come, which lets a test show whether that makes a difference.
    void addRaceFrom(const std::string& race, const std::string& station, const std::string& flown) const
    {
        addRow("RaceMap1", {{"RaceName", race}, {"RaceType", "Normal Program Races"}, {"RacePoint", station},
                            {"Flown", flown}});
    }
};

}

TEST_F(StationRegisterTest, AddGivesEveryMemberARowAndRefusesBeforeWriting)
{
    // Blanks on both sides of the name are cut before it is stored, and the verdict hands back the
    // name as written.
    const auto added = registers::addStation(folder(), "  Colesburg ", colesburgAt);
    ASSERT_TRUE(added.ok()) << added.message;
    EXPECT_EQ(added.name, "Colesburg");
    EXPECT_EQ(column("DistPoint", "RaceName"), Column{"Colesburg"});
    EXPECT_EQ(column("DistPoint", "Lat3"), Column{"12.5"});
    EXPECT_EQ(column("DistPoint", "Long1"), Column{"25"});
    // Each text is member/station/distance. Nothing after the last slash means the row exists but
    // has no distance yet.
    EXPECT_EQ(distances(), (Column{"1/Colesburg/", "2/Colesburg/", "3/Colesburg/"}));

    struct Case { const char* what; const char* name; CoordinateTexts at; StationFault fault; std::string message; };
    // The first case carries blanks around the name to show that the search for a duplicate uses
    // the trimmed name. The last two both give the Coordinate fault, so only the message tells
    // letters from a number out of range: seconds stop below 60.
    const Case cases[] = {
        {"on file, blanks around it", " Colesburg  ", colesburgAt, StationFault::OnFile,
         "Distance Point already on File !"},
        {"empty name", "   ", colesburgAt, StationFault::NoName, registers::stationNameMissingText},
        {"letters in the minutes", "Kimberley", {"28", "4x", "0", "24", "0", "0"}, StationFault::Coordinate,
         "Only Figures allowed in this field"},
        {"seconds of 60", "Kimberley", {"28", "44", "60", "24", "0", "0"}, StationFault::Coordinate,
         "Latitude seconds must be less than 60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto verdict = registers::addStation(folder(), c.name, c.at);
        EXPECT_EQ(verdict.fault, c.fault);
        EXPECT_EQ(verdict.message, c.message);
        // Checked after each refusal: still one station, and 3 members x 1 station = 3 distance
        // rows, so nothing was written before the fault was found.
        EXPECT_EQ(column("DistPoint", "RaceName"), Column{"Colesburg"});
        EXPECT_EQ(rowCount("DistanceRecord"), 3);
    }
    // The verdict also names the field at fault. "4x" is the second of the six texts, hence
    // LatMinutes.
    EXPECT_EQ(registers::addStation(folder(), "Kimberley", {"28", "4x", "0", "24", "0", "0"}).field,
              registers::CoordinateField::LatMinutes);
}

TEST_F(StationRegisterTest, ChangeWritesTheCoordinatesOnlyWhenAllPass)
{
    registers::addStation(folder(), "Colesburg", colesburgAt);
    setDistance("1", "Colesburg", 512.25);
    // The empty third text stands for zero seconds: it is accepted and reads back as "0" in Lat3.
    EXPECT_EQ(registers::changeStationCoordinates(folder(), "Colesburg", {"31", "0", "", "26", "1", "1.75"})
                  .fault,
              StationFault::None);
    // Compared as a 64-bit integer value and not as text, so the type kept in the table is checked
    // along with the number 31.
    EXPECT_EQ(rows("DistPoint").front()[2], store::Value(std::int64_t{31}));
    EXPECT_EQ(column("DistPoint", "Lat3"), Column{"0"});
    EXPECT_EQ(column("DistPoint", "Long3"), Column{"1.75"});

    // Both refusals below are held against this copy of the whole table: 91 degrees is over the
    // limit of 90, and Karoo is not on file. Neither may change a field of Colesburg's row.
    const auto before = rows("DistPoint");
    EXPECT_EQ(registers::changeStationCoordinates(folder(), "Colesburg", {"91", "0", "0", "26", "0", "0"}).message,
              "Latitude degrees must be from 0 to 90");
    EXPECT_EQ(registers::changeStationCoordinates(folder(), "Karoo", colesburgAt).fault, StationFault::NotPicked);
    EXPECT_EQ(rows("DistPoint"), before);
    EXPECT_EQ(distances().front(), "1/Colesburg/512.25");   // not reckoned again
}

TEST_F(StationRegisterTest, DeleteTakesTheStationsRowsUnlessARaceNamesIt)
{
    // Three stations for three members give the 9 distance rows counted after the refusals.
    for (const char* station : {"Beaufort West", "Colesburg", "Karoo"})
        registers::addStation(folder(), station, colesburgAt);
    addRaceFrom("1 Colesburg Open", "Colesburg", "");    // unflown
    addRaceFrom("2 Karoo", "Karoo", "Y");               // settled

    // A race that names the station is enough to refuse the delete. Colesburg's race is unflown
    // and Karoo's is flown, yet both give the same fault and message.
    for (const char* station : {"Colesburg", "Karoo"}) {
        SCOPED_TRACE(station);
        const auto verdict = registers::deleteStation(folder(), station);
        EXPECT_EQ(verdict.fault, StationFault::UsedByRace);
        EXPECT_EQ(verdict.message, "This Race was already flown!  Race Station cannot be Deleted");
    }
    EXPECT_EQ(rowCount("DistanceRecord"), 9);

    // No race names Beaufort West, so it goes and takes its three rows along: 9 - 3 = 6 are left,
    // two for each member.
    EXPECT_TRUE(registers::deleteStation(folder(), "Beaufort West").ok());
    EXPECT_EQ(column("DistPoint", "RaceName"), (Column{"Colesburg", "Karoo"}));
    EXPECT_EQ(column("DistanceRecord", "RaceName"),
              (Column{"Colesburg", "Karoo", "Colesburg", "Karoo", "Colesburg", "Karoo"}));
    // A second delete finds no such station and is refused as NotPicked.
    EXPECT_EQ(registers::deleteStation(folder(), "Beaufort West").fault, StationFault::NotPicked);
}

TEST_F(StationRegisterTest, RenameTakesTheDistancesAlong)
{
    registers::addStation(folder(), "Colesburg", colesburgAt);
    registers::addStation(folder(), "Karoo", colesburgAt);
    addRaceFrom("Karoo Classic", "Karoo", "");
    setDistance("1", "Colesburg", 512.25);
    setDistance("2", "Colesburg", 600.5);
    // This row already holds the key (3, Noupoort) that member 3's Colesburg row will need once
    // Colesburg is renamed to Noupoort.
    addDistance("3", "Noupoort", "Koos Kok", "1");   // left by a station gone before

    struct Case { const char* what; const char* from; const char* to; StationFault fault; std::string message; };
    // Karoo is refused because a race names it, even though that race is unflown. " Colesburg" is
    // trimmed first and so equals the station's own name, which counts as taken like any other
    // name on file.
    const Case refusals[] = {
        {"a race names it", "Karoo", "Great Karoo", StationFault::UsedByRace, registers::stationUsedForRenameText},
        {"name on file", "Colesburg", "Karoo", StationFault::Taken, "Race Station already on Record!"},
        {"its own name", "Colesburg", " Colesburg", StationFault::Taken, "Race Station already on Record!"},
        {"empty", "Colesburg", "  ", StationFault::NoName, registers::stationNameMissingText},
    };
    const auto before = distances();
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.what);
        const auto verdict = registers::renameStation(folder(), c.from, c.to);
        EXPECT_EQ(verdict.fault, c.fault);
        EXPECT_EQ(verdict.message, c.message);
        EXPECT_EQ(column("DistPoint", "RaceName"), (Column{"Colesburg", "Karoo"}));
        EXPECT_EQ(distances(), before);
    }

    // The new name is trimmed as well. Only Colesburg can be renamed here, since no race row names
    // it.
    ASSERT_TRUE(registers::renameStation(folder(), "Colesburg", " Noupoort ").ok());
    EXPECT_EQ(column("DistPoint", "RaceName"), (Column{"Karoo", "Noupoort"}));
    // Distances 512.25 and 600.5 move to the new name with their rows. Member 3 ends with one
    // Noupoort row without a distance: the renamed Colesburg row has taken the place of the
    // leftover one, whose distance 1 is gone.
    EXPECT_EQ(distances(), (Column{"1/Karoo/", "1/Noupoort/512.25", "2/Karoo/", "2/Noupoort/600.5", "3/Karoo/",
                                   "3/Noupoort/"}));
}

TEST_F(StationRegisterTest, BreakPointIsTheFirstRowOrOneWithoutAName)
{
    // Before anything is saved the break point reads as six zeros, never as empty texts.
    EXPECT_EQ(registers::breakPointTexts(folder()), (CoordinateTexts{"0", "0", "0", "0", "0", "0"}));
    EXPECT_TRUE(registers::saveBreakPoint(folder(), {"30", "24", "52.17", "25", "1", "2"}).ok());
    // The catalogue's row, "BreakPoint Race Point", is the first row and takes them.
    EXPECT_EQ(column("BreakPoint", "RaceName"), Column{"BreakPoint Race Point"});
    EXPECT_EQ(registers::breakPointTexts(folder()), (CoordinateTexts{"30", "24", "52.17", "25", "1", "2"}));

    // Minutes end at 59, so 60 is refused and the texts saved before are read back unchanged.
    EXPECT_EQ(registers::saveBreakPoint(folder(), {"30", "60", "0", "25", "0", "0"}).message,
              "Latitude minutes must be from 0 to 59");
    EXPECT_EQ(registers::breakPointTexts(folder()), (CoordinateTexts{"30", "24", "52.17", "25", "1", "2"}));

    // With no row left, reading falls back to zeros and saving adds a row, this time with an empty
    // name. Six zeros are a valid position to save.
    store::Table breakPoint(folder(), "BreakPoint");
    breakPoint.emptyTable();
    EXPECT_EQ(registers::breakPointTexts(folder()), (CoordinateTexts{"0", "0", "0", "0", "0", "0"}));
    EXPECT_TRUE(registers::saveBreakPoint(folder(), {"0", "0", "0", "0", "0", "0"}).ok());
    EXPECT_EQ(column("BreakPoint", "RaceName"), Column{""});
    EXPECT_EQ(column("BreakPoint", "Lat1"), Column{"0"});
}

TEST_F(StationRegisterTest, CopyWritesOnlyRowsBothMembersHave)
{
    // This is the fixture's own helper, which adds the station without distance rows. The rows
    // below therefore decide exactly which member has which station.
    for (const char* station : {"Colesburg", "Karoo", "Noupoort"})
        addStation(station);
    addDistance("1", "Colesburg", "Jan Smit", "150.2");
    addDistance("1", "Karoo", "Jan Smit", "300.75");
    addDistance("2", "Colesburg", "Piet Botha", "1");
    addDistance("2", "Karoo", "Piet Botha", "2");
    addDistance("2", "Noupoort", "Piet Botha", "3");   // the from-member has no row here
    addDistance("3", "Colesburg", "Koos Kok", "4");

    // The result counts the rows written. Members 1 and 2 share Colesburg and Karoo, so 2 rows
    // change and Noupoort keeps its 3. Member 3 shares only Colesburg, so the second copy gives 1.
    EXPECT_EQ(registers::copyDistances(folder(), "1", "2"), 2);
    EXPECT_EQ(registers::copyDistances(folder(), "1", "3"), 1);   // no row is added for Karoo
    EXPECT_EQ(distances(), (Column{"1/Colesburg/150.2", "1/Karoo/300.75", "2/Colesburg/150.2", "2/Karoo/300.75",
                                   "2/Noupoort/3", "3/Colesburg/150.2"}));
}
