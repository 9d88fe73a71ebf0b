// The pre-race capture's table work: picking a race, creating its nominations,
// the ring and letters checks with the register look-up, and writing a bird into
// the race file and the register.
#include "pre_race_fixture.h"

#include "catalogue/race_file.h"
#include "registers/pre_race_capture.h"
#include "registers/pre_race_nominations.h"
#include "store/table.h"

#include <optional>

using Rows = std::vector<std::string>;

namespace {

const char* const kRace = "Kimberley";
const registers::CaptureMember kJan{"12", "Jan Smit", "A"};

// The last three values, the register's year, the colour and the sex, stay empty, as for a bird
// typed in without a register look-up.
registers::CapturedBird ring(const std::string& ringNo, const std::string& letters = "ZA",
                             const std::string& year = "26")
{
    return {ringNo, letters, year, "", "", ""};
}

class PreRaceCapture : public PreRaceTest {
protected:
    void SetUp() override
    {
        PreRaceTest::SetUp();
        addProgrammeRace(kRace);
        // The pick creates the race file that the captures write to. A fatal failure here keeps
        // the test body from running against a missing file.
        ASSERT_FALSE(registers::pickRace(folder(), {kRace, "Normal Program Races"}, race::Level::Club).refusal);
    }
    // Builds a new BirdCapture for each call, so what a second capture knows of the first comes
    // from the tables alone.
    registers::CaptureOutcome capture(const registers::CapturedBird& bird, const Rows& items,
                                      const std::string& regOption = "None")
    {
        return registers::BirdCapture(folder(), kRace, race::Level::Club).capture(kJan, bird, items, regOption);
    }
};

// The race is in the programme but not picked, so NominationTemp starts empty and holds only what
// the code under test puts there.
class PreRaceNominations : public PreRaceTest {
protected:
    void SetUp() override
    {
        PreRaceTest::SetUp();
        addProgrammeRace(kRace);
    }
    // A draft that is accepted as it stands, so a refusal test needs to spoil just one value. The
    // numbers are text, as typed, because turning them into numbers is part of what is tested.
    registers::NominationDraft draft(const std::string& name, const std::string& level = "Club")
    {
        registers::NominationDraft d{kRace, name, "Average 1st 2 birds Clocked", level, "5", "1000", {}};
        d.percentages.fill("0");
        d.percentages[0] = "60";
        d.percentages[1] = "40";
        return d;
    }
};

}

TEST_F(PreRaceTest, PickingARaceMakesItsFileMarksItAndListsItsOffers)
{
    addProgrammeRace(kRace, "Y");
    addProgrammeRace("Beaufort");
    addNomination(kRace, "Hens");
    addNomination(kRace, "Ace", "World");
    addNomination("Beaufort", "Derby");
    addNormalPool("Club", "5R", 5);
    addProgressivePool("Nat", 10);
    addProgressivePool("Club", 20);

    const registers::RacePick pick = registers::pickRace(folder(), {kRace, "Normal Program Races"}, race::Level::Club);
    EXPECT_FALSE(pick.refusal);
    // Nominations come first, by name and whatever their level, then the progressive pools with
    // Club ahead of National, then the normal pools. A level is offered only where its template
    // has a row, and Beaufort's Derby stays out.
    EXPECT_EQ(pick.offers,
              (Rows{"Ace", "Hens", "Club Progressive Pools", "National Progressive Pools", "Club Normal Pools"}));
    EXPECT_TRUE(tableExists(kRace));
    EXPECT_EQ(flown(kRace), "N");   // a settled race too
    EXPECT_EQ(flown("Beaufort"), "");
    EXPECT_EQ(column("NominationTemp", "NomName"), (Rows{"Ace", "Hens"}));

    // Picked again: the file and its rows stay.
    addRow(kRace, {{"MemNo", "12"}, {"Letters", "ZA"}, {"Year", "26"}, {"RingNo", "1"}});
    EXPECT_FALSE(registers::pickRace(folder(), {kRace, "Normal Program Races"}, race::Level::Club).refusal);
    EXPECT_EQ(rowCount(kRace), 1);
}

