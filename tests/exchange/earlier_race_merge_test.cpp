// Race files of the earlier edition merged into one of our races: the clock rows
// placing each bird's times, the nomination boxes, the checks, and the refusals.
#include "race_merge_fixture.h"

#include "exchange/earlier_race_merge.h"
#include "platform/paths.h"
#include "file_bytes.h"

namespace {

using namespace exchangetest;
using exchange::MemberAnswer;
using Names = std::vector<std::string>;
using Row = std::vector<std::string>;
using exchangetest::birdRow;
using exchangetest::clockRow;
using exchangetest::earlierRaceFields;

// A bird's fourth value picks its clock row by that row's first value. Bird 6 asks for clock row
// 9, which is not in the file, so it gets no clocking, no release and no night time, but is still
// merged.
TEST_F(RaceMerge, EarlierEditionClockRowsPlaceEachBirdsTimes)
{
    openWithRace(race::Level::Division);
    giveDbf("CLUBF.DBF", earlierRaceFields(),
            {birdRow("1", "101", "1500", "1"), birdRow("2", "201", "1400", "2"), birdRow("3", "301", "1300", "3"),
             birdRow("4", "401", "1200", "4"), birdRow("5", "501", "1100", "5"),
             birdRow("6", "601", "1000", "9", ""), clockRow("1", "2", "2"), clockRow("2", "3", "3"),
             clockRow("3", "4", "4"), clockRow("4", "5", "5"), clockRow("5", "6", "1")});
    const std::string path = platform::pathNoCase(other(), "CLUBF.DBF");
    // The other organisation's file is only read: its bytes are compared once the merge is done.
    const std::string bytes = testsupport::readBytes(path);
    const auto outcome = mergeEarlier("CLUBF.DBF", {"A", "", "B", "", ""});
    ASSERT_TRUE(outcome.merged) << outcome.message;
    // Bird 6 has no release date either, yet the merge is not marked undated, as no clock row was
    // found that would need the date.
    EXPECT_FALSE(outcome.undated);
    EXPECT_EQ(testsupport::readBytes(path), bytes);

    // The start is counted back from the release on 05/02: clock rows numbered 2, 3, 4 and 5 give
    // 05/01, 04/30, 04/29 and 04/28.
    EXPECT_EQ(column(race, "StartClockDateTime"),
              (Names{"05/01/2026 18:30:00", "04/30/2026 18:30:00", "04/29/2026 18:30:00", "04/28/2026 18:30:00", "",
                     ""}));
    // The end is counted forward: 2 and 3 both fall on the release day, 4 is one day later and 5
    // two days later. The bird's own clocking below follows the same days.
    EXPECT_EQ(column(race, "EndClockDateTime"),
              (Names{"05/02/2026 20:00:00", "05/02/2026 20:00:00", "05/03/2026 20:00:00", "05/04/2026 20:00:00", "",
                     ""}));
    EXPECT_EQ(column(race, "BirdClockDate"), (Names{"05/02/2026", "05/02/2026", "05/03/2026", "05/04/2026", "", ""}));
    EXPECT_EQ(column(race, "BirdClockDateTime"),
              (Names{"05/02/2026 12:05:09", "05/02/2026 12:05:09", "05/03/2026 12:05:09", "05/04/2026 12:05:09", "",
                     ""}));
    // A day number outside 2 to 5 writes no clocking, but the release still comes.
    EXPECT_EQ(column(race, "BirdClockTime"), (Names{"12:05:09", "12:05:09", "12:05:09", "12:05:09", "", ""}));
    EXPECT_EQ(column(race, "ReleaseDateTime"),
              (Names{"05/02/2026 07:00:00", "05/02/2026 07:00:00", "05/02/2026 07:00:00", "05/02/2026 07:00:00",
                     "05/02/2026 07:00:00", ""}));
    EXPECT_EQ(column(race, "NightTimeN"), (Names{"01:30:00", "01:30:00", "01:30:00", "01:30:00", "01:30:00", ""}));

    // Copied as they are, but for the positions, renumbered.
    EXPECT_EQ(column(race, "Distance"), Names(6, "301.5"));
    // Reading in velocity order lines the rows up with their new positions, 1500 first and 1000
    // sixth.
    EXPECT_EQ(column(race, "Velocity", vel), (Names{"1500", "1400", "1300", "1200", "1100", "1000"}));
    EXPECT_EQ(column(race, "Position", vel), (Names{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(column(race, "ClockVar"), Names(6, "-12"));
    EXPECT_EQ(column(race, "DivName"), Names(6, "Kestrels"));
    EXPECT_EQ(column(race, "OrgName"), Names(6, "Hawks"));
    // Each filled box is followed by "#1" and the empty ones are passed over, so "A", "", "B"
    // becomes "A#1B#1" on every row.
    EXPECT_EQ(column(race, "DivNom"), Names(6, "A#1B#1"));
    // Six members have a bird here but the programme says 5, so its totals are not a count of the
    // merged rows.
    EXPECT_EQ(column("RaceMap1", "Members"), Names{"5"});
    EXPECT_EQ(column("RaceMap1", "Pigeons"), Names{"20"});
    EXPECT_EQ(rowCount("Nominations"), 0);
}

// With a clock row but no release date the merge still goes through. It reports day zero of the
// date count, 12/30/1899, together with the time the file does hold, so that the date can be
// corrected afterwards.
TEST_F(RaceMerge, EarlierEditionMissingReleaseDateIsMarked)
{
    openWithRace(race::Level::Division);
    giveDbf("CLUBF.DBF", earlierRaceFields(), {birdRow("1", "101", "1500", "1", ""), clockRow("1", "2", "2")});
    const auto outcome = mergeEarlier("CLUBF.DBF");
    ASSERT_TRUE(outcome.merged) << outcome.message;
    EXPECT_TRUE(outcome.undated);
    EXPECT_EQ(outcome.undatedDate, "12/30/1899");
    EXPECT_EQ(outcome.undatedTime, "07:00:00");
}

TEST_F(RaceMerge, EarlierEditionChecksShowTheFilesOwnFields)
{
    // Both checks are on and only ring 101 is registered, so 101 passes in silence and 102 raises
    // the bird question.
    openWithRace(race::Level::Division);
    addRow("DistPoint", {{"RaceName", station}});
    checks.member = checks.bird = true;
    setFix({{"RegOption", "Only"}});
    addRow("BirdRegister", {{"MemNo", "1"}, {"Letters", "ZA"}, {"Year", "2025"}, {"RingNo", "101"}});
    giveDbf("CLUBF.DBF", earlierRaceFields(), {birdRow("1", "101", "1500", "1"), birdRow("1", "102", "1400", "1")});
    // Answering Add has to put the member in the register and its distance in DistanceRecord, both
    // taken from the file.
    questions.onMember = [](exchange::ImportAnswers& a) { a.setMember(MemberAnswer::Add); };
    const auto outcome = mergeEarlier("CLUBF.DBF");
    ASSERT_TRUE(outcome.merged) << outcome.message;
    // The member is asked about once although two rows carry it, and before the bird.
    EXPECT_EQ(questions.asked, (Names{"member 1 Flyer 1", "bird 102"}));
    ASSERT_EQ(questions.warned.size(), 1u);
    EXPECT_EQ(questions.warned[0], (registers::WarnedBird{"1", "Flyer 1", "Hawks", "ZA", "2025", "102"}));
    // With RegOption "Only" the unregistered bird is left out of the race while the rest of the
    // file is merged.
    EXPECT_EQ(column(race, "RingNo"), Names{"101"});
    EXPECT_EQ(column("MembersList1", "OrgName"), Names{"Hawks"});
    EXPECT_EQ(column("DistanceRecord", "Distance"), Names{"301.5"});
}

// Numbers never entered stay empty (an hour, minute or second of the clocking
// counts 0); member numbers and names keep their leading blanks.
TEST_F(RaceMerge, EarlierEditionBlankNumbersAreEmptyAndTextKeepsItsBlanks)
{
    openWithRace(race::Level::Division);
    // The empty last value is the clock variation, so it must arrive as an empty ClockVar and not
    // as 0.
    Row unentered = birdRow(" 2", "201", "1400", "1", "20260502", "");
    unentered[6] = "  Two";                                    // Naam
    unentered[7] = unentered[12] = unentered[19] = "";         // Afstand, Koden, KSek
    Row first = birdRow("1", "101", "1500", "1");
    first[9] = first[10] = "";                                 // KPosisie, KLede
    giveDbf("CLUBF.DBF", earlierRaceFields(), {first, unentered, clockRow("1", "2", "2")});
    const auto outcome = mergeEarlier("CLUBF.DBF");
    ASSERT_TRUE(outcome.merged) << outcome.message;
    // Member " 2" sorts before "1" because of its blank, so the first value of each pair below
    // belongs to the row with the blanks.
    EXPECT_EQ(column(race, "MemNo"), (Names{" 2", "1"}));
    EXPECT_EQ(column(race, "MemberName"), (Names{"  Two", "Flyer 1"}));
    EXPECT_EQ(column(race, "Distance"), (Names{"", "301.5"}));
    EXPECT_EQ(column(race, "ClubEfficient"), (Names{"", "1.5"}));
    EXPECT_EQ(column(race, "ClockVar"), (Names{"", "-12"}));
    EXPECT_EQ(column(race, "ClubMembers"), (Names{"5", ""}));
    // Both birds use clock row 1. The blank seconds count 0, which gives 12:05:00 and not an empty
    // time.
    EXPECT_EQ(column(race, "BirdClockTime"), (Names{"12:05:00", "12:05:09"}));
    EXPECT_EQ(column(race, "Position", vel), (Names{"1", "2"}));
}

TEST_F(RaceMerge, EarlierEditionBadFilesAreRefusedWhole)
{
    struct Case {
        const char* name;
        std::vector<Row> rows;
        std::vector<std::string> boxes;
        std::string says;
    };
    // The clock row stands second in its file, yet its message names row 1. In the last case three
    // boxes of 30 characters come to 96 once each has its "#1", which is over the limit.
    const Case cases[] = {
        {"clock variation not a number", {birdRow("1", "101", "1500", "1"), birdRow("2", "201", "1400", "1", "20260502", "abc")},
         {}, "CLUBF.DBF, row 2, field WerkVar"},
        {"clock start without an hour", {birdRow("1", "101", "1500", "1"), clockRow("1", "2", "2", "")},
         {}, "CLUBF.DBF, row 1, field Beguur"},
        {"nominations too long", {birdRow("1", "101", "1500", "1")},
         {std::string(30, 'N'), std::string(30, 'M'), std::string(30, 'O')},
         "Division/Section Nomination Character Length exceeds Limit!"},
    };
    openWithRace(race::Level::Division);
    // Taken once, before the loop: anything a refused file left behind would fail its own case and
    // the later ones too.
    const auto before = everything();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        giveDbf("CLUBF.DBF", earlierRaceFields(), c.rows);
        const auto outcome = mergeEarlier("CLUBF.DBF", c.boxes);
        EXPECT_FALSE(outcome.merged);
        EXPECT_NE(outcome.message.find(c.says), std::string::npos) << outcome.message;
        EXPECT_EQ(everything(), before);
    }
    // A file lacking the expected fields is refused by the name of a missing field.
    giveDbf("SHORTF.DBF", {{"LIDNO", 'C', 6, 0}}, {{"1"}});
    EXPECT_NE(mergeEarlier("SHORTF.DBF").message.find("has no field Letters"), std::string::npos);
}

}
