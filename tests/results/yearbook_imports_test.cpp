// The year book's imports of other clubs' member, bird and race files: what each
// writes and passes over, the limit on positions, the band number, and files
// that are not what they claim to be, which leave the year book as it was.
#include "catalogue/catalogue_entry.h"
#include "catalogue/race_file.h"
#include "file_bytes.h"
#include "open_organisation.h"
#include "results/yearbook_imports.h"
#include "store/engine.h"
#include "store/table.h"
#include "temp_folder.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testsupport::FieldValues;
using Rows = std::vector<std::vector<std::string>>;
namespace fs = std::filesystem;

// Writes table files into a second temporary folder that plays the other clubs, hands their paths
// to the import functions and reads the year book's tables back as text. The row builders
// member(), bird() and raceRow() supply the fields, and otherFile() turns rows and a layout into a
// closed file. The imports return an outcome with a message and counts, which the tests compare
// with what was really written. Several tests also compare the source file's bytes before and
// after, or run an import twice, because an import must neither change its source nor add the same
// row again.
class YearbookImports : public testsupport::OpenOrganisation {
protected:
    void SetUp() override { open(race::Level::Club); }

    // Folder and level of the organisation that is open now. The test that changes level in a loop
    // builds its own place from the case instead.
    results::YearbookPlace place() const { return {folder(), m_level}; }

    // A table file `table` in another club's folder, laid out by `def`.
    std::string otherFile(const std::string& club, const std::string& table, store::TableDef def,
                          const std::vector<FieldValues>& rows) const
    {
        // Clubs get a folder each, so two clubs can both have a RACE1 file without one replacing
        // the other.
        const fs::path folder = m_others / club;
        fs::create_directories(folder);
        store::Table(folder.string(), table).createTable(def);
        for (const auto& row : rows)
            testsupport::addRow(folder.string(), table, row);
        // The tests go on to rename the file, copy its bytes or import it, so no table of it may
        // stay open in the engine.
        store::engine().closeAll();
        return store::Table(folder.string(), table).filePath();
    }
    std::string memberFile(const std::vector<FieldValues>& rows) const
    {
        return otherFile("Eagles", "MembersList1", catalogue::findCatalogueEntry("MembersList1")->def, rows);
    }
    std::string birdFile(const std::vector<FieldValues>& rows) const
    {
        return otherFile("Eagles", "BirdRegister", catalogue::findCatalogueEntry("BirdRegister")->def, rows);
    }
    std::string raceFile(const std::string& club, const std::string& race, const std::vector<FieldValues>& rows,
                         race::Level level = race::Level::Club) const
    {
        // The level decides which fields the race file has, so it must match the level that the
        // import is then asked to read.
        return otherFile(club, race, catalogue::raceFileDef(race, level), rows);
    }

    // Fields of every row, as text, in the table's key order.
    Rows table(const std::string& name, const std::vector<std::string>& fields) const
    {
        Rows out;
        store::Table t(folder(), name);
        t.open();
        // Rows come in key order, not in the order they were imported, so expected lists have to
        // be written in that order.
        for (t.first(); !t.eof(); t.next()) {
            std::vector<std::string> row;
            for (const auto& field : fields)
                row.push_back(t.asString(field));
            out.push_back(row);
        }
        return out;
    }

    // Kept apart from folder(), so the source files never lie among the year book's own tables.
    testsupport::TempFolder m_others;
};

FieldValues member(const std::string& memNo, const std::string& first, const std::string& last,
                   std::vector<std::string> lines, const std::string& postal, const std::string& phone = "")
{
    // Callers may give fewer than four address lines. The missing ones become empty, and the
    // indexes 0 to 3 below stay valid.
    lines.resize(4);
    return {{"MemNo", memNo},          {"OrgName", "Eagles"},      {"MemberName", first + " " + last},
            {"MemberFirstName", first}, {"MemberLastName", last},   {"Address1", lines[0]},
            {"Address2", lines[1]},     {"Address3", lines[2]},     {"Address4", lines[3]},
            {"PostalZipCode", postal},  {"HomeTelephone", phone}};
}

