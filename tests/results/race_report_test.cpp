// The race result without a window: the board at both levels, the to-win and the
// title's release, member ranks, the lofts sections, the name shortening, the
// "Nom" column, the members' clubs, and the closing numbering on every way out.
#include "race_report_fixture.h"

#include "results/nomination_abbreviation.h"

#include <stdexcept>

namespace {

// Both ends are included, so 11 to 12 gives two entries. A start above the end gives an empty
// list.
std::vector<std::string> numbers(int from, int to)
{
    std::vector<std::string> out;
    for (int n = from; n <= to; ++n)
        out.push_back(std::to_string(n));
    return out;
}

std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}

TEST_F(RaceReportTest, BoardHoldsThePlacesAndTheRestAreLofts)
{
    open(race::Level::Division);
    std::vector<testsupport::FieldValues> rows;
    // Twelve members with a bird each, from 1250 down to 700, so member number, board place and
    // race position agree.
    for (int m = 1; m <= 12; ++m)
        rows.push_back(bird(std::to_string(m), "R" + std::to_string(m), 1300 - 50 * m));
    rows.push_back(bird("13", "R13", 0));   // not clocked: never printed, never listed
    race(rows);
    for (int m = 1; m <= 13; ++m)
        addMember(std::to_string(m), "Kestrels");

    struct Case { std::int64_t places; std::vector<std::string> positions; };
    // With 10 places the ten birds are followed by the heading, whose position is blank, and then
    // by 11 and 12. With 0 places the heading comes first and all twelve clocked birds are lofts.
    const Case cases[] = {
        {10, join(numbers(1, 10), {"", "11", "12"})},
        {0, join({""}, numbers(1, 12))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.places);
        const auto outcome = build(c.places);
        EXPECT_EQ(outcome.places, c.places);
        EXPECT_EQ(sheet("Position"), c.positions);
        // The board fills rows 0 to places - 1, so the heading stands at the index equal to the
        // places.
        EXPECT_EQ(sheet("MemberName").at(static_cast<std::size_t>(c.places)), lofts);
        EXPECT_EQ(column("Skoon3", "Nommer"), std::vector<std::string>{std::to_string(c.places)});
    }
}

TEST_F(RaceReportTest, FailedRowsComeFirstButTheFastestClockedBirdIsTheReference)
{
    for (race::Level level : {race::Level::Club, race::Level::Division}) {
        SCOPED_TRACE(race::levelCode(level));
        open(level);
        // The two failed rows lead by velocity but have no release or clock time. Bird 1 carries a
        // release date and time unlike the default, so the captions show which row they were taken
        // from.
        race({failed("8"), failed("9"),
              bird("1", "11", 1500, {{"ReleaseDate", "06/02/2026"}, {"ReleaseTime", "06:30:00"}}),
              bird("2", "21", 1400, {{"BirdClockTime", "09:02:30"}})});
        const auto outcome = build(10);
        EXPECT_EQ(sheet("MemNo").at(0), "1");
        EXPECT_EQ(sheet("Position").at(0), "1");
        EXPECT_EQ(sheet("NightTimeN").at(0), "0:00");
        // Bird 2 was clocked at 09:02:30 against 09:00:00 for bird 1, hence 2:30 behind.
        EXPECT_EQ(sheet("NightTimeN").at(1), "2:30");
        EXPECT_EQ(outcome.captions.raceDate, "06/02/2026");
        EXPECT_EQ(outcome.captions.releaseTime, "06:30:00");
        const std::vector<std::string> board{"Member 1", "Member 2", lofts};
        // The failed lofts get their section at a club and are left out above it.
        EXPECT_EQ(sheet("MemberName"), level == race::Level::Club
                                           ? join(board, {failedHeading, "Member 8", "Member 9"})
                                           : board);
    }
}

