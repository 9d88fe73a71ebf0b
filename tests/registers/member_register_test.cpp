/*
 * Drives the member register through adding, changing and deleting members, as a window over an
 * open MembersList1 would. A test fills the folder, picks a member where the job needs one, and
 * checks the verdict together with the tables themselves. Refusals are tested by comparing a copy
 * of the tables from before with one from after, since a refused job must leave no trace. The
 * fixture opens the table and builds the register on first use, and both must be let go before the
 * organisation is opened again.
 */
#include "registers_fixture.h"

#include "registers/member_register.h"

#include <memory>
#include <optional>

using registers::MemberDraft;
using registers::MemberFault;
using registers::PickedMember;
using Column = std::vector<std::string>;

namespace {

// A draft that passes the checks unless a test spoils one field. The default club matters above
// club level, where a blank one is refused.
MemberDraft draft(const std::string& memNo, const std::string& first, const std::string& last,
                  const std::string& club = "Kestrels")
{
    MemberDraft d;
    d.memNo = memNo;
    d.firstName = first;
    d.lastName = last;
    d.orgName = club;
    return d;
}

// The register as the member window holds it: `MembersList1` open in key order.
class MemberRegisterTest : public RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        addStation("Colesburg");
        addStation("Beaufort West");
    }
    // The register is built on m_table, so it goes first and the table is closed after it. The
    // next memberRegister() call then opens the table again and builds a register with the current
    // level.
    void openAt(race::Level level)
    {
        m_register.reset();
        m_table.close();
        open(level);
    }
    // Opens the table and builds the register on the first call and returns the same object
    // afterwards, so memberRegister().change(pick("105"), ...) works on one register and one
    // table.
    registers::MemberRegister& memberRegister()
    {
        if (!m_table.isOpen()) {
            m_table.setDatabase(folder());
            m_table.setTableName("MembersList1");
            m_table.open();
        }
        if (!m_register)
            m_register = std::make_unique<registers::MemberRegister>(m_table, m_level);
        return *m_register;
    }
    // Moves the shared table to the member's row and describes it as the window would: bookmark,
    // number and name. The table has to be open before the search, hence the call whose result is
    // dropped. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    PickedMember pick(const std::string& memNo)
    {
        memberRegister();
        EXPECT_TRUE(m_table.findKey({memNo}));
        return {m_table.bookmark(), m_table.asString("MemNo"), m_table.asString("MemberName")};
    }
    void TearDown() override
    {
        // Undone in the reverse order of building: register, table, then the base class, which by
        // then finds no table held open here.
        m_register.reset();
        m_table.close();
        RegistersTest::TearDown();
    }

    // Declared before the register so that it is destroyed after it; members are destroyed in
    // reverse order.
    store::Table m_table;
    std::unique_ptr<registers::MemberRegister> m_register;
};

}

TEST_F(MemberRegisterTest, AddWritesEveryFieldAndADistanceRowPerStation)
{
    MemberDraft d = draft("105", "Jan", "Smit");
    d.group = "A";
    d.address = {"1 Loft Lane", "Parow", "Cape Town", "WC"};
    d.postalZipCode = "7500";
    // Latitude then longitude, each as degrees, minutes and seconds in the form they are typed.
    // "08" is stored as 8, and an empty or blank text as 0.
    d.coordinates = {"25", "08", "42.7", "", " ", "3"};
    d.homeTelephone = "021 555 0101";
    d.idNo = "5501015009087";
    d.clock = "Benzing";
    PickedMember added;
    ASSERT_TRUE(memberRegister().add(d, &added).ok());

    EXPECT_EQ(added.memNo, "105");
    EXPECT_EQ(added.memberName, "Jan Smit");
    // Adding leaves the table standing on the new row, so the caller can go on with it without a
    // search.
    EXPECT_EQ(m_table.bookmark(), added.row);
    EXPECT_EQ(column("MembersList1", "MemberName"), Column{"Jan Smit"});
    struct Want { const char* field; const char* text; };
    // The draft's club is written to OrgName; the column called Club stays blank.
    const Want wants[] = {
        {"OrgName", "Kestrels"}, {"Group", "A"},          {"Address1", "1 Loft Lane"}, {"Address4", "WC"},
        {"PostalZipCode", "7500"}, {"Latitude1", "25"},  {"Latitude2", "8"},           {"Latitude3", "42.7"},
        {"Longitude1", "0"},      {"Longitude2", "0"},   {"Longitude3", "3"},          {"HomeTelephone", "021 555 0101"},
        {"IDNo", "5501015009087"}, {"Clock", "Benzing"}, {"Club", ""},
    };
    for (const auto& w : wants) {
        SCOPED_TRACE(w.field);
        EXPECT_EQ(column("MembersList1", w.field), Column{w.text});
    }
    EXPECT_EQ(members("DistanceRecord"), (Column{"105 Jan Smit", "105 Jan Smit"}));
    EXPECT_EQ(column("DistanceRecord", "RaceName"), (Column{"Beaufort West", "Colesburg"}));
    // The new rows carry no distance yet, only the member, club and station.
    EXPECT_EQ(column("DistanceRecord", "Distance"), (Column{"", ""}));
    EXPECT_EQ(column("DistanceRecord", "OrgName"), (Column{"Kestrels", "Kestrels"}));
}