// There is no club among these fields; a club in the lost and found register has to come from
// elsewhere.
FieldValues bird(const std::string& memNo, const std::string& ring, const std::string& letters,
                 const std::string& year, const std::string& memberName)
{
    return {{"MemNo", memNo}, {"RingNo", ring}, {"Letters", letters}, {"Year", year}, {"MemberName", memberName}};
}

struct Clocked {
    std::string ring;
    double velocity;
    // Position 0 stands for a bird without a place, and raceRow() keeps it 0 at both levels.
    int position;
    std::string club = "Eagles";
    std::string letters = "ZA", year = "26";
};

FieldValues raceRow(const Clocked& c)
{
    // Club and division values differ on purpose of telling them apart: position 2 in the club is
    // 12 in the division, with 14 members and 120 birds against 40 and 800. An import that read
    // the wrong level's fields would show it. The member number is "1" before the ring, so
    // different rings belong to different members.
    return {{"MemNo", "1" + c.ring},     {"Letters", c.letters},     {"Year", c.year},
            {"RingNo", c.ring},          {"Velocity", c.velocity},   {"ClubName", c.club},
            {"MemberName", "J Smith"},   {"Distance", 312.5},        {"ReleaseDate", "04/11/2026"},
            {"DivName", "North"},        {"FedName", "Highveld"},    {"CombName", "Central"},
            {"ClubPosition", c.position}, {"DivPosition", c.position ? c.position + 10 : 0}, {"ClubMembers", 14},
            {"ClubPigeons", 120},        {"DivMembers", 40},         {"DivPigeons", 800}};
}

std::vector<FieldValues> raceRows(const std::vector<Clocked>& birds)
{
    std::vector<FieldValues> rows;
    for (const auto& b : birds)
        rows.push_back(raceRow(b));
    return rows;
}

// The lines that are filled in and the postal code are joined by blanks: "1 Dove St", "Pretoria"
// and "0002" give one blank between each, although the second line is empty. The second round adds
// 0 and must leave the same two rows.
TEST_F(YearbookImports, AddressesAreBuiltFromTheLinesGivenAndASecondImportAddsNothing)
{
    const std::string file =
        memberFile({member("7", "Ann", "Botha", {"1 Dove St", "", "Pretoria", ""}, "0002", "012 345 6789"),
                    member("8", "Ben", "Cloete", {"", "Farm 12", "", ""}, "1700")});
    const std::string before = testsupport::readBytes(file);

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const auto outcome = results::importAddresses(place(), file);
        EXPECT_TRUE(outcome.imported);
        EXPECT_EQ(outcome.message, "File Imported!");
        EXPECT_EQ(outcome.added, round == 1 ? 2 : 0);
        EXPECT_THAT(table("AddressRegister",
                          {"Surname", "FirstName", "Address", "Telephone", "MemberName", "MemNo", "ClubName"}),
                    ElementsAre(ElementsAre("Botha", "Ann", "1 Dove St Pretoria 0002", "012 345 6789", "Ann Botha",
                                            "7", "Eagles"),
                                // An empty first line leaves the blank before the next.
                                ElementsAre("Cloete", "Ben", " Farm 12 1700", "", "Ben Cloete", "8", "Eagles")));
    }
    // The import has read the file twice by now and may not have altered a byte of it.
    EXPECT_EQ(testsupport::readBytes(file), before);
}

