/*
 * Drives the bird register through adding, changing, renumbering, finding and deleting on tables
 * in a test folder, then reads the rows back and compares them as text. Tests seed rows with the
 * fixture's writers, reach the register through `book()` and get a selection from `select()`,
 * which pairs a row's bookmark with its stored values. Refusal tests take a snapshot first and
 * compare it after each case, so a partial write shows as well as a wrong verdict. Cases in one
 * loop share the same tables, which works because a refused call must leave them as they were.
 */
#include "birds_fixture.h"

#include "registers/bird_register.h"
#include "store/errors.h"

#include <optional>

using registers::BirdDetail;
using registers::BirdFault;
using registers::SelectedBird;
using Rows = std::vector<std::string>;

namespace {

// `rowsOf` gives a row as `Name=value` pairs in the order listed here, so reordering a list breaks
// the expected strings below.
const std::vector<std::string> registerFields{"MemNo", "Letters", "Year", "RingNo", "Sex", "Colour", "MemberName"};
// Race files call sex and colour `BirdSex` and `BirdColour` where the register has `Sex` and
// `Colour`, so the two lists cannot be shared.
const std::vector<std::string> raceFields{"MemNo", "Letters", "Year", "RingNo", "BirdSex", "BirdColour", "MemberName"};
const std::vector<std::string> bestFields{"MemberName", "Letters", "Year", "RingNo", "Sex", "Colour"};
const std::vector<std::string> redevFields{"Letters", "Year", "RingNo", "BirdSex"};

}

TEST(RingAdvance, KeepsTheTypedWidth)
{
    // Leading zeros are used up before the text widens: `0999` becomes `1000` in the same four
    // places, while `99` has no zero to spare and grows to `100`.
    const std::pair<const char*, const char*> cases[] = {
        {"0099", "0100"}, {"9", "10"},       {"00123", "00124"}, {"0999", "1000"},
        {"123", "124"},   {"99", "100"},     {"0", "1"},         {"09999999", "10000000"},
    };
    for (const auto& [ring, next] : cases)
        EXPECT_EQ(registers::nextRingNumber(ring), next) << ring;
}

