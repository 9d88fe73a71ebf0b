/*
 * Takes basketing from its parts to the whole: the allotment of baskets alone, then the acceptance
 * of a bird that uses it, then the lists, the nominations and their texts. An accepted bird needs
 * its register row and a basket in both basket tables, so the tests add these first and read the
 * stored rows back afterwards. A refusal must leave the tables as they were, basket marks
 * included, which is checked against a snapshot.
 */
#include "basketing_fixture.h"

#include "registers/basket_allotment.h"
#include "registers/basket_nomination_text.h"
#include "registers/basket_nominations.h"
#include "registers/basketed_birds.h"
#include "store/table.h"

using registers::AcceptResult;
using Rows = std::vector<std::string>;

namespace {

const std::vector<std::string> basketFields{"RaceName", "MemNo", "MemberName", "RingNo", "Letters", "Year",
                                            "Sex",      "Colour", "RaceBandNo", "BasketNo"};

}

TEST_F(BasketingTest, EachBirdTakesTheFirstMarkedBasketAndTheMarkMovesOn)
{
    struct Case {
        const char* what;
        Rows stored;      // "*" marks a basket
        int birds;
        Rows taken;
        Rows after;
    };
    // In the first case the baskets stand in text order, 1, 10, 2. Four birds take 1, 10, 2 and 1
    // again, and the mark ends on 10. In the third, 2 is taken and its mark lands on 5, which has
    // one already, so a single mark is left: 5 is taken, then 7, and it goes round to 2.
    const Case cases[] = {
        {"no mark: text order, round again", {"1", "2", "10"}, 4, {"1", "10", "2", "1"}, {"1", "10*", "2"}},
        {"closed on 3", {"1", "2", "3*"}, 2, {"3", "1"}, {"1", "2*", "3"}},
        {"an older mark stays and comes first", {"2*", "5*", "7"}, 3, {"2", "5", "7"}, {"2*", "5", "7"}},
        {"one basket", {"4"}, 2, {"4", "4"}, {"4*"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store::Table hens(folder(), "HenBasketNumber");
        hens.emptyTable();
        addBaskets("HenBasketNumber", c.stored);
        hens.open();
        Rows taken;
        for (int i = 0; i < c.birds; ++i) {
            // Comes before each allotment because that goes by the mark; once a basket is marked
            // the call leaves the marks alone.
            registers::markFirstWhenNoneMarked(hens);
            taken.push_back(registers::allotBasket(hens).value_or("none"));
        }
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(baskets("HenBasketNumber"), c.after);
    }
}

TEST_F(BasketingTest, AHenGoesIntoAHenBasketAndLeavesTheCocksUntouched)
{
    addBird("12", "100", "H", "BBP");
    addBird("12", "101", "H");
    addBird("12", "200", "C");
    addBaskets("HenBasketNumber", {"1", "2", "10"});
    addBaskets("CockBasketNumber", {"007", "8"});

    const registers::AcceptOutcome first = accept("12", "100", "R55");
    EXPECT_EQ(first.result, AcceptResult::Basketed);
    EXPECT_EQ(first.message, "Basket Hen in Basket No 1");
    EXPECT_EQ(first.bird, keyOf("12", "100"));
    EXPECT_EQ(accept("12", "101").message, "Basket Hen in Basket No 10");
    // Only marked where none was; no cock basket taken.
    EXPECT_EQ(baskets("CockBasketNumber"), (Rows{"007*", "8"}));
    EXPECT_EQ(baskets("HenBasketNumber"), (Rows{"1", "10", "2*"}));

    // The cock takes its own basket, stored as its whole number.
    EXPECT_EQ(accept("12", "200").message, "Basket Cock in Basket No 7");
    EXPECT_EQ(baskets("HenBasketNumber"), (Rows{"1", "10", "2*"}));
    EXPECT_EQ(rowsOf("BirdBasket", basketFields),
              (Rows{"RaceName=Kimberley MemNo=12 MemberName=Jan Smit RingNo=100 Letters=ZA Year=2026 Sex=H "
                    "Colour=BBP RaceBandNo=R55 BasketNo=1",
                    "RaceName=Kimberley MemNo=12 MemberName=Jan Smit RingNo=101 Letters=ZA Year=2026 Sex=H "
                    "Colour=BB RaceBandNo=R1 BasketNo=10",
                    "RaceName=Kimberley MemNo=12 MemberName=Jan Smit RingNo=200 Letters=ZA Year=2026 Sex=C "
                    "Colour=BB RaceBandNo=R1 BasketNo=7"}));
}

TEST_F(BasketingTest, ARefusedBirdWritesNothing)
{
    addBird("12", "100", "H");
    addBird("12", "101", "");
    addBird("12", "102", "X");
    addBird("21", "300", "C");
    addBaskets("HenBasketNumber", {"1"});
    // Member 21's cock meets "1A" first, so its refusal comes only after a basket is chosen; even
    // then no mark may stay behind.
    addBaskets("CockBasketNumber", {"1A", "2"});
    const Rows before = basketingTables();

    struct Case {
        const char* what;
        std::string memNo, typed, rubber;
        AcceptResult result;
        std::string message;
    };
    const std::string fromList = registers::notMembersBirdText;
    // The first case also fixes the order of the checks: an empty ring finds no bird either, yet
    // it is told as a missing ring. A rubber band of one blank counts as empty.
    const Case cases[] = {
        {"ring empty", "12", "", "R1", AcceptResult::NoRing, "RingNo/BandNo not Entered!"},
        {"rubber band empty", "12", "100", " ", AcceptResult::NoRubber, "Race Rubber Band No not Entered!"},
        {"no sex", "12", "101", "R1", AcceptResult::NoSex,
         "Bird has no Sex! Go to Bird Registration and enter Sex for bird"},
        {"a sex neither C nor H", "12", "102", "R1", AcceptResult::NoSex,
         "Bird has no Sex! Go to Bird Registration and enter Sex for bird"},
        {"the basket is no number", "21", "300", "R1", AcceptResult::BasketNotNumber,
         "'1A' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const registers::AcceptOutcome outcome = accept(c.memNo, c.typed, c.rubber);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_FALSE(outcome.bird);
    }

    // A typed ring the member has not registered is no bird to take, whatever stands nearest.
    registers::AcceptDraft draft{race, {"12", "Jan Smit"}, "099", "R1",
                                 registers::BasketBird{"100", "ZA", "2026", "H", "BB"}};
    EXPECT_EQ(registers::acceptBird(folder(), draft).result, AcceptResult::NotMembersBird);
    // The other half of the rule: the ring fits now, but no bird is handed over. Both must be
    // there and agree.
    draft.ring = "100";
    draft.bird.reset();
    EXPECT_EQ(registers::acceptBird(folder(), draft).message, fromList);
    // A bird left in the member's list from an earlier member, with no member in use.
    draft.member = {};
    draft.bird = registers::BasketBird{"100", "ZA", "2026", "H", "BB"};
    const registers::AcceptOutcome noMember = registers::acceptBird(folder(), draft);
    EXPECT_EQ(noMember.result, AcceptResult::NoMember);
    EXPECT_EQ(noMember.message, "First select the Member/Flyer!");
    EXPECT_EQ(basketingTables(), before);

    store::Table(folder(), "CockBasketNumber").emptyTable();
    // The bird is a hen and hen basket 1 is still there; an empty cock table alone is enough to
    // refuse. Both tables need a basket before a bird is taken.
    EXPECT_EQ(accept("12", "100").message, "First enter the basket number, please");
    EXPECT_TRUE(rowsOf("BirdBasket", {"RingNo"}).empty());
}

TEST_F(BasketingTest, ABirdBasketedTwiceTakesNoSecondBasket)
{
    addBird("12", "100", "H");
    addBaskets("HenBasketNumber", {"1", "2"});
    // Needed although the bird is a hen, since an empty cock table refuses hens too.
    addBaskets("CockBasketNumber", {"1"});
    ASSERT_EQ(accept("12", "100").result, AcceptResult::Basketed);
    const Rows marks = baskets("HenBasketNumber");

    // The other rubber band shows that the first row is neither doubled nor overwritten: it keeps
    // R1.
    const registers::AcceptOutcome again = accept("12", "100", "R9");
    EXPECT_EQ(again.result, AcceptResult::Duplicate);
    EXPECT_EQ(again.message, "Bird Duplicted! Not added");
    EXPECT_EQ(again.bird, keyOf("12", "100"));   // nominations go to the bird's row
    EXPECT_EQ(baskets("HenBasketNumber"), marks);
    EXPECT_EQ(rowsOf("BirdBasket", {"RaceBandNo", "BasketNo"}), Rows{"RaceBandNo=R1 BasketNo=1"});
}

TEST_F(BasketingTest, TheListsOfAMembersBirdsAndOfItsBasketedBirdsTakeOnlyItsOwn)
{
    addBird("12", "100", "H");
    addBird("12", "101", "C");
    // Ring 100 is held by both members, so a list picked by ring alone would take in the wrong
    // bird.
    addBird("21", "100", "H");
    EXPECT_TRUE(registers::memberHasBirds(folder(), "12"));
    EXPECT_FALSE(registers::memberHasBirds(folder(), "13"));
    EXPECT_EQ(registers::fillMemberBirds(folder(), "12"), 2);
    EXPECT_EQ(registers::fillMemberBirds(folder(), "21"), 1);   // emptied first
    EXPECT_EQ(rowsOf("BirdTemp1", {"RingNo", "MemNo", "MemberName", "Sex"}),
              Rows{"RingNo=100 MemNo=21 MemberName=Piet Botha Sex=H"});

    const auto basketed = [&](const std::string& raceName, const std::string& memNo, const std::string& ring) {
        addRow("BirdBasket", {{"RaceName", raceName}, {"MemNo", memNo}, {"RingNo", ring}, {"MemberName", "M" + memNo},
                              {"BasketNo", "3"}, {"ClubNom", "A"}, {"WorldNom", "NP X#1"}});
    };
    basketed(race, "12", "100");
    basketed(race, "12", "101");
    basketed(race, "21", "100");
    // Same member, other race: of the four rows only the first two fit both Kimberley and 12,
    // hence the 2 counted below.
    basketed("Beaufort", "12", "102");
    EXPECT_EQ(registers::countBasketed(folder(), race, "12"), 2);
    EXPECT_EQ(registers::countBasketed(folder(), race, "13"), 0);

    EXPECT_EQ(registers::fillBasketList(folder(), race, "12"), 2);
    EXPECT_EQ(rowsOf("BasketTemp", {"RaceName", "MemNo", "RingNo", "BasketNo", "ClubNom", "WorldNom"}),
              (Rows{"RaceName=Kimberley MemNo=12 RingNo=100 BasketNo=3 ClubNom=A WorldNom=NP X#1",
                    "RaceName=Kimberley MemNo=12 RingNo=101 BasketNo=3 ClubNom=A WorldNom=NP X#1"}));
    // No member is passed in: the title takes name and number from the list filled last, so the
    // fill must come first. After the empty fill for member 13 both are blank.
    EXPECT_EQ(registers::basketListTitle(folder(), race), "M12 (12) - Kimberley");
    EXPECT_EQ(registers::fillBasketList(folder(), race, "13"), 0);
    EXPECT_EQ(registers::basketListTitle(folder(), race), " () - Kimberley");

    registers::clearBasketed(folder());
    EXPECT_EQ(rowCount("BirdBasket"), 0);   // every race's
}

TEST_F(BasketingTest, ANominationIsAddedOnceAfterItsChecks)
{
    struct Case {
        const char* what;
        registers::BasketNominationDraft draft;
        registers::NominationAdd result;
        Rows messages;
    };
    const std::string level = "Nomination Level must be selected!";
    // The cases run in order and share the table: "used" is refused only because "added" stored A
    // for Kimberley just before. Type and level do not matter for that, as both differ. With
    // neither level nor type chosen the same message comes twice, once for each.
    const Case cases[] = {
        {"no level", {race, "A", "Normal Nomination", "", "5"}, registers::NominationAdd::NoLevelOrType, {level}},
        {"neither", {race, "A", "", "", "5"}, registers::NominationAdd::NoLevelOrType, {level, level}},
        {"no name", {race, " ", "Normal Nomination", "Club", "5"}, registers::NominationAdd::NoName,
         {"Nomination Name not Entered!"}},
        {"a # in the name", {race, "A#", "Normal Nomination", "Club", "5"}, registers::NominationAdd::BadName,
         {"A Nomination Name may not have a - # - in it. Please correct"}},
        {"money no whole number", {race, "A", "Normal Nomination", "Club", "5.50"},
         registers::NominationAdd::BadValue, {"'5.50' is not a valid integer value"}},
        {"added", {race, "A", "Normal Nomination", "Club", " 5"}, registers::NominationAdd::Added, {}},
        {"used", {race, "A", "UPR Ace Competition", "World", "7"}, registers::NominationAdd::Used,
         {"Nomination already used!"}},
        {"another race may use it", {"Beaufort", "A", "Normal Nomination", "World", "7"},
         registers::NominationAdd::Added, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const registers::BasketNominationAdding outcome = registers::addBasketNomination(folder(), c.draft);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.messages, c.messages);
    }
    // Only the two accepted cases are stored, sorted with Beaufort first though it was added last.
    // The value 5 shows that the blank before it was dropped and that the refused 7 changed
    // nothing.
    EXPECT_EQ(rowsOf("Nominations", {"RaceName", "NomName", "NomsType", "NomsLevel", "Value"}),
              (Rows{"RaceName=Beaufort NomName=A NomsType=Normal Nomination NomsLevel=World Value=7",
                    "RaceName=Kimberley NomName=A NomsType=Normal Nomination NomsLevel=Club Value=5"}));
    EXPECT_EQ(registers::raceNominationNames(folder(), race), Rows{"A"});
}

TEST(BasketNominationText, EntriesAndTheirRoom)
{
    EXPECT_EQ(registers::normalPoolEntry("X"), "NP X#1");
    EXPECT_EQ(registers::progressivePoolEntry(12.5), "PP 12.5#1");
    EXPECT_EQ(registers::progressivePoolEntry(50), "PP 50#1");
    // 24 characters plus the 6 of "NP X#1" make 30, the room there is; one more gives nothing back
    // rather than a cut text.
    const std::string full(24, 'a');
    EXPECT_EQ(registers::appendedEntry(full, "NP X#1"), full + "NP X#1");   // 30 exactly
    EXPECT_EQ(registers::appendedEntry(full + "b", "NP X#1"), std::nullopt);

    // The new name alone against the 30 characters of a bird's field, at every level.
    for (const auto& level : race::kNominationLevels) {
        SCOPED_TRACE(std::string(level.text));
        const std::string text(level.text);
        // A name of 28 passes and one of 29 does not, so two of the 30 characters stay out of a
        // name's reach.
        EXPECT_EQ(registers::basketNominationLengthProblem(text, std::string(28, 'n')), std::nullopt);
        EXPECT_EQ(registers::basketNominationLengthProblem(text, std::string(29, 'n')),
                  std::string(level.lengthMessage));
    }
    // Without a level there is no length message to choose, so the long name passes here; the
    // missing level is told by addBasketNomination.
    EXPECT_EQ(registers::basketNominationLengthProblem("", std::string(29, 'n')), std::nullopt);
}