// Ring 1001 appears under members 7 and 9. The first is kept, so 2 rows are added and 1 passed
// over. Address, telephone and club are taken from the flyer's row in the address register; Cas
// Dreyer has none there, and his three fields stay empty.
TEST_F(YearbookImports, RingsAreWrittenOnceWithTheFlyersAddressWhenHeHasOne)
{
    addRow("AddressRegister", {{"Surname", "Botha"},
                               {"FirstName", "Ann"},
                               {"Address", "1 Dove St"},
                               {"Telephone", "012"},
                               {"MemberName", "Ann Botha"},
                               {"MemNo", "7"},
                               {"ClubName", "Eagles"}});
    const std::string file = birdFile({bird("7", "1001", "ZA", "26", "Ann Botha"),
                                       // The same ring under another member: written once.
                                       bird("9", "1001", "ZA", "26", "Cas Dreyer"),
                                       bird("9", "1002", "ZA", "26", "Cas Dreyer")});

    const auto outcome = results::importLostAndFound(place(), file);
    EXPECT_EQ(outcome.message, "File Imported!");
    EXPECT_EQ(outcome.added, 2);
    EXPECT_EQ(outcome.passed, 1);
    EXPECT_THAT(
        table("LostFoundRegister", {"RingNo", "Letters", "Year", "ClubName", "MemberName", "MemAddress", "MemTelephone"}),
        ElementsAre(ElementsAre("1001", "ZA", "26", "Eagles", "Ann Botha", "1 Dove St", "012"),
                    ElementsAre("1002", "ZA", "26", "", "Cas Dreyer", "", "")));
    // Rings already in the register are not added again, so the count stays at 2.
    EXPECT_EQ(results::importLostAndFound(place(), file).added, 0);
    EXPECT_EQ(rowCount("LostFoundRegister"), 2);
}

// The same five birds are imported at different levels and limits. A limit of 3 at a club takes
// positions 1, 2, 3 and 0. At a division the positions are 11 to 14, so a limit of 12 takes 11, 12
// and 0. The failed member's row appears in no case, not even under the default limit.
TEST_F(YearbookImports, ResultsWithinTheLimitAreTakenFastestFirstAndFailedMembersNever)
{
    struct Case {
        const char* what;
        race::Level level;
        std::string limit;
        // The band is year, letters and ring run together, with the ring's leading blanks dropped:
        // "  501" with ABC and 99 becomes 99ABC501. It sorts after the bands of year 26, which is
        // why the winner stands last in each list.
        std::vector<std::string> bands;   // in OldBirdResult's key order
        std::vector<std::string> positions;
    };
    const std::vector<Clocked> birds = {{"  501", 1400.25, 1, "Eagles", "ABC", "99"}, {"502", 1300, 2},
                                        {"503", 1200, 3},   {"504", 1100, 4},   {"505", 900, 0}};
    const Case cases[] = {
        {"club positions up to 3, position 0 within", race::Level::Club, "3",
         {"26ZA502", "26ZA503", "26ZA505", "99ABC501"}, {"2", "3", "0", "1"}},
        {"the default limit takes all", race::Level::Club, results::defaultImportLimit,
         {"26ZA502", "26ZA503", "26ZA504", "26ZA505", "99ABC501"}, {"2", "3", "4", "0", "1"}},
        {"division positions", race::Level::Division, "12", {"26ZA502", "26ZA505", "99ABC501"}, {"12", "0", "11"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.level);
        // Clocked nothing: no position, and the velocity that would put him first.
        auto rows = raceRows(birds);
        // The row has a club and a flyer like the others, so what marks it out is its NoRing
        // values, its velocity and the missing position.
        rows.push_back({{"MemNo", "9"}, {"Letters", "NoRing"}, {"Year", "No"}, {"RingNo", "NoRing"},
                        {"Velocity", 1000000.0}, {"ClubName", "Eagles"}, {"MemberName", "K Naidoo"},
                        {"ClubMembers", 14}, {"ClubPigeons", 120}});
        const std::string file = raceFile("Eagles", "race1", rows, c.level);
        const auto outcome = results::importResults({folder(), c.level}, file, c.limit);
        EXPECT_EQ(outcome.message, "File Imported!");
        const Rows got = table("OldBirdResult", {"BandNo", "Position", "RaceName", "Clubname", "LoftNo", "BirdNo",
                                                 "Distance", "RaceDate", "Divname", "Flyer", "Velocity"});
        std::vector<std::string> bands, positions;
        for (const auto& row : got) {
            bands.push_back(row[0]);
            positions.push_back(row[1]);
        }
        EXPECT_EQ(bands, c.bands);
        EXPECT_EQ(positions, c.positions);
        const bool club = c.level == race::Level::Club;
        // The last row is the winner in every case. Its position is left open because it is 1 at a
        // club and 11 at a division; the counts follow the level in the same way. The file was
        // named "race1", and the race name is stored in capitals.
        EXPECT_THAT(got.back(), ElementsAre("99ABC501", testing::_, "RACE1", "Eagles", club ? "14" : "40",
                                            club ? "120" : "800", "312.5", "04/11/2026", "North", "J Smith",
                                            "1400.25"));
        // The next case makes the same file again, perhaps with another level's layout. The tables
        // are closed first, and then the club's folder is removed.
        store::engine().closeAll();
        fs::remove_all(m_others / "Eagles");
    }
}

// Ring 501 and race RACE1 occur in both clubs' files. The repeat of the Eagles' file passes over
// both rows, yet the Hawks' row is added, so the club is part of what makes a result the same.
TEST_F(YearbookImports, AResultFileImportedAgainAddsNothingAndIsLeftAsItWas)
{
    const std::string first = raceFile("Eagles", "RACE1", raceRows({{"501", 1400, 1}, {"502", 1300, 2}}));
    const std::string second = raceFile("Hawks", "RACE1", raceRows({{"501", 1350, 1, "Hawks"}}));
    const std::string before = testsupport::readBytes(first);

    EXPECT_EQ(results::importResults(place(), first, "1000").added, 2);
    const auto again = results::importResults(place(), first, "1000");
    EXPECT_EQ(again.message, "File Imported!");
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.passed, 2);
    // Another club's file of the race is written beside the first.
    EXPECT_EQ(results::importResults(place(), second, "1000").added, 1);
    EXPECT_THAT(column("OldBirdResult", "Clubname"), ElementsAre("Eagles", "Eagles", "Hawks"));
    EXPECT_EQ(testsupport::readBytes(first), before);

    // Clearing reports its success through the same outcome as an import, although nothing is
    // imported.
    EXPECT_EQ(results::clearYearbookResults(place()).imported, true);
    EXPECT_EQ(rowCount("OldBirdResult"), 0);
}

