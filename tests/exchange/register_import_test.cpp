// Another organisation's register files merged into ours: the level rules, the
// `Clubs` rule, what a present row keeps, and a bad file refused whole.
#include "import_fixture.h"

#include "catalogue/race_file.h"
#include "exchange/import_source.h"
#include "exchange/register_import.h"
#include "race/kept_race_files.h"
#include "file_bytes.h"
#include "planted_sql.h"
#include "private_home.h"
#include "small_disk.h"
#include "platform/paths.h"
#include "store/engine.h"
#include "store/errors.h"
#include "store/foreign_table.h"
#include "store/table.h"

#include <filesystem>
#include <unistd.h>

namespace {

using namespace exchangetest;
namespace fs = std::filesystem;

// Only the fields and the primary flag are set; the rest of the index keeps its defaults. It
// serves the tables built by hand with a layout that differs from ours.
store::IndexDef primaryKey(const char* fields)
{
    store::IndexDef ix;
    ix.fields = fields;
    ix.primary = true;
    return ix;
}

// The tests put our own rows in with addRow, lay the other organisation's file with giveFile,
// merge it with importFile and read the result back through column, whose values come in key order
// and not in the order written.
class RegisterImport : public ImportFixture {
protected:
    // Every member carries the same latitude, so a test can see that fields besides the name and
    // the club come over too.
    static FieldValues member(const std::string& no, const std::string& name, const std::string& club)
    {
        return {{"MemNo", no}, {"MemberName", name}, {"OrgName", club}, {"Latitude1", "25"}};
    }
    // The stations matter because a member import makes one distance row for each pair of named
    // member and station.
    void twoStations() const
    {
        addRow("DistPoint", {{"RaceName", "Kimberley"}, {"Lat1", "28"}});
        addRow("DistPoint", {{"RaceName", "Beaufort"}, {"Lat1", "32"}});
    }
    std::vector<std::string> memberClubs() const { return column("MembersList1", "OrgName"); }
};

TEST_F(RegisterImport, MembersAtClubLevel)
{
    // The own club decides which missing members are added, and the match is exact: "kestrels" in
    // the file is not "Kestrels".
    setOwnClub("Kestrels");
    twoStations();
    addRow("MembersList1", {{"MemNo", "1"}, {"MemberName", "Old Name"}, {"OrgName", "Kestrels"}});
    addRow("MembersList1", {{"MemNo", "9"}, {"OrgName", "Kestrels"}});   // no name: purged
    giveFile("MembersList1", {member("1", "New Name", "Falcons"),   // present: overwritten, any club
                              member("2", "Own", "Kestrels"),        // missing, own club: added
                              member("3", "Case", "kestrels"),       // missing, spelt otherwise: skipped
                              member("4", "Other", "Falcons")});     // missing, other club: skipped
    const auto outcome = importFile("MembersList1.db");

    EXPECT_TRUE(outcome.imported);
    EXPECT_EQ(outcome.message, "File Imported. It is recommended that you Reculculate Distances");
    EXPECT_TRUE(outcome.clubPanel);
    EXPECT_EQ(column("MembersList1", "MemNo"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(column("MembersList1", "MemberName"), (std::vector<std::string>{"New Name", "Own"}));
    // Member 1 moves to Falcons although the own club is Kestrels: the club rule limits who is
    // added, not what a present row takes over.
    EXPECT_EQ(memberClubs(), (std::vector<std::string>{"Falcons", "Kestrels"}));
    // Our row for member 1 had no latitude, so its 25 can only have come from the file.
    EXPECT_EQ(column("MembersList1", "Latitude1"), (std::vector<std::string>{"25", "25"}));
    // At club level `Clubs` is left alone, even though Falcons now stands in a member row.
    EXPECT_EQ(rowCount("Clubs"), 0);
    // Every member with a name has a row for every station, with no distance yet.
    EXPECT_EQ(column("DistanceRecord", "MemNo"), (std::vector<std::string>{"1", "1", "2", "2"}));
    EXPECT_EQ(column("DistanceRecord", "Distance"), (std::vector<std::string>{"", "", "", ""}));
}

TEST_F(RegisterImport, MembersAboveClubLevelAddTheirClubsOnce)
{
    openAt(race::Level::Division);
    giveFile("MembersList1", {member("1", "A", "Falcons"), member("2", "B", "Falcons"), member("3", "C", "")});
    // The second round imports the same file over its own result: the three members are
    // overwritten, and neither they nor their clubs may appear twice.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The name is picked in capitals while the file was given as MembersList1, so both the
        // file and its kind must be found whatever the case.
        const auto outcome = importFile("MEMBERSLIST1.DB");
        EXPECT_TRUE(outcome.imported);
        EXPECT_FALSE(outcome.clubPanel);
        EXPECT_EQ(column("MembersList1", "MemNo"), (std::vector<std::string>{"1", "2", "3"}));
        // The empty name stays until the import window closes.
        EXPECT_EQ(column("Clubs", "OrgName"), (std::vector<std::string>{"", "Falcons"}));
    }
}

TEST_F(RegisterImport, DistancesFollowTheLevelRuleAndOverwrite)
{
    setOwnClub("Kestrels");
    // This row is the present one: its 100 and its "X" must both give way to the file's 512.5 and
    // "Falcons".
    addRow("DistanceRecord", {{"MemNo", "1"}, {"RaceName", "Kimberley"}, {"Distance", "100"}, {"OrgName", "X"}});
    giveFile("DistanceRecord",
             {{{"MemNo", "1"}, {"RaceName", "Kimberley"}, {"Distance", "512.5"}, {"OrgName", "Falcons"}},
              {{"MemNo", "2"}, {"RaceName", "Kimberley"}, {"Distance", "400"}, {"OrgName", "Kestrels"}},
              {{"MemNo", "3"}, {"RaceName", "Kimberley"}, {"Distance", "300"}, {"OrgName", "Falcons"}}});
    EXPECT_EQ(importFile("DistanceRecord.db").message, "File Imported");
    // Member 1 is overwritten whatever the club, 2 is added as one of the own club, and 3 is
    // missing here and of another club, so it is skipped.
    EXPECT_EQ(column("DistanceRecord", "MemNo"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(column("DistanceRecord", "Distance"), (std::vector<std::string>{"512.5", "400"}));
    EXPECT_EQ(column("DistanceRecord", "OrgName"), (std::vector<std::string>{"Falcons", "Kestrels"}));
}

TEST_F(RegisterImport, StationsKeepTheirsAndBirdsKeepTheirNames)
{
    addRow("DistPoint", {{"RaceName", "Kimberley"}, {"Lat1", "28"}});
    giveFile("DistPoint", {{{"RaceName", "Kimberley"}, {"Lat1", "29"}}, {{"RaceName", "Beaufort"}, {"Lat1", "32"}}});
    EXPECT_TRUE(importFile("DistPoint.db").imported);
    // Beaufort sorts before Kimberley, so the added station's 32 comes first. Kimberley keeps our
    // 28, not the file's 29: unlike members and distances, a present station is not overwritten.
    EXPECT_EQ(column("DistPoint", "Lat1"), (std::vector<std::string>{"32", "28"}));
    EXPECT_EQ(rowCount("DistanceRecord"), 0);

    addRow("BirdRegister", {{"MemNo", "1"}, {"RingNo", "123"}, {"Letters", "SA"}, {"Year", "2026"},
                            {"Colour", "Blue"}, {"Sex", "C"}, {"BirdName", "Comet"}});
    giveFile("BirdRegister", {{{"MemNo", "1"}, {"RingNo", "123"}, {"Letters", "SA"}, {"Year", "2026"},
                               {"Colour", "Red"}, {"Sex", "H"}, {"BirdName", "Theirs"}},
                              {{"MemNo", "2"}, {"RingNo", "7"}, {"Letters", "SA"}, {"Year", "2025"},
                               {"BirdName", "Theirs"}}});
    EXPECT_TRUE(importFile("BirdRegister.db").imported);
    // The present bird takes the file's colour and sex; the second bird is added, and its file row
    // gave neither, hence the empty values.
    EXPECT_EQ(column("BirdRegister", "Colour"), (std::vector<std::string>{"Red", ""}));
    EXPECT_EQ(column("BirdRegister", "Sex"), (std::vector<std::string>{"H", ""}));
    // The file's bird names are dropped in both cases: Comet stays on the present row, and the
    // added bird gets an empty name instead of "Theirs".
    EXPECT_EQ(column("BirdRegister", "BirdName"), (std::vector<std::string>{"Comet", ""}));
}

TEST_F(RegisterImport, RaceProgramme)
{
    // Only name and type vary; all races are flown and share one race point, so a "Y" found later
    // in `RaceMap1` shows a row that came from the file.
    const auto race = [](const char* name, const char* type) {
        return FieldValues{{"RaceName", name}, {"RaceType", type}, {"Flown", "Y"}, {"RacePoint", "Kimberley"}};
    };
    giveFile("RaceMap1", {race("Kimberley", "Normal Program Races"), race("Kimberley", "Special Races"),
                          race("../Up", "Normal Program Races"), race("beaufort", "Normal Program Races"),
                          race("3 Wesselsbron", "Normal Program Races")});
    // `DistanceRecord` is still empty, so the whole programme is refused and not even the good
    // races are written.
    const auto refused = importFile("RaceMap1.db");
    EXPECT_FALSE(refused.imported);
    EXPECT_EQ(refused.message, exchange::noDistancesText);
    EXPECT_EQ(rowCount("RaceMap1"), 0);

    // One distance row is enough to lift that refusal, whichever member it belongs to.
    addRow("DistanceRecord", {{"MemNo", "1"}, {"RaceName", "Kimberley"}});
    // Our Beaufort has no Flown value and differs from the file's "beaufort" only in case, so the
    // import must report that name and leave this row as it is.
    addRow("RaceMap1", {{"RaceName", "Beaufort"}, {"RaceType", "Normal Program Races"}});
    // A race file a clearing kept from an earlier season.
    store::Table(folder(), "3 Wesselsbron").createTable(catalogue::raceFileDef("3 Wesselsbron", race::Level::Club));
    // The table alone is not the whole setup: the file is also recorded as kept, as a clearing
    // would leave it, and a race of that name must then be turned away.
    race::recordKeptRaceFiles(folder(), {"3 Wesselsbron"});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const auto outcome = importFile("RACEMAP1.DB");
        EXPECT_TRUE(outcome.imported);
        // A search from the end limited to position 0 tests for a prefix: the text opens with the
        // success and then names the races left out.
        EXPECT_EQ(outcome.message.rfind("File Imported.", 0), 0u);
        EXPECT_NE(outcome.message.find("../Up"), std::string::npos);
        EXPECT_NE(outcome.message.find("beaufort"), std::string::npos);
        EXPECT_NE(outcome.message.find("3 Wesselsbron: This Race Name is that of a race file "), std::string::npos);
        // In key order these are Beaufort, then Kimberley twice. The same name may stand twice
        // because the type differs, and the second round adds no further rows.
        EXPECT_EQ(column("RaceMap1", "RaceType"),
                  (std::vector<std::string>{"Normal Program Races", "Normal Program Races", "Special Races"}));
        // The empty first value is our Beaufort, untouched by the "Y" of the file's "beaufort".
        EXPECT_EQ(column("RaceMap1", "Flown"), (std::vector<std::string>{"", "Y", "Y"}));
        // Two Kimberley races, imported twice, still leave a single place.
        EXPECT_EQ(column("RacePlaces", "RaceName"), std::vector<std::string>{"Kimberley"});
    }
}

TEST_F(RegisterImport, BadFilesImportNothingAndStayUnchanged)
{
    addRow("MembersList1", {{"MemNo", "1"}, {"MemberName", "Mine"}, {"OrgName", "Kestrels"}});
    // A member file of a layout without most member fields.
    store::Table odd(other(), "MembersList1.db");
    odd.createTable({"MembersList1",
                     {{"MemNo", store::FieldType::String, 10}, {"OrgName", store::FieldType::String, 30}},
                     {primaryKey("MemNo")}});
    testsupport::addRow(other(), "MembersList1.db", {{"MemNo", "2"}, {"OrgName", "Kestrels"}});
    // The last argument names the file, so bird rows lie under the station register's name; the
    // import goes by the file name and then finds the fields missing.
    giveFile("BirdRegister", {{{"MemNo", "1"}}}, "DistPoint.db");   // another table's layout

    expectRefused("MembersList1.db", "has no field");      // the other layout lacks most member fields
    expectRefused("DistPoint.db", "DistPoint.db has no field");
    EXPECT_EQ(column("MembersList1", "MemNo"), std::vector<std::string>{"1"});
    EXPECT_EQ(rowCount("DistPoint"), 0);
}

// The member file picked for an import a link another member laid, to the member
// register of the member's private organisation: the import names the link and
// takes nobody in, and the private organisation stays as it was.
TEST_F(RegisterImport, AnotherMembersLinkToAPrivateRegisterTakesNobodyIn)
{
    addRow("MembersList1", {{"MemNo", "1"}, {"MemberName", "Mine"}, {"OrgName", "Kestrels"}});
    giveFile("MembersList1", {{{"MemNo", "7"}, {"MemberName", "Private"}, {"OrgName", "Kestrels"}}});
    const fs::path given = fs::path(other()) / "MembersList1.db";
    // The tables are closed first, so that no open handle is left on the file while it is removed
    // and replaced by a link.
    store::engine().closeAll();
    const testsupport::PrivateHome home(fs::path(base()) / "home", {given});
    // The path must be free, since a link cannot be laid where a file exists.
    fs::remove(given);
    ASSERT_EQ(testsupport::layOthersLink(home.organisation / "MembersList1.db", given), "");
    // Taken after the link is laid and before the opening, so any difference later comes from the
    // opening itself.
    const auto before = home.snapshot();

    store::Table source;
    store::ForeignCopy copy;
    try {
        exchange::openImportSource(source, copy, other(), "MembersList1.db", exchange::ImportKind::Members);
        // Reached only when nothing was thrown; without it an opened link would pass the catch
        // block unnoticed.
        ADD_FAILURE() << "the linked register was opened";
    } catch (const store::EngineError& refused) {
        EXPECT_EQ(std::string(refused.what()).rfind("The link " + given.string(), 0), 0u) << refused.what();
    }
    // The failed opening must not leave the caller's table open on the private register.
    EXPECT_FALSE(source.isOpen());
    EXPECT_EQ(column("MembersList1", "MemNo"), std::vector<std::string>{"1"});
    EXPECT_EQ(home.snapshot(), before);
}

// A member file laid with SQL of its own is refused by name before any of it
// runs: a layout that never ends, a trigger that deletes rows. Nobody is taken
// in and the file stays byte for byte. Each import runs in a child the alarm
// ends, so a hang fails the test.
TEST_F(RegisterImport, AFileWithSqlOfItsOwnIsRefusedByName)
{
    addRow("MembersList1", {{"MemNo", "1"}, {"MemberName", "Mine"}, {"OrgName", "Kestrels"}});
    const std::string path = other() + "/MembersList1.db";
    for (const auto& c : testsupport::sqlThatWouldRun()) {
        SCOPED_TRACE(c.what);
        giveFile("MembersList1", {member("7", "Theirs", "Kestrels")});
        // Closed before planting, so that the SQL goes into a file this process no longer holds
        // open.
        store::engine().closeAll();
        ASSERT_EQ(testsupport::plantSql(path, c.sql), "");
        // Read after the planting, because the planted file is the one that must stay unchanged.
        const std::string bytes = testsupport::readBytes(path);
        const auto run = testsupport::runInChild([&] {
            ::alarm(10);
            store::Table source;
            store::ForeignCopy copy;
            try {
                exchange::openImportSource(source, copy, other(), "MembersList1.db", exchange::ImportKind::Members);
            } catch (const store::EngineError& refused) {
                // The refusal's text is returned as the child's output, which is how the parent
                // gets to compare it.
                return std::string(refused.what());
            }
            // This word cannot match the expected beginning, so a file that opens fails the test.
            return std::string("opened");
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output.rfind("MembersList1.db " + std::string(c.named) + " that this program does not make", 0),
                  0u)
            << run.output;
        EXPECT_EQ(testsupport::readBytes(path), bytes);
        EXPECT_EQ(column("MembersList1", "MemNo"), std::vector<std::string>{"1"});
    }
}

TEST_F(RegisterImport, AValueThatDoesNotFitIsNamedByRowAndField)
{
    // A station file of another layout: its Lat1 is a real number field, and a
    // value beyond a whole-number field does not fit ours.
    store::Table odd(other(), "DistPoint.db");
    // Every field used here has the name ours has, so the file is not refused for a missing field
    // and the import gets as far as the values.
    store::TableDef def{"DistPoint", {}, {primaryKey("RaceName")}};
    for (const char* f : {"RaceName"})
        def.fields.push_back({f, store::FieldType::String, 23});
    for (const char* f : {"Distance", "Lat3", "Long3", "BreakDistance", "Lat1"})
        def.fields.push_back({f, store::FieldType::Float, 0});
    for (const char* f : {"Lat2", "Long1", "Long2"})
        def.fields.push_back({f, store::FieldType::Integer, 0});
    odd.createTable(def);
    odd.open();
    // 28.0 is a whole number and fits our field although it is stored as a real one; 9e12 is too
    // large. The good row comes first so that the refusal meets a row it could already have taken.
    for (const auto& [name, lat] : {std::pair{"A", 28.0}, {"B", 9e12}}) {
        odd.append();
        odd.setString("RaceName", name);
        odd.setFloat("Lat1", lat);
        odd.post();
    }
    // Closed so that the import opens a finished file.
    odd.close();
    // Rows are counted from 1, so B, the second one written, is row 2.
    expectRefused("DistPoint.db", "DistPoint.db, row 2, field Lat1");
    // Station A fits but is not kept either: one bad value refuses the whole file.
    EXPECT_EQ(rowCount("DistPoint"), 0);
}

}
