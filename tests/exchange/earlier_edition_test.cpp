// The earlier edition's dBASE registers: only added, never overwritten; the
// name's leading blank, the group's first character, the club at Club level.
#include "import_fixture.h"

#include "exchange/earlier_edition_import.h"
#include "file_bytes.h"
#include "platform/paths.h"

namespace {

using namespace exchangetest;

// An alias of the shared fixture that gives these tests their own suite name; each starts at Club
// level unless it calls openAt.
class EarlierEdition : public ImportFixture {};

TEST(EarlierMemberName, OneLeadingBlankGoes)
{
    // The last case shows the order of the two steps: blank and 30 digits are 31 characters, the
    // cut to 30 counts the blank, and taking the blank off then leaves 29 digits. Taking it off
    // first would keep all 30.
    struct Case { const char* naam; const char* want; };
    const Case cases[] = {
        {" Botha", "Botha"},
        {"Botha", "Botha"},
        {"  Botha", " Botha"},
        {" 123456789012345678901234567890", "12345678901234567890123456789"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exchange::earlierMemberName(c.naam), c.want) << '"' << c.naam << '"';
}

// Member 7 is in both the register and the file, member 5 in the file alone, so one import shows
// the adding and the leaving alone together.
TEST_F(EarlierEdition, MembersAtClubAndAboveAndOnlyAdded)
{
    struct Case { race::Level level; const char* club; };
    const Case cases[] = {{race::Level::Club, "Kestrels"}, {race::Level::Federation, "Falcons"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(race::levelCode(c.level));
        openAt(c.level);
        setOwnClub("Kestrels");
        addRow("MembersList1", {{"MemNo", "7"}, {"MemberName", "Mine"}, {"OrgName", "Own"}});
        giveEarlierMembers(
            {earlierMember("5", " Botha", "AB", "Falcons"), earlierMember("7", "Theirs", "C", "Falcons")});
        // The second round imports the same file when both members are already there. It must
        // still report success, and the columns must not change, so importing twice makes no
        // duplicates.
        for (int round = 0; round < 2; ++round) {
            const auto outcome = importFile("NAAMLYS.DBF");
            EXPECT_TRUE(outcome.imported) << outcome.message;
            EXPECT_EQ(outcome.message, "File Imported");
            EXPECT_EQ(column("MembersList1", "MemNo"), (std::vector<std::string>{"5", "7"}));
            EXPECT_EQ(column("MembersList1", "MemberName"), (std::vector<std::string>{"Botha", "Mine"}));
            // The file's group "AB" is stored as "A". Member 7 keeps its empty group although the
            // file gives "C", so blanks in an existing row are not filled in either.
            EXPECT_EQ(column("MembersList1", "Group"), (std::vector<std::string>{"A", ""}));
            // At Club level the added member gets our own club, whatever the file says; at
            // Federation level the file's "Falcons" is kept.
            EXPECT_EQ(column("MembersList1", "OrgName"), (std::vector<std::string>{c.club, "Own"}));
            EXPECT_EQ(column("MembersList1", "Latitude3"), (std::vector<std::string>{"12.5", ""}));
        }
        // Importing members makes no club row for "Falcons" and no distance rows.
        EXPECT_EQ(rowCount("Clubs"), 0);
        EXPECT_EQ(rowCount("DistanceRecord"), 0);
    }
}

TEST_F(EarlierEdition, StationsAndDistances)
{
    setOwnClub("Kestrels");
    // Kimberley is already registered with latitude 1 while the file says 28, so the 1 found
    // afterwards proves the row was not overwritten.
    addRow("DistPoint", {{"RaceName", "Kimberley"}, {"Lat1", "1"}});
    giveDbf("WEDAF.DBF",
            {{"WEDVLUG", 'C', 23, 0}, {"BREED1", 'N', 3, 0}, {"BREED2", 'N', 3, 0}, {"BREED3", 'N', 6, 2},
             {"LONG1", 'N', 3, 0}, {"LONG2", 'N', 3, 0}, {"LONG3", 'N', 6, 2}},
            {{"Kimberley", "28", "1", "2", "24", "1", "2"}, {"Beaufort", "32", "1", "2", "22", "1", "2"}});
    // The name is asked for in another case than it was given in, so both the dispatch and the
    // opening have to ignore case.
    EXPECT_TRUE(importFile("Wedaf.dbf").imported);
    // Rows come back in name order, the added Beaufort before Kimberley.
    EXPECT_EQ(column("DistPoint", "Lat1"), (std::vector<std::string>{"32", "1"}));
    EXPECT_EQ(column("DistPoint", "Distance"), (std::vector<std::string>{"", ""}));

    giveDbf("AFSTANDE.DBF", {{"LIDNO", 'C', 6, 0}, {"WEDVLUG", 'C', 23, 0}, {"NAAM", 'C', 30, 0},
                             {"AFSTAND", 'N', 10, 3}},
            {{"5", "Kimberley", "Botha", "512.125"}});
    // The distance file has no club field, so the level decides: Club writes our own club's name,
    // Combine leaves it empty.
    struct Case { race::Level level; const char* orgName; };
    for (const Case c : {Case{race::Level::Club, "Kestrels"}, Case{race::Level::Combine, ""}}) {
        SCOPED_TRACE(race::levelCode(c.level));
        openAt(c.level);
        setOwnClub("Kestrels");
        EXPECT_TRUE(importFile("AFSTANDE.DBF").imported);
        EXPECT_EQ(column("DistanceRecord", "Distance"), std::vector<std::string>{"512.125"});
        EXPECT_EQ(column("DistanceRecord", "OrgName"), std::vector<std::string>{c.orgName});
    }
}

// dBASE leaves a number never entered blank: it is imported empty. Text keeps its
// leading blanks as stored, the name losing one to its own rule.
TEST_F(EarlierEdition, BlankNumbersAreEmptyAndTextKeepsItsLeadingBlanks)
{
    auto unentered = earlierMember("  9", "  Two", "A", "Falcons");
    // Breed2 between them keeps its 44, so each number is judged blank by itself and not the
    // latitude as a whole.
    unentered[10] = unentered[12] = "";   // Breed1, Breed3
    giveEarlierMembers({earlierMember("5", "Botha", "A", "Falcons"), unentered});
    const auto members = importFile("NAAMLYS.DBF");
    EXPECT_TRUE(members.imported) << members.message;
    // The leading blanks are part of the key: "  9" stays as it is and sorts before "5".
    EXPECT_EQ(column("MembersList1", "MemNo"), (std::vector<std::string>{"  9", "5"}));
    EXPECT_EQ(column("MembersList1", "MemberName"), (std::vector<std::string>{" Two", "Botha"}));
    EXPECT_EQ(column("MembersList1", "Latitude1"), (std::vector<std::string>{"", "28"}));
    EXPECT_EQ(column("MembersList1", "Latitude2"), (std::vector<std::string>{"44", "44"}));
    EXPECT_EQ(column("MembersList1", "Latitude3"), (std::vector<std::string>{"", "12.5"}));

    giveDbf("AFSTANDE.DBF", {{"LIDNO", 'C', 6, 0}, {"WEDVLUG", 'C', 23, 0}, {"NAAM", 'C', 30, 0},
                             {"AFSTAND", 'N', 10, 3}},
            {{"5", "Kimberley", "Botha", "512"}, {"  9", "Kimberley", "  Two", ""}});
    const auto distances = importFile("AFSTANDE.DBF");
    EXPECT_TRUE(distances.imported) << distances.message;
    EXPECT_EQ(column("DistanceRecord", "MemNo"), (std::vector<std::string>{"  9", "5"}));
    // Here the name keeps both blanks, while the member import above took one off: that rule
    // belongs to the member register alone.
    EXPECT_EQ(column("DistanceRecord", "MemberName"), (std::vector<std::string>{"  Two", "Botha"}));
    EXPECT_EQ(column("DistanceRecord", "Distance"), (std::vector<std::string>{"", "512"}));
}

TEST_F(EarlierEdition, BadFilesImportNothing)
{
    giveEarlierMembers(
        {earlierMember("5", "Botha", "A", "Falcons"), earlierMember("6", "Smit", "A", "Falcons")});
    // The earlier edition kept some numbers in text fields.
    giveDbf("AFSTANDE.DBF", {{"LIDNO", 'C', 6, 0}, {"WEDVLUG", 'C', 23, 0}, {"NAAM", 'C', 30, 0},
                             {"AFSTAND", 'C', 10, 0}},
            {{"5", "Kimberley", "Botha", "512"}, {"6", "Kimberley", "Smit", "5l2"}});
    giveDbf("WEDAF.DBF", {{"WEDVLUG", 'C', 23, 0}, {"BREED1", 'N', 3, 0}}, {{"Kimberley", "28"}});
    // Row 1 holds a good number and row 2 has a letter l in place of the 1. The message counts
    // rows from 1 and quotes the text, and the good row must not be kept, as the row counts below
    // check.
    expectRefused("AFSTANDE.DBF", "AFSTANDE.DBF, row 2, field Afstand: \"5l2\" is not a number");
    // Breed1 is there, so the refusal names the first field that is lacking.
    expectRefused("WEDAF.DBF", "has no field Breed2");
    EXPECT_EQ(rowCount("DistanceRecord"), 0);
    EXPECT_EQ(rowCount("DistPoint"), 0);
}

}