// The first row would fit, yet it is not written either: a file goes in whole or not at all. The
// message gives the row's number and the file's name, so the user can find it.
TEST_F(YearbookImports, ARowThatDoesNotFitIsNamedAndNothingOfTheFileIsWritten)
{
    // Another program's layout: a count held as a real number, too big for ours.
    store::TableDef def = catalogue::raceFileDef("RACE5", race::Level::Club);
    // The field's type is changed in this file's layout alone, so that 1e12 can be stored there
    // and fails only when it is brought into the year book.
    for (auto& field : def.fields)
        if (field.name == "ClubMembers")
            field.type = store::FieldType::Float;
    auto rows = raceRows({{"501", 1400, 1}, {"502", 1300, 2}});
    // The row already has the 14 that raceRow() gave it. The larger value comes later in the list,
    // and the test relies on that one being stored.
    rows[1].push_back({"ClubMembers", 1e12});
    const std::string file = otherFile("Eagles", "RACE5", def, rows);

    const auto outcome = results::importResults(place(), file, "1000");
    EXPECT_FALSE(outcome.imported);
    EXPECT_THAT(outcome.message, HasSubstr("Row 2 of RACE5.DB does not fit"));
    EXPECT_EQ(rowCount("OldBirdResult"), 0);
}

// The index inside the file still carries the old race name, while the file is now called "Final
// Race.db". The import therefore cannot build the index's name from the file's. The stored race
// name does follow the file, in capitals. The limit of 1 takes ring 502 and leaves out 501, which
// was second.
TEST_F(YearbookImports, ARenamedRaceFileIsReadInTheOrderOfItsVelocityIndex)
{
    const std::string made = raceFile("Eagles", "RACE7", raceRows({{"501", 1100, 2}, {"502", 1300, 1}}));
    const std::string renamed = (fs::path(made).parent_path() / "Final Race.db").string();
    fs::rename(made, renamed);

    EXPECT_EQ(results::importResults(place(), renamed, "1").message, "File Imported!");
    EXPECT_THAT(table("OldBirdResult", {"RaceName", "BandNo"}), ElementsAre(ElementsAre("FINAL RACE", "26ZA502")));
}