TEST_F(PreRaceTest, ARaceWhoseFileCannotBeMadeIsNeitherPickedNorMarked)
{
    // A slash cannot be part of a file name, and FixList is already the name of another table,
    // which must not be overwritten.
    for (const char* name : {"Kim/berley", "FixList"}) {
        SCOPED_TRACE(name);
        addProgrammeRace(name, "Y");
        // Stands for the work copy of an earlier pick. A refused pick must leave it alone, so the
        // check comes before the copy is refilled.
        addRow("NominationTemp", {{"RaceName", "Before"}, {"NomName", "Kept"}});
        const auto pick = registers::pickRace(folder(), {name, "Normal Program Races"}, race::Level::Club);
        EXPECT_EQ(pick.refusal, std::string(registers::raceFileRefusedText));
        EXPECT_TRUE(pick.offers.empty());
        EXPECT_EQ(flown(name), "Y");
        EXPECT_EQ(column("NominationTemp", "NomName"), Rows{"Kept"});
        // Cleared for the next name, so that each pass finds exactly one "Kept".
        store::Table(folder(), "NominationTemp").emptyTable();
    }
    EXPECT_EQ(rowCount("FixList"), 1);   // not made again as a race file
}

TEST_F(PreRaceTest, SingleNominationRaces)
{
    struct Case { Rows offers; bool single; };
    // Single means exactly one offer that is also a nomination. One pool alone does not count, nor
    // does a nomination beside a pool.
    const Case cases[] = {
        {{"Hens"}, true},
        {{}, false},
        {{"Hens", "Ace"}, false},
        {{"World Progressive Pools"}, false},
        {{"Hens", "Club Normal Pools"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(registers::singleNominationRace(c.offers), c.single) << ::testing::PrintToString(c.offers);
}

TEST(PreRaceChecks, RingAndLetters)
{
    struct Case { const char* text; bool ringRefused; bool lettersRefused; };
    // The ring test looks at the whole text and refuses the ASCII run from A to z, which includes
    // [ and ` but not {. The letters test fits the last character alone: 12A passes by its A, AB1
    // fails by its 1, and a blank at the end passes.
    const Case cases[] = {
        {"12345678", false, true}, {"12-3/4", false, true}, {"12A", true, false},   {"a", true, false},
        {"1[", true, false},       {"1`", true, false},      {"1{", false, true},   {"", false, false},
        {"ZA", true, false},       {"A B", true, false},     {"A ", true, false},   {"AB1", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(registers::ringHasLetters(c.text), c.ringRefused);
        EXPECT_EQ(registers::lettersRefused(c.text), c.lettersRefused);
    }
    struct Year { const char* stored; const char* shown; };
    // More than two characters lose the first two, so 2005 gives 05 and 200 gives 0. Shorter years
    // stay as they are.
    for (const Year& y : {Year{"2005", "05"}, Year{"05", "05"}, Year{"5", "5"}, Year{"", ""}, Year{"200", "0"}})
        EXPECT_EQ(registers::shownYear(y.stored), y.shown) << y.stored;
    EXPECT_EQ(registers::onlyRegisteredText("123"), "RingNo 123 Only Registered birds my partake");
}

TEST_F(PreRaceTest, TheRegisterLookUpTakesTheMembersExactRing)
{
    // Two birds of member 12 share ring 123. The GB bird is added second but comes first in the
    // key, so the result shows that key order decides, not the order of entry.
    addBird("12", "ZA", "2005", "123", "H", "BB");
    addBird("12", "GB", "2004", "123", "C", "R");
    addBird("21", "SA", "2006", "77");
    store::Table birds(folder(), "BirdRegister");
    birds.open();
    const auto found = registers::findRegisteredRing(birds, "12", "123");
    ASSERT_TRUE(found);
    // The first in key order: MemNo;RingNo;Letters;Year.
    EXPECT_EQ(found->letters, "GB");
    EXPECT_EQ(found->year, "2004");
    EXPECT_EQ(found->colour, "R");
    EXPECT_EQ(found->sex, "C");
    EXPECT_FALSE(registers::findRegisteredRing(birds, "12", "12"));    // typed so far: no bird yet
    EXPECT_FALSE(registers::findRegisteredRing(birds, "12", "77"));    // another member's
    EXPECT_FALSE(registers::findRegisteredRing(birds, "", "123"));
}

TEST_F(PreRaceNominations, AddedToTheRaceAndItsWorkCopy)
{
    // The name has 15 characters, of which "Derby Hens" are the first 10. Callers must go on with
    // storedName, since the full name is not in the table.
    const registers::NominationVerdict added = registers::addNomination(folder(), draft("Derby Hens 2026"));
    ASSERT_TRUE(added.ok()) << added.message;
    EXPECT_EQ(added.storedName, "Derby Hens");   // cut to 10
    // Both tables get the same row, so the new nomination is on offer in the work copy without
    // picking the race again.
    for (const char* table : {"Nominations", "NominationTemp"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(rowsOf(table, {"RaceName", "NomName", "NomsType", "NomsLevel", "Value", "Total", "P1st", "P2nd",
                                 "P12th"}),
                  Rows{"RaceName=Kimberley NomName=Derby Hens NomsType=Average 1st 2 birds Clocked NomsLevel=Club "
                       "Value=5 Total=1000 P1st=60 P2nd=40 P12th=0"});
    }
    // An empty money value counts as nothing paid.
    auto free = draft("Free");
    free.value = "";
    ASSERT_TRUE(registers::addNomination(folder(), free).ok());
    EXPECT_EQ(column("Nominations", "Value"), (Rows{"5", "0"}));
}

TEST_F(PreRaceNominations, RefusedWithNothingStored)
{
    using registers::NominationFault;
    // Each stored name counts its length and 2 more, so the eight names come to 12 + 7 * 10 = 82.
    // That is above the club's limit of 80, and even the one-letter name W is refused there.
    addNomination(kRace, "Derby Hens");
    std::vector<std::string> near;
    for (int i = 0; i < 7; ++i)
        near.push_back(std::string(8, static_cast<char>('a' + i)));
    for (const auto& name : near)
        addNomination(kRace, name);   // with "Derby Hens" (12): 82 counted already

    struct Case {
        const char* what;
        std::function<void(registers::NominationDraft&)> change;
        NominationFault fault;
        std::string message;
    };
    // An empty message here means that the text is not compared, only that there is one. "Derby
    // Hens 2" is cut to a name already stored at the club, and is refused though the draft is for
    // the world: a name is used once in a race, whatever the level.
    const Case cases[] = {
        {"no race picked", [](auto& d) { d.raceName.clear(); }, NominationFault::NoRace,
         registers::nominationNoRaceText},
        {"no level", [](auto& d) { d.level.clear(); }, NominationFault::NoLevelOrType, "Nomination Level must be selected!"},
        {"no type", [](auto& d) { d.type.clear(); }, NominationFault::NoLevelOrType, "Nomination Level must be selected!"},
        {"a blank name", [](auto& d) { d.name = "  "; }, NominationFault::NoName, registers::nominationNameMissingText},
        {"a # in the name", [](auto& d) { d.name = "A#B"; }, NominationFault::BadName, ""},
        {"read as a normal pool", [](auto& d) { d.name = "1NPX"; }, NominationFault::BadName, ""},
        {"read as a progressive pool", [](auto& d) { d.name = "XPP"; }, NominationFault::BadName, ""},
        {"used, on its first 10", [](auto& d) { d.name = "Derby Hens 2"; }, NominationFault::Used,
         "Nomination already used!"},
        {"money not whole", [](auto& d) { d.value = "7.50"; }, NominationFault::NotWholeNumber,
         "'7.50' is not a valid integer value"},
        {"prize empty", [](auto& d) { d.total = ""; }, NominationFault::NotWholeNumber,
         "'' is not a valid integer value"},
        {"a percentage not whole", [](auto& d) { d.percentages[2] = "x"; }, NominationFault::NotWholeNumber,
         "'x' is not a valid integer value"},
        {"the club's names would not fit", [](auto& d) { d.name = "W"; }, NominationFault::TooLong,
         "Club Nomination Character Length exceeds Limit!"},
    };
    const Rows before = rowsOf("Nominations", {"NomName"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The other cases go to the world level, where no name is stored yet, so the length cannot
        // be what refuses them.
        auto d = draft("Fresh", c.fault == NominationFault::TooLong ? "Club" : "World");
        c.change(d);
        const auto verdict = registers::addNomination(folder(), d);
        EXPECT_EQ(verdict.fault, c.fault);
        EXPECT_FALSE(verdict.message.empty());
        if (!c.message.empty()) {
            EXPECT_EQ(verdict.message, c.message);
        }
        // A refusal must leave both tables as they were; a row in just one would put the race and
        // its work copy out of step.
        EXPECT_EQ(rowsOf("Nominations", {"NomName"}), before);
        EXPECT_EQ(rowCount("NominationTemp"), 0);
    }
    auto both = draft("Fresh");
    both.level.clear();
    both.type.clear();
    const auto verdict = registers::addNomination(folder(), both);
    // Both gaps are reported at once, each by its own flag, though they share one fault and one
    // message.
    EXPECT_TRUE(verdict.levelMissing && verdict.typeMissing);
    auto percentage = draft("Fresh");
    percentage.percentages[2] = "x";
    // The place counts from 1, so index 2 of the percentages is reported as 3.
    EXPECT_EQ(registers::addNomination(folder(), percentage).place, 3);
}

TEST_F(PreRaceNominations, TheLengthCheckCountsTheLevelsNamesAndTheWholeNewName)
{
    // Seven names of 8 characters count 10 each, 70 in all. At the world level the two names make
    // 11 + 12 = 23, and Beaufort's name counts for neither, being of another race.
    for (char c = 'a'; c < 'a' + 7; ++c)
        addNomination(kRace, std::string(8, c));   // 70 at the club
    addNomination(kRace, "Elsewhere", "World");
    addNomination(kRace, "Wwwwwwwwww", "World");   // 11 and 12 at the world
    addNomination("Beaufort", "Elsewhere2");
    // 70 + 8 + 2 is exactly 80 and still fits, while one character more makes 81. At the world
    // level 23 + 5 + 2 reaches the limit of 30 in the same way.
    EXPECT_EQ(registers::nominationLengthCheck(folder(), kRace, "Club", "12345678"), std::nullopt);   // 80
    EXPECT_EQ(registers::nominationLengthCheck(folder(), kRace, "Club", "123456789"),
              "Club Nomination Character Length exceeds Limit!");
    EXPECT_EQ(registers::nominationLengthCheck(folder(), kRace, "World", "12345"), std::nullopt);   // 30
    EXPECT_EQ(registers::nominationLengthCheck(folder(), kRace, "World", "123456"),
              "World Nomination Character Length exceeds Limit!");
    // The new name counts whole, not as the 10 characters kept; blanks around it do not count.
    EXPECT_EQ(registers::nominationLengthCheck(folder(), kRace, "Fed/Union Combine", " " + std::string(28, 'c') + " "),
              std::nullopt);
    EXPECT_EQ(registers::nominationLengthCheck(folder(), kRace, "Fed/Union Combine", std::string(29, 'c')),
              "Combine Nomination Character Length exceeds Limit!");
    const auto before = rowsOf("Nominations", {"NomName"});
    // Cut to 10 characters this name would fit easily. It is refused because the check runs on the
    // full name, 29 + 2 = 31, before the cut.
    const auto refused = registers::addNomination(folder(), draft(std::string(29, 'c'), "Fed/Union Combine"));
    EXPECT_EQ(refused.fault, registers::NominationFault::TooLong);
    EXPECT_EQ(rowsOf("Nominations", {"NomName"}), before);
    EXPECT_TRUE(registers::addNomination(folder(), draft("12345678")).ok());
}

TEST_F(PreRaceCapture, ABirdIsWrittenWithItsStringsAndRegistered)
{
    // The type decides the number after the #: this one gives Ace#5, while the plain nomination
    // below gives Derby#1.
    addNomination(kRace, "Ace", "Club", "UPR Ace Competition");
    addNomination(kRace, "Derby", "Fed/Union Combine");
    const registers::CapturedBird bird{"100", "ZA", "26", "", "BB", "H"};
    // A pool item's leading digit picks the field and is dropped: 1NPX goes to ClubNom as NPX#1,
    // 7PP12.5 to WorldNom as PP12.5#1. A nomination's field comes from its stored level, and
    // entries for one field are joined without a separator.
    const auto outcome = capture(bird, {"Ace", "1NPX", "Derby", "7PP12.5"});
    ASSERT_TRUE(outcome.ok()) << outcome.message;
    EXPECT_TRUE(outcome.appended);
    EXPECT_TRUE(outcome.registered);
    EXPECT_EQ(raceRows(kRace), Rows{"MemNo=12 Letters=ZA Year=26 RingNo=100 MemberName=Jan Smit BirdColour=BB "
                                    "BirdSex=H Group=A ClubNom=Ace#5NPX#1 CombNom=Derby#1 WorldNom=PP12.5#1"});
    EXPECT_EQ(registerRows(), Rows{"MemNo=12 RingNo=100 Letters=ZA Year=26 MemberName=Jan Smit"});

    // Written again: the one row, its strings replaced; an empty string clears its field.
    const auto again = capture(bird, {"Derby"});
    ASSERT_TRUE(again.ok());
    EXPECT_FALSE(again.appended);
    EXPECT_FALSE(again.registered);
    EXPECT_EQ(raceRows(kRace), Rows{"MemNo=12 Letters=ZA Year=26 RingNo=100 MemberName=Jan Smit BirdColour=BB "
                                    "BirdSex=H Group=A CombNom=Derby#1"});
    EXPECT_EQ(registerRows().size(), 1u);
}

TEST_F(PreRaceCapture, ARegisteredBirdKeepsItsRegisterYearOutOfTheRaceFile)
{
    addNomination(kRace, "Ace");
    addBird("12", "ZA", "2005", "555", "C", "BB");
    // The third value is the year as shown, the fourth the year as the register holds it. The race
    // file takes 05, while the register is searched with 2005; searching with 05 would miss the
    // bird and add it a second time.
    const registers::CapturedBird bird{"555", "ZA", "05", "2005", "BB", "C"};
    // "Only" would refuse a bird that is not found, so passing it shows that the look-up succeeds.
    // The second pass rewrites the same race row, which is why one year remains.
    for (const char* regOption : {"Only", "None"}) {
        SCOPED_TRACE(regOption);
        const auto outcome = capture(bird, {"Ace"}, regOption);
        ASSERT_TRUE(outcome.ok()) << outcome.message;
        EXPECT_FALSE(outcome.registered);
        EXPECT_EQ(column(kRace, "Year"), Rows{"05"});
        EXPECT_EQ(registerRows(), Rows{"MemNo=12 RingNo=555 Letters=ZA Year=2005 MemberName=Jan Smit"});
    }
}

TEST_F(PreRaceCapture, OnlyRegisteredBirdsAndRefusalsWriteNothingAnywhere)
{
    using registers::CaptureFault;
    addNomination(kRace, "Ace");
    for (char c = 'a'; c < 'a' + 5; ++c)
        addNomination(kRace, std::string(10, c));
    // Ace#1 and five of 12 make 65; a normal pool's entry of 8 and a stake's of 7 bring ClubNom to 80.
    const Rows fits = {"Ace", "aaaaaaaaaa", "bbbbbbbbbb", "cccccccccc", "dddddddddd", "eeeeeeeeee", "1NPABCD", "1PP125"};
    // PP12.5#1 is one character longer than PP125#1, so the string comes to 81.
    Rows over = fits;
    over.back() = "1PP12.5";

    struct Case {
        const char* what;
        std::optional<registers::CaptureMember> member;
        const char* race;
        registers::CapturedBird bird;
        Rows items;
        std::string regOption;
        CaptureFault fault;
        std::string message;
    };
    // Messages are compared exactly here, so the refusal of an unregistered bird must carry none.
    // Letters made of a blank count as missing.
    const Case cases[] = {
        {"not registered", kJan, kRace, ring("100"), {"Ace"}, "Only", CaptureFault::NotRegistered, ""},
        {"no race", kJan, "", ring("100"), {"Ace"}, "None", CaptureFault::NoRace, registers::captureNoRaceText},
        {"no member", std::nullopt, kRace, ring("100"), {"Ace"}, "None", CaptureFault::NoMember,
         registers::captureNoMemberText},
        {"no ring", kJan, kRace, ring(""), {"Ace"}, "None", CaptureFault::NoRing, "RingNo/BandNo must be entered!"},
        {"no letters", kJan, kRace, ring("100", " "), {"Ace"}, "None", CaptureFault::NoLetters,
         "Letters must be entered!"},
        {"no year", kJan, kRace, ring("100", "ZA", ""), {"Ace"}, "None", CaptureFault::NoYear, "Year must be entered!"},
        {"a string one over its field", kJan, kRace, ring("100"), over, "None", CaptureFault::TooLong,
         "Club Nomination Character Length exceeds Limit!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built directly and not through the helper, which fixes the race and the member that
        // these cases vary.
        const auto outcome =
            registers::BirdCapture(folder(), c.race, race::Level::Club).capture(c.member, c.bird, c.items, c.regOption);
        EXPECT_EQ(outcome.fault, c.fault);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(rowCount(kRace), 0);
        EXPECT_EQ(rowCount("BirdRegister"), 0);
    }
    // The same items one character shorter are accepted, so the limit of 80 is inclusive and the
    // length alone refused the last case.
    EXPECT_TRUE(capture(ring("100"), fits).ok());
    EXPECT_EQ(column(kRace, "ClubNom")[0].size(), 80u);
}

TEST_F(PreRaceCapture, AnOlderRaceFileKeepsItsSecFracUnlessANationalStringComes)
{
    store::TableDef older = catalogue::raceFileDef("Older", race::Level::Club);
    // Relies on SecFrac being the last field of the definition; a field added after it would be
    // dropped in its place.
    older.fields.pop_back();   // no SecFrac: it lived in NationalNom
    store::Table(folder(), "Older").createTable(older);
    addRow("Older", {{"MemNo", "12"}, {"Letters", "ZA"}, {"Year", "26"}, {"RingNo", "1"}, {"NationalNom", "03"}});
    addRow("Older", {{"MemNo", "12"}, {"Letters", "ZA"}, {"Year", "26"}, {"RingNo", "2"}, {"NationalNom", "03"}});
    addNomination("Older", "Nat", "National");
    // Hides the fixture's helper of the same name, which writes to Kimberley. The rings and the
    // default letters and year match the two rows above, so both are rewritten and not added.
    registers::BirdCapture capture(folder(), "Older", race::Level::Club);
    // No items means no national string. In a file with SecFrac an empty string clears its field,
    // but here that would lose the 03, so the field is left alone. Ring 2 brings a string, which
    // replaces it.
    ASSERT_TRUE(capture.capture(kJan, ring("1"), {}, "None").ok());
    ASSERT_TRUE(capture.capture(kJan, ring("2"), {"Nat"}, "None").ok());
    EXPECT_EQ(column("Older", "NationalNom"), (Rows{"03", "Nat#1"}));
}

// Killed at any moment, Write has put the bird into the race file and the
// register, or into neither.
TEST_F(PreRaceCapture, AKilledWriteIsWholeOrAbsent)
{
    addNomination(kRace, "Ace");
    const registers::CapturedBird bird{"100", "ZA", "26", "", "BB", "H"};
    // Counts as done only if the bird was also registered. A capture that found it in the register
    // already would change one table, and say nothing about the two changing together.
    const auto write = [&] {
        const auto written = capture(bird, {"Ace", "1NPX"});
        return written.ok() && written.registered;
    };
    // The job is named from the same race and bird as the write, and the two tables listed are
    // those that this capture changes.
    expectWholeOrAbsent(write, {kRace, "BirdRegister"}, registers::captureJob(kRace, bird), 2114);
}