TEST_F(RaceReportTest, ExcludedBirdTakesNoNumberAtAClubButLeavesAGapAbove)
{
    struct Case { race::Level level; std::vector<std::string> members, positions; };
    // Member 1's third bird, fourth in the race, goes over the limit of 2. At a club the numbers
    // close up, so members 3 and 4 take 4 and 5. Above it member 3 keeps 5, and member 4 at 6
    // falls outside the five places, which leaves four rows.
    const Case cases[] = {
        {race::Level::Club, {"1", "1", "2", "3", "4"}, {"1", "2", "3", "4", "5"}},
        {race::Level::Division, {"1", "1", "2", "3"}, {"1", "2", "3", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(race::levelCode(c.level));
        open(c.level);
        race({bird("1", "11", 1500), bird("1", "12", 1400), bird("2", "21", 1350), bird("1", "13", 1300),
              bird("3", "31", 1200), bird("4", "41", 1100), bird("5", "51", 0)});
        memberLimit(2);
        // Queued again for each case, because an answer is used up when given and an empty queue
        // answers no.
        m_questions.answers = {true};
        build(5);
        const std::size_t board = c.members.size();
        auto memNos = sheet("MemNo");
        // Cuts off the lofts section, which follows the board in the same sheet.
        memNos.resize(board);
        auto positions = sheet("Position");
        positions.resize(board);
        EXPECT_EQ(memNos, c.members);
        EXPECT_EQ(positions, c.positions);
        // The marks lived for this print only.
        EXPECT_EQ(raceColumn("SpesPosition"), numbers(1, 7));
    }
}

TEST_F(RaceReportTest, MemberRanksShowInTheBirdsColumnUpTo32)
{
    for (race::Level level : {race::Level::Club, race::Level::Division}) {
        SCOPED_TRACE(race::levelCode(level));
        open(level);
        // Member 2 has the fastest bird, so the first row is the one that shipped 0 and member 1's
        // forty follow it.
        std::vector<testsupport::FieldValues> rows{bird("2", "21", 2000, {{"BirdsShipped", 0}})};
        for (int b = 0; b < 40; ++b)
            rows.push_back(bird("1", "R" + std::to_string(100 + b), 1500 - b, {{"BirdsShipped", 40}}));
        race(rows);
        // More places than the 41 birds, so ranks beyond 32 reach the board too.
        build(50);
        auto shipped = sheet("BirdsShipped");
        shipped.resize(41);
        // A member who shipped 0 shows 1 at a club; above it the count stays.
        const std::vector<std::string> want = join(join({level == race::Level::Club ? "1" : "0", "40"}, numbers(2, 32)),
                                                   std::vector<std::string>(8, "40"));
        EXPECT_EQ(shipped, want);
    }
}

TEST_F(RaceReportTest, LoftsListOnlyMembersWholeFastestBirdIsBeyondTheBoard)
{
    open(race::Level::Club);
    // The limit of 1 strikes the bird at 1990. It still holds race position 2, so members 2 to 11
    // stand at 3 to 12 in the race but move up one on the board, where member 10 takes the tenth
    // place.
    std::vector<testsupport::FieldValues> rows{bird("1", "11", 2000), bird("1", "12", 1990)};
    for (int m = 2; m <= 11; ++m)
        rows.push_back(bird(std::to_string(m), "R" + std::to_string(m), 1900 - 10 * m));
    // Member 12 was not clocked and belongs in neither list, while member 13 belongs under the
    // failed heading alone.
    rows.push_back(bird("12", "R12", 0));
    rows.push_back(failed("13"));
    race(rows);
    for (int m = 1; m <= 13; ++m)
        addMember(std::to_string(m), "Kestrels");
    memberLimit(1);
    m_questions.answers = {true};
    build(10);

    // Member 10's race position is 11, but a bird of his printed on the board.
    auto names = sheet("MemberName");
    const std::vector<std::string> after(names.begin() + 10, names.end());
    EXPECT_EQ(after, (std::vector<std::string>{lofts, "Member 11", failedHeading, "Member 13"}));
    // Index 11 is the first loft after the heading. It shows the race position, 12, and not a
    // count carried on from the board.
    EXPECT_EQ(sheet("Position").at(11), "12");
    // The stored colour is " Mealy C". A loft shows it without the leading blank, and a board row
    // only as "Meal".
    EXPECT_EQ(sheet("BirdColour").at(11), "Mealy C");
    EXPECT_EQ(sheet("BirdColour").at(0), "Meal");
    EXPECT_EQ(sheet("Distance").at(11), "100.000");
    EXPECT_EQ(sheet("NightTimeN").at(11), "");
}

TEST_F(RaceReportTest, LimitZeroEmptiesTheBoardAndListsNoLoft)
{
    open(race::Level::Club);
    race({bird("1", "11", 1500), bird("2", "21", 1400)});
    addMember("1", "Kestrels");
    addMember("2", "Kestrels");
    memberLimit(0);
    m_questions.answers = {true};
    build(5);
    // The birds stand at 1 and 2 in the race, within the five places, so neither is beyond the
    // board although the limit took both off it.
    EXPECT_EQ(sheet("MemberName"), std::vector<std::string>{lofts});
}

TEST_F(RaceReportTest, NamesAndLettersAreShortenedButHeadingsPrintWhole)
{
    open(race::Level::Club);
    race({bird("1", "11", 1500, {{"MemberName", "Abcdefghijklmnopqrstuvwxyz"}, {"Letters", "ABCDEFGHIJ"}}),
          failed("2")});
    build(5);
    // The name is cut to 19 characters. The headings share its column and are longer, yet must
    // come through uncut.
    EXPECT_EQ(sheet("MemberName"), (std::vector<std::string>{"Abcdefghijklmnopqrs", lofts, failedHeading, "Member 2"}));
    EXPECT_EQ(sheet("Letters").at(0), "ABCDEFGH");
}

TEST_F(RaceReportTest, NominationAbbreviations)
{
    struct Case { std::vector<std::string> strings; bool club; const char* want; };
    // A name counts once a "#" closes it, so "tail" gives nothing. Two letters are the rule, but
    // "NPAB" gives "AB" at a club and "A" above, and "PP12345" gives "P1234". The fifth name,
    // "Open", is dropped after four.
    const Case cases[] = {
        {{"Sprint#1", "NPA#1", "", ""}, true, "Sp A "},
        {{"NPAB#1"}, true, "AB "},
        {{"NPAB#1"}, false, "A "},
        {{"PP50#1PP12345#1"}, true, "P50 P1234 "},
        {{"X#2"}, false, "X "},
        {{"Sprint#1Derby#2Hot#1Yearling#1Open#1"}, true, "Sp De Ho Ye "},
        {{"Sprint#1tail"}, true, "Sp "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(results::nominationAbbreviation(c.strings, c.club), c.want);
    }

    // Above a club only the level's own nominations show.
    open(race::Level::Division);
    // "Other#1" is there to be ignored: at a division it must not add "Ot " to the column.
    race({bird("1", "11", 1500, {{"ClubNom", "Other#1"}, {"DivNom", "NPAB#1Sprint#2"}})});
    build(5);
    EXPECT_EQ(sheet("StateNom").at(0), "A Sp ");
}

TEST_F(RaceReportTest, AboveAClubEveryRowTakesItsMembersClub)
{
    open(race::Level::Division);
    // Member 2 is not registered in this test, so his row has no club to take and must keep the
    // one it has.
    race({bird("1", "11", 1500, {{"OrgName", "Old club"}}), bird("2", "21", 1400, {{"OrgName", "Unregistered"}})});
    addMember("1", "Falcons of the Highveld");
    build(5);
    EXPECT_EQ(raceColumn("OrgName"), (std::vector<std::string>{"Falcons of the Highveld", "Unregistered"}));
    // The race file holds the club's whole name, while the sheet cuts both names to ten
    // characters.
    EXPECT_EQ(sheet("OrgName").at(0), "Falcons of");
    EXPECT_EQ(sheet("FedName").at(0), "Highveld F");
}

TEST_F(RaceReportTest, AnErrorAfterTheLimitsLeavesNoMarkAndTheSheetAsItWas)
{
    open(race::Level::Club);
    race({bird("1", "11", 1500), bird("1", "12", 1400), bird("1", "13", 1300)});
    memberLimit(1);
    struct Case { const char* what; bool sortBufferLost; };
    // Both failures come after the limit question has been answered yes, when two of the three
    // birds are over the limit. One strikes before the board is numbered and the other after, so
    // the marks must be undone on either way out.
    for (const Case& c : {Case{"before the numbering", true}, Case{"after it", false}}) {
        SCOPED_TRACE(c.what);
        m_questions.answers = {true};
        if (c.sortBufferLost)
            deleteTableFiles("RaceTemp1");
        else
            m_by.normalPools = [](const results::ByPrintContext&, results::ResultSheet&) {
                throw std::runtime_error("pool table damaged");
            };
        // The kind of error is left open, since the two cases fail in different places.
        EXPECT_ANY_THROW(build(5));
        EXPECT_EQ(raceColumn("SpesPosition"), numbers(1, 3));
        EXPECT_EQ(rowCount("RaceTemp"), 0);
        apply(race::Level::Club);   // the scratch tables made again
    }
}

TEST_F(RaceReportTest, PlacesThatAreNoWholeNumberEndTheReportBeforeTheBoard)
{
    open(race::Level::Club);
    race({bird("1", "11", 1500)});
    // A good report first, so there are a sheet and a stored number of places for the refused one
    // to leave alone.
    build(3);
    // The 0 plays no part, because the text "1x" is sent in its place.
    const auto outcome = build(0, "1x");
    ASSERT_TRUE(outcome.problem);
    EXPECT_EQ(*outcome.problem, "'1x' is not a valid integer value");
    // The bird and the blank of the lofts heading, both from the first report.
    EXPECT_EQ(sheet("MemNo"), (std::vector<std::string>{"1", ""}));
    EXPECT_EQ(column("Skoon3", "Nommer"), std::vector<std::string>{"3"});
}