TEST_F(MemberRegisterTest, TheMemberNameIsTheLastNameAloneWithoutAFirstName)
{
    struct Case { const char* first; const char* last; const char* name; };
    // A first name of spaces counts as none, so the name does not begin with a stray space.
    const Case cases[] = {
        {"Jan", "Smit", "Jan Smit"},
        {"", "Smit", "Smit"},
        {"  ", "Smit", "Smit"},
        {"Anna-Marie", "van der Westhuizen", "Anna-Marie van der Westhuizen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(registers::memberNameOf(c.first, c.last), c.name);
    }
}

TEST_F(MemberRegisterTest, ADuplicateCodeNamesItsHolderAndWritesNothing)
{
    ASSERT_TRUE(memberRegister().add(draft("105", "Jan", "Smit"), nullptr).ok());
    // Taken after the first add, so the comparison covers the refused one alone.
    const auto before = everything();
    const auto verdict = memberRegister().add(draft("105", "Piet", "Botha"), nullptr);
    EXPECT_EQ(verdict.fault, MemberFault::CodeTaken);
    EXPECT_EQ(verdict.message, "New Member Code allready exists in the name of Jan Smit First Delete this record");
    EXPECT_EQ(everything(), before);
}

TEST_F(MemberRegisterTest, RefusedInputWritesNothing)
{
    using registers::CoordinateField;
    struct Case {
        const char* what;
        race::Level level;
        MemberDraft draft;
        MemberFault fault;
        CoordinateField field;
        std::string message;
    };
    // Only the co-ordinates vary here; number, name and club are good, so the fault can come from
    // nothing else.
    auto at = [](std::array<std::string, 6> coordinates) {
        MemberDraft d = draft("105", "Jan", "Smit");
        d.coordinates = std::move(coordinates);
        return d;
    };
    const std::string figures = "Only Figures allowed in this field";
    // The figures sit just past the limits: degrees of 91 and 181, minutes and seconds of 60. An
    // empty message in a case means that the wording is not compared.
    const Case cases[] = {
        {"no code", race::Level::Club, draft(" ", "Jan", "Smit"), MemberFault::NoCode, {}, ""},
        {"no last name", race::Level::Club, draft("105", "Jan", ""), MemberFault::NoLastName, {},
         "The Member Last Name MUST be entered!"},
        {"no club above club level", race::Level::Federation, draft("105", "Jan", "Smit", ""), MemberFault::NoClub, {},
         "Select the Club of the Member from the list first!"},
        {"letters in the degrees", race::Level::Club, at({"2x", "8", "1", "18", "2", "3"}), MemberFault::Coordinate,
         CoordinateField::LatDegrees, figures},
        {"a comma in the seconds", race::Level::Club, at({"25", "8", "42,7", "18", "2", "3"}),
         MemberFault::Coordinate, CoordinateField::LatSeconds, figures},
        {"latitude past 90", race::Level::Club, at({"91", "8", "1", "18", "2", "3"}), MemberFault::Coordinate,
         CoordinateField::LatDegrees, ""},
        {"longitude past 180", race::Level::Club, at({"25", "8", "1", "181", "2", "3"}), MemberFault::Coordinate,
         CoordinateField::LongDegrees, ""},
        {"60 minutes", race::Level::Club, at({"25", "8", "1", "18", "60", "3"}), MemberFault::Coordinate,
         CoordinateField::LongMinutes, ""},
        {"60 seconds", race::Level::Club, at({"25", "8", "1", "18", "2", "60"}), MemberFault::Coordinate,
         CoordinateField::LongSeconds, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openAt(c.level);
        // Read after the reopening, so that whatever the opening itself may write is not held
        // against the add.
        const auto before = everything();
        const auto verdict = memberRegister().add(c.draft, nullptr);
        EXPECT_EQ(verdict.fault, c.fault);
        // Faults that have nothing to do with co-ordinates must leave the field at its default
        // value, which is what {} stands for in the cases.
        EXPECT_EQ(verdict.field, c.field);
        if (!c.message.empty()) {
            EXPECT_EQ(verdict.message, c.message);
        }
        // A missing code is the one refusal here that comes without words; each of the others must
        // say something, even where the case does not spell out what.
        EXPECT_EQ(verdict.message.empty(), c.fault == MemberFault::NoCode);
        EXPECT_EQ(everything(), before);
    }
}

TEST_F(MemberRegisterTest, AChangeOfTheTelephoneOnlyReachesNoOtherTable)
{
    addMember("105", "Jan", "Smit");
    addMemberRows("105", "Jan Smit", "1");
    addRace("Kimberley", "Y", {{"105", "Jan Smit"}});
    const auto before = everything({"Kimberley"});
    MemberDraft d = draft("105", "Jan", "Smit");
    d.cellTelephone = "082 555 0101";
    PickedMember saved;
    ASSERT_TRUE(memberRegister().change(pick("105"), d, &saved).ok());
    EXPECT_EQ(column("MembersList1", "CellTelephone"), Column{"082 555 0101"});
    auto after = everything({"Kimberley"});
    EXPECT_NE(after, before);
    // The new telephone number alters an entry but must neither add nor remove one.
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(saved.memNo, "105");
    EXPECT_EQ(saved.memberName, "Jan Smit");
}

TEST_F(MemberRegisterTest, ChangeIsRefusedBeforeAnythingIsWritten)
{
    addMember("105", "Jan", "Smit");
    addMember("7", "Piet", "Botha");
    addMemberRows("105", "Jan Smit", "1");
    addRace("Kimberley", "Y", {{"105", "Jan Smit"}});
    // The pick is a function so that it runs just before its own change, with the table moved to
    // the row at that moment. It returns an optional to allow for no pick at all.
    struct Case { const char* what; std::function<std::optional<PickedMember>()> picked; MemberDraft draft; MemberFault fault; std::string message; };
    MemberDraft badSeconds = draft("F105", "Jan", "Smith");
    // Only three of the six texts are given. The longitude stays empty, which reads as 0, so the
    // seconds "4x" are the only thing to refuse.
    badSeconds.coordinates = {"25", "8", "4x"};
    const Case cases[] = {
        {"a code another member has", [this] { return pick("105"); }, draft("7", "Jan", "Smit"), MemberFault::CodeTaken,
         "New Member Code allready exists in the name of Piet Botha First Delete this record"},
        {"a co-ordinate no number", [this] { return pick("105"); }, badSeconds, MemberFault::Coordinate,
         "Only Figures allowed in this field"},
        {"no last name", [this] { return pick("105"); }, draft("F105", "Jan", ""), MemberFault::NoLastName,
         "The Member Last Name MUST be entered!"},
        {"no member picked", [] { return std::nullopt; }, draft("F105", "Jan", "Smith"), MemberFault::NotPicked,
         "First pick the Member in the Register!"},
    };
    // One copy serves all the cases, because none of them may write anything.
    const auto before = everything({"Kimberley"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto verdict = memberRegister().change(c.picked(), c.draft, nullptr);
        EXPECT_EQ(verdict.fault, c.fault);
        EXPECT_EQ(verdict.message, c.message);
        EXPECT_EQ(everything({"Kimberley"}), before);
    }
}

TEST_F(MemberRegisterTest, ANewCodeADeletedMemberHasInASettledRaceChangesNothingAnywhere)
{
    addMember("105", "Jan", "Smit");
    addMemberRows("105", "Jan Smit", "1");
    addRace("Kimberley", "Y", {{"105", "Jan Smit"}});
    // F105 has gone from the register but still holds ring 1 in this race.
    OpenOrganisation::addRace("Karoo", "Y",
                              {{{"MemNo", "105"}, {"RingNo", "1"}, {"MemberName", "Jan Smit"}},
                               {{"MemNo", "F105"}, {"RingNo", "1"}, {"MemberName", "Gone"}}});
    // Both races are copied: Kimberley could take F105 without a clash, so it shows that no race
    // is changed when another one refuses.
    const auto before = everything({"Kimberley", "Karoo"});
    const auto verdict = memberRegister().change(pick("105"), draft("F105", "Jan", "Smit"), nullptr);
    // F105 is not in the register, so the check for a taken code passes. The clash is in Karoo,
    // where F105 with ring 1 exists already and 105 with ring 1 would become a second row with
    // that key.
    EXPECT_EQ(verdict.fault, MemberFault::KeyTaken);
    // rfind with position 0 tests for a beginning: it matches only if the message starts with this
    // text.
    EXPECT_EQ(verdict.message.rfind("Key violation.\nTable: ", 0), 0u) << verdict.message;
    EXPECT_NE(verdict.message.find("Karoo"), std::string::npos) << verdict.message;
    EXPECT_EQ(everything({"Kimberley", "Karoo"}), before);

    // Another new code goes everywhere.
    ASSERT_TRUE(memberRegister().change(pick("105"), draft("G105", "Jan", "Smit"), nullptr).ok());
    // The row left by the deleted member stays beside the renamed one.
    EXPECT_EQ(rowsOf("Karoo", {"MemNo"}), (Column{"MemNo=F105", "MemNo=G105"}));
    EXPECT_EQ(members("BirdRegister"), Column{"G105 Jan Smit"});
}

TEST_F(MemberRegisterTest, ARowDeletedSinceThePickIsNotChangedOrDeleted)
{
    addMember("105", "Jan", "Smit");
    const PickedMember picked = pick("105");
    // The pick left the table on 105, so this deletes that member's row and leaves the pick
    // pointing at a row that is gone.
    m_table.deleteRow();
    addMember("106", "Piet", "Botha");   // takes the gone row's place in the file
    const auto before = everything();
    // The bookmark alone would now lead to Piet Botha's row. Changing or deleting by it would hit
    // the wrong member, so a pick that no longer matches counts as no pick.
    EXPECT_EQ(memberRegister().change(picked, draft("105", "Jan", "Smith"), nullptr).fault, MemberFault::NotPicked);
    EXPECT_EQ(memberRegister().remove(picked, nullptr).fault, MemberFault::NotPicked);
    EXPECT_EQ(everything(), before);
}

TEST_F(MemberRegisterTest, DeleteRemovesTheMemberEverywhereButTheRaceFiles)
{
    addMember("105", "Jan", "Smit");
    addMember("7", "Piet", "Botha");
    addMemberRows("105", "Jan Smit", "1");
    addMemberRows("105", "Jan Smit", "2");
    addMemberRows("7", "Piet Botha", "3");
    addDistance("105", "Colesburg", "Jan Smit", "512.25");
    addDistance("7", "Colesburg", "Piet Botha", "498.5");
    addRace("Kimberley", "Y", {{"105", "Jan Smit"}, {"7", "Piet Botha"}});
    PickedMember removed;
    ASSERT_TRUE(memberRegister().remove(pick("105"), &removed).ok());
    EXPECT_EQ(removed.memNo, "105");
    EXPECT_EQ(removed.memberName, "Jan Smit");
    for (const char* table : {"MembersList1", "BirdRegister", "DistanceRecord", "MainPointsRecord1", "SchemeMembers"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(column(table, "MemNo"), Column{"7"});
    }
    // These rows are found by name, not by number, so the delete needs the member's name as well.
    EXPECT_EQ(column("SchemeBirds", "MemberName"), Column{"Piet Botha"});
    // A race keeps the deleted member's row, so past results stay complete. This is also how a
    // number gone from the register can still clash in a race file later.
    EXPECT_EQ(members("Kimberley"), (Column{"105 Jan Smit", "7 Piet Botha"}));
}

TEST_F(MemberRegisterTest, DeleteKeepsTheSchemeBirdsOfANameAnotherMemberStillHas)
{
    addMember("105", "Jan", "Smit");
    addMember("205", "Jan", "Smit");   // a namesake in another club
    addMemberRows("105", "Jan Smit", "1");
    ASSERT_TRUE(memberRegister().remove(pick("105"), nullptr).ok());
    // Scheme birds are tied to a name only, so those of two namesakes cannot be told apart. They
    // stay while another member still has the name, although the birds registered under number 105
    // go at once.
    EXPECT_EQ(column("SchemeBirds", "MemberName"), Column{"Jan Smit"});
    EXPECT_TRUE(column("BirdRegister", "MemNo").empty());

    ASSERT_TRUE(memberRegister().remove(pick("205"), nullptr).ok());
    // With the last Jan Smit gone nobody has the name any more, and the scheme birds go too.
    EXPECT_TRUE(column("SchemeBirds", "MemberName").empty());
}