// Wrong input is reported through the outcome, not thrown: imported is false and the message names
// the field, file or value at fault. The year book tables are counted once, after all the cases,
// so a row written by any of them would show.
TEST_F(YearbookImports, FilesThatAreNotWhatTheyClaimAreToldAndWriteNothing)
{
    const std::string members = memberFile({member("7", "Ann", "Botha", {"1 Dove St"}, "0002")});
    store::TableDef noPhone = catalogue::findCatalogueEntry("MembersList1")->def;
    // The layout is a copy, so taking out the field does not touch the catalogue's own entry.
    std::erase_if(noPhone.fields, [](const store::FieldDef& f) { return f.name == "HomeTelephone"; });
    const std::string withoutPhone = otherFile("Owls", "MembersList1", noPhone, {{{"MemNo", "7"}}});
    const std::string race = raceFile("Eagles", "RACE1", raceRows({{"501", 1400, 1}}));
    store::TableDef noVelocityIndex = catalogue::raceFileDef("RACE2", race::Level::Club);
    // A race file's velocity index is named "Vel" and the race, here VelRACE2. The rows themselves
    // are in order, so the missing index is the one reason to refuse the file.
    std::erase_if(noVelocityIndex.indexes, [](const store::IndexDef& ix) { return ix.name == "VelRACE2"; });
    const std::string unordered = otherFile("Eagles", "RACE2", noVelocityIndex, raceRows({{"501", 1400, 1}}));

    const fs::path truncated = m_others / "Eagles" / "RACE3.db";
    const std::string bytes = testsupport::readBytes(race);
    // The first third of a good race file, so it starts like a table but ends too early. RACE4
    // beside it holds plain text under a table's extension.
    testsupport::writeBytes(truncated, bytes.substr(0, bytes.size() / 3));
    const fs::path text = m_others / "Eagles" / "RACE4.db";
    testsupport::writeBytes(text, "MemNo,RingNo\n1,2\n");

    using Run = std::function<results::YearbookImportOutcome()>;
    // The imports differ in their arguments, so each case wraps its own call. The closures hold
    // references to the paths above and must run while those are in scope.
    struct Case {
        const char* what;
        Run run;
        std::string said;
    };
    const auto p = place();
    // Where a file is of the wrong kind, the message names the field that was looked for and not
    // found. The limit "12a" is tried on a good race file, so the limit alone can be what fails.
    // For damaged files only the file's name is expected, as the rest of the wording is left open.
    const Case cases[] = {
        {"a member file given as a race file", [&] { return results::importResults(p, members, "1000"); },
         "Field 'ClubName' not found in MEMBERSLIST1.DB"},
        {"a race file given as a member file", [&] { return results::importAddresses(p, race); },
         "Field 'MemberFirstName' not found in RACE1.DB"},
        {"a member file given as a bird file", [&] { return results::importLostAndFound(p, members); },
         "Field 'RingNo' not found in MEMBERSLIST1.DB"},
        {"a member file without the phone", [&] { return results::importAddresses(p, withoutPhone); },
         "Field 'HomeTelephone' not found in MEMBERSLIST1.DB"},
        {"a race file without its velocity index", [&] { return results::importResults(p, unordered, "1000"); },
         "RACE2.DB has no index on its velocities"},
        {"a limit that is not a whole number", [&] { return results::importResults(p, race, "12a"); },
         "'12a' is not a valid integer value"},
        {"a truncated file", [&] { return results::importResults(p, truncated.string(), "1000"); }, "RACE3"},
        {"a file that is no table", [&] { return results::importResults(p, text.string(), "1000"); }, "RACE4"},
        {"no file chosen", [&] { return results::importAddresses(p, ""); }, "No file chosen"},
        {"a file that has gone", [&] { return results::importAddresses(p, (m_others / "Gone.db").string()); },
         "Gone.db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto outcome = c.run();
        EXPECT_FALSE(outcome.imported);
        EXPECT_THAT(outcome.message, HasSubstr(c.said));
    }
    EXPECT_EQ(rowCount("AddressRegister"), 0);
    EXPECT_EQ(rowCount("LostFoundRegister"), 0);
    EXPECT_EQ(rowCount("OldBirdResult"), 0);
}

}