TEST_F(BirdsTest, AddRefusesADuplicateOrAnIncompleteEntryAndWritesNothing)
{
    // The first case below repeats this key in full; the second differs only in the member number,
    // and is refused with the name of the member who holds the ring.
    addBird("12", "ZA", "2026", "100");
    const Rows before = rowsOf("BirdRegister", registerFields);
    struct Case {
        const char* what;
        BirdDetail bird;
        BirdFault fault;
        std::string message;
    };
    const Case cases[] = {
        {"the member's own ring", bird("12", "ZA", "2026", "100"), BirdFault::RegisteredForMember,
         "Bird already registered for Member/Flyer"},
        {"another member's ring", bird("21", "ZA", "2026", "100"), BirdFault::RegisteredByOther,
         "Bird already registered by Jan Smit"},
        {"no letters", bird("12", "", "2026", "101"), BirdFault::Incomplete, "Entry was incomplete. No record added"},
        {"no year", bird("12", "ZA", "", "101"), BirdFault::Incomplete, "Entry was incomplete. No record added"},
        {"no ring", bird("12", "ZA", "2026", ""), BirdFault::Incomplete, "Entry was incomplete. No record added"},
        {"ring not a number", bird("12", "ZA", "2026", "10a"), BirdFault::RingNotNumber,
         "'10a' is not a valid integer value"},
        {"sex", bird("12", "ZA", "2026", "101", "X"), BirdFault::BadSex, "Sex can only be C or H!"},
        {"member not registered", bird("99", "ZA", "2026", "101"), BirdFault::UnknownMember,
         registers::unknownMemberText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto verdict = book().add(c.bird, nullptr);
        EXPECT_EQ(verdict.fault, c.fault);
        EXPECT_EQ(verdict.message, c.message);
        EXPECT_EQ(rowsOf("BirdRegister", registerFields), before);
    }
}

TEST_F(BirdsTest, AddFilesTheBirdUnderTheMemberItCarriesWithThatMembersName)
{
    SelectedBird added;
    ASSERT_TRUE(book().add(bird("21", "SA", "26", "7"), &added).ok());   // sex and colour left out
    // The year `26` comes back as typed, not widened to `2026`.
    EXPECT_EQ(added.stored, bird("21", "SA", "26", "7"));
    // The table is left standing on the new row, so its bookmark equals the one handed back in
    // `added`.
    EXPECT_EQ(m_birds.bookmark(), added.row);
    ASSERT_TRUE(book().add(bird("12", "SA", "26", "8", "H", "BC"), nullptr).ok());
    // Member 12's bird was added second but is listed first: rows come in key order, not order of
    // entry. The caller passes no names; they are found from the member numbers.
    EXPECT_EQ(rowsOf("BirdRegister", registerFields),
              (Rows{"MemNo=12 Letters=SA Year=26 RingNo=8 Sex=H Colour=BC MemberName=Jan Smit",
                    "MemNo=21 Letters=SA Year=26 RingNo=7 Sex= Colour= MemberName=Piet Botha"}));
}

TEST_F(BirdsTest, ChangeReachesTheSettledRacesBestBirdsAndLeagueOnly)
{
    const BirdDetail old = bird("12", "ZA", "2026", "100", "C", "BB");
    const BirdDetail other = bird("12", "ZA", "2026", "200", "H", "RC");
    addBird("12", "ZA", "2026", "100", "C", "BB");
    // Only `Y` marks a race as settled. Both `N` and an empty mark count as not settled, and those
    // files must keep the old ring.
    addRaceOf("Settled", "Y", {old, other});
    addRaceOf("Open", "N", {old});
    addRaceOf("Unflown", "", {old});
    addRaceOf("Gone", "Y", {}, false);   // settled without its file: passed over
    addRow("BestBird4", {{"SchemeName", "Best"}, {"MemberName", "Jan Smit"}, {"Letters", "ZA"}, {"Year", "2026"},
                         {"RingNo", "100"}, {"Sex", "C"}, {"Colour", "BB"}});
    addRow("RedevShort", {{"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "100"}, {"RaceName", "Settled"},
                          {"BirdSex", "C"}});
    addRow("RedevAllSum", {{"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "100"}, {"BirdSex", "C"}});
    const Rows open = rowsOf("Open", raceFields), unflown = rowsOf("Unflown", raceFields);

    SelectedBird changed;
    // Member, letters, ring, sex and colour all change in one call, so the rows in the other
    // tables can only be found by the old values held in the selection.
    ASSERT_TRUE(book().change(select(old), bird("21", "SA", "2026", "101", "H", "BBP"), &changed).ok());
    EXPECT_EQ(changed.stored, bird("21", "SA", "2026", "101", "H", "BBP"));
    EXPECT_EQ(rowsOf("BirdRegister", registerFields),
              Rows{"MemNo=21 Letters=SA Year=2026 RingNo=101 Sex=H Colour=BBP MemberName=Piet Botha"});
    // The changed row now follows ring 200 because its member number went from 12 to 21. Its name
    // is rewritten from `as raced` to the new member's, while the other bird in the race keeps the
    // name it had.
    EXPECT_EQ(rowsOf("Settled", raceFields),
              (Rows{"MemNo=12 Letters=ZA Year=2026 RingNo=200 BirdSex=H BirdColour=RC MemberName=as raced",
                    "MemNo=21 Letters=SA Year=2026 RingNo=101 BirdSex=H BirdColour=BBP MemberName=Piet Botha"}));
    EXPECT_EQ(rowsOf("Open", raceFields), open);
    EXPECT_EQ(rowsOf("Unflown", raceFields), unflown);
    // The best bird keeps its member, sex and colour; the league takes the sex.
    EXPECT_EQ(rowsOf("BestBird4", bestFields),
              Rows{"MemberName=Jan Smit Letters=SA Year=2026 RingNo=101 Sex=C Colour=BB"});
    EXPECT_EQ(rowsOf("RedevShort", redevFields), Rows{"Letters=SA Year=2026 RingNo=101 BirdSex=H"});
    EXPECT_EQ(rowsOf("RedevAllSum", redevFields), Rows{"Letters=SA Year=2026 RingNo=101 BirdSex=H"});

    // The changed bird is the selection now: a second change finds it in the race.
    ASSERT_TRUE(book().change(changed, bird("21", "SA", "2026", "101", "H", "BLUE"), &changed).ok());
    EXPECT_EQ(rowsOf("Settled", {"RingNo", "BirdColour"}), (Rows{"RingNo=200 BirdColour=RC", "RingNo=101 BirdColour=BLUE"}));
    EXPECT_EQ(rowsOf("BestBird4", {"Colour"}), Rows{"Colour=BB"});
}

TEST_F(BirdsTest, AChangeOntoAKeyAnotherRowHoldsChangesNothingAnywhere)
{
    // Ring 100 stands in all four tables, so wherever the taken key is met, the other tables also
    // have a row that could wrongly have moved.
    const BirdDetail old = bird("12", "ZA", "2026", "100", "C", "BB");
    addBird("12", "ZA", "2026", "100", "C", "BB");
    addBird("12", "ZA", "2026", "101");
    addRaceOf("Settled", "Y", {old, bird("12", "ZA", "2026", "102")});
    for (const char* ring : {"100", "103"})
        addRow("BestBird4", {{"SchemeName", "Best"}, {"MemberName", "Jan Smit"}, {"Letters", "ZA"},
                             {"Year", "2026"}, {"RingNo", ring}});
    for (const char* ring : {"100", "104"})
        addRow("RedevShort", {{"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", ring}, {"RaceName", "Settled"}});
    // The best bird and league tables are captured separately, by ring number, to be compared
    // alongside this snapshot.
    const auto before = everything({"Settled"});
    const Rows best = rowsOf("BestBird4", {"RingNo"}), redev = rowsOf("RedevShort", {"RingNo"});

    // Each new ring is taken in one table only.
    const std::pair<const char*, const char*> cases[] = {
        {"101", "BirdRegister"}, {"102", "Settled"}, {"103", "BestBird4"}, {"104", "RedevShort"}};
    for (const auto& [ring, table] : cases) {
        SCOPED_TRACE(table);
        // Selecting again in each pass also checks that the old bird is still in the register
        // after the refusal before it.
        const auto verdict = book().change(select(old), bird("12", "ZA", "2026", ring, "C", "BB"), nullptr);
        EXPECT_EQ(verdict.fault, BirdFault::KeyTaken);
        // The message ends with the path of the table that refused the key. The `Table` built here
        // is never opened; it only supplies that path.
        EXPECT_EQ(verdict.message, "Key violation.\nTable: " + store::Table(folder(), table).filePath());
        EXPECT_EQ(everything({"Settled"}), before);
        EXPECT_EQ(rowsOf("BestBird4", {"RingNo"}), best);
        EXPECT_EQ(rowsOf("RedevShort", {"RingNo"}), redev);
    }
}

TEST_F(BirdsTest, ChangeIsRefusedWithoutASelectedBirdOrWithAFieldAtFault)
{
    addBird("12", "ZA", "2026", "100");
    addBird("12", "ZA", "2026", "200");
    const SelectedBird gone = select(bird("12", "ZA", "2026", "200"));
    // `select` left `m_birds` standing on ring 200, so this deletes that row, and `gone` keeps a
    // bookmark to a row that no longer exists.
    m_birds.deleteRow();
    const auto before = everything();
    struct Case {
        const char* what;
        std::optional<SelectedBird> selected;
        BirdDetail bird;
        BirdFault fault;
    };
    // The `select` calls run while this array is built, so the table stands on ring 100 when the
    // loop starts. The first case must therefore be refused for its missing selection, even though
    // the cursor is on a real bird. The ring `1O1` holds a letter O, and the sex `c` is refused
    // because only capitals are accepted.
    const Case cases[] = {
        {"nothing selected", std::nullopt, bird("12", "ZA", "2026", "101"), BirdFault::NotSelected},
        {"the selected row gone", gone, bird("12", "ZA", "2026", "101"), BirdFault::NotSelected},
        {"member not registered", select(bird("12", "ZA", "2026", "100")), bird("99", "ZA", "2026", "101"),
         BirdFault::UnknownMember},
        {"ring not a number", select(bird("12", "ZA", "2026", "100")), bird("12", "ZA", "2026", "1O1"),
         BirdFault::RingNotNumber},
        {"sex", select(bird("12", "ZA", "2026", "100")), bird("12", "ZA", "2026", "101", "c"), BirdFault::BadSex},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto verdict = book().change(c.selected, c.bird, nullptr);
        EXPECT_EQ(verdict.fault, c.fault);
        EXPECT_FALSE(verdict.message.empty());
        EXPECT_EQ(everything(), before);
    }
}

TEST_F(BirdsTest, MemberCodeOnlyMovesEveryBirdOfTheNumberAndKeepsItsName)
{
    for (const char* ring : {"1", "2", "3"})
        addBird("12", "ZA", "2026", ring);
    addBird("21", "ZA", "2026", "5");
    addRaceOf("Settled", "Y", {bird("12", "ZA", "2026", "1")});
    const Rows race = rowsOf("Settled", raceFields);

    // An empty or unknown number moves nothing.
    for (const char* to : {"", "30"}) {
        SCOPED_TRACE(to);
        // No count can be -1, so finding it afterwards shows that a refused call leaves the output
        // alone.
        int moved = -1;
        const auto verdict = book().changeMemberCode("12", to, &moved);
        EXPECT_EQ(verdict.fault, registers::BirdFault::UnknownMember);
        EXPECT_EQ(verdict.message, registers::unknownMemberText);
        EXPECT_EQ(moved, -1);
        EXPECT_EQ(members("BirdRegister"), (Rows{"12 Jan Smit", "12 Jan Smit", "12 Jan Smit", "21 Piet Botha"}));
    }

    // Number 30 was refused above as unknown; once it is in the member list the same call
    // succeeds.
    addRow("MembersList1", {{"MemNo", "30"}, {"MemberName", "Ann Botha"}});
    int moved = 0;
    EXPECT_TRUE(book().changeMemberCode("12", "30", &moved).ok());
    EXPECT_EQ(moved, 3);
    // The moved birds still read `Jan Smit` although number 30 belongs to `Ann Botha`: only the
    // number is rewritten, unlike `add` and `change`, which take the name from the member list.
    EXPECT_EQ(members("BirdRegister"), (Rows{"21 Piet Botha", "30 Jan Smit", "30 Jan Smit", "30 Jan Smit"}));
    // The settled race keeps member 12, as this call does not reach into race files the way
    // `change` does.
    EXPECT_EQ(rowsOf("Settled", raceFields), race);

    // A ring the new number has already: all of them stay where they were.
    addBird("21", "ZA", "2026", "2");
    const auto before = everything();
    // Of rings 1, 2 and 3 under number 30, only ring 2 clashes with member 21, yet 1 and 3 must
    // stay as well. The clash arrives as an exception here, where `change` reports it as a
    // `KeyTaken` verdict.
    EXPECT_THROW(book().changeMemberCode("30", "21", &moved), store::KeyViolation);
    EXPECT_EQ(everything(), before);
}

TEST_F(BirdsTest, FindBirdGoesToTheNearestRingInTextOrder)
{
    for (const char* ring : {"1", "115", "130"})
        addBird("12", "ZA", "2026", ring);
    // As text the rings run 1, 115, 130, and `115` sorts before `12`, so the first ring not below
    // `12` is 130. In number order it would have been 115.
    book().findRing("12");
    EXPECT_EQ(book().current().ringNo, "130");
    book().findRing("115");
    EXPECT_EQ(book().current().ringNo, "115");
    // The search leaves the table on this index rather than in primary order, so code that looks
    // up by primary key afterwards must reset the index, as `select` does.
    EXPECT_EQ(m_birds.indexName(), "Regbb");
}

TEST_F(BirdsTest, DeleteTakesTheFollowingBirdAsTheSelection)
{
    for (const char* ring : {"1", "2"})
        addBird("12", "ZA", "2026", ring);
    select(bird("12", "ZA", "2026", "1"));
    const auto next = book().deleteCurrent();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->stored.ringNo, "2");
    // No new selection is needed: the first delete left the register on ring 2. With no bird left
    // to follow, the result is empty.
    const auto last = book().deleteCurrent();
    EXPECT_FALSE(last);
    EXPECT_TRUE(column("BirdRegister", "RingNo").empty());
}
