// Nomination results on races small enough to check by hand: plain nominations
// by level and name, the payouts of places 1 to 6, the two averages through their
// work table, a club's currency rounding against a higher level's reals, and the
// sections printed after a race result.
#include "race_report_fixture.h"

#include "results/by_sections.h"
#include "results/nomination_sections.h"
#include "written_rows.h"

#include <algorithm>

namespace {

using Rows = std::vector<std::string>;

}

// Tests write nomination rows and a race whose birds carry their entries as text in ClubNom or
// DivNom. They then read the printed rows, either straight from nominationSections or from the
// sheet of a full race report.
class NominationSections : public RaceReportTest {
protected:
    // Percentages fill the fields from P1st onwards and the remaining ones stay unset. The name
    // array holds seven fields, so a caller may pass at most seven percentages.
    void nomination(const std::string& name, const std::string& type, const std::string& level, double total,
                    std::vector<std::int64_t> percentages = {})
    {
        static const char* const fields[] = {"P1st", "P2nd", "P3rd", "P4th", "P5th", "P6th", "P7th"};
        testsupport::FieldValues row{
            {"RaceName", "Race"}, {"NomName", name}, {"NomsType", type}, {"NomsLevel", level}, {"Total", total}};
        for (std::size_t i = 0; i < percentages.size(); ++i)
            row.emplace_back(fields[i], percentages[i]);
        addRow("Nominations", row);
    }
    std::vector<store::FieldValues> sections(results::NominationReport report)
    {
        return results::nominationSections(folder(), "Race", m_level, report);
    }
};

TEST_F(NominationSections, PlainNominationsListTheirEntrantsByLevelAndExactName)
{
    open(race::Level::Club);
    // The amounts are shares of this total: 50% of 1000 is 500.00 for the first place, 20% is
    // 200.00 for the second. A seventh percentage is set to show that place 7 still prints 0.00.
    nomination("AA", "Normal Nomination", "Club", 1000, {50, 20, 10, 10, 5, 5, 5});
    nomination("BB", "Normal Nomination", "Division/Group", 100, {100});
    nomination("CC", "Normal Nomination", "National", 100, {100});   // never printed
    std::vector<testsupport::FieldValues> birds;
    for (int i = 1; i <= 8; ++i) {
        const std::string memNo = std::to_string(i);
        // Bird 8 is entered for "AAA", which must not count as "AA", while bird 2 carries two
        // entries run together in one field and must still be found under the first.
        const std::string club = i == 8 ? "AAA#1" : i == 2 ? "AA#1BB#1" : "AA#1";
        birds.push_back(bird(memNo, memNo + "1", 1500.0 - i, {{"ClubNom", club}, {"DivNom", i == 3 ? "BB#1" : ""}}));
    }
    race(birds);
    const auto rows = sections(results::NominationReport::ClubResult);
    EXPECT_EQ(resultstest::fieldColumn(rows, "MemberName"),
              (Rows{"NOMINATION RESULT: AA", "500.00 Member 1", "200.00 Member 2", "100.00 Member 3",
                    "100.00 Member 4", "50.00 Member 5", "50.00 Member 6", "0.00 Member 7",   // P7th set, not paid
                    "NOMINATION RESULT: BB", "Member 3"}));
    EXPECT_EQ(resultstest::fieldColumn(rows, "Position"), (Rows{"<none>", "1", "2", "3", "4", "5", "6", "7", "<none>", "1"}));
}

TEST_F(NominationSections, AveragesRankMembersThroughTheWorkTable)
{
    open(race::Level::Club);
    // The two averages differ in which birds count: this one takes the entered birds only, the
    // other takes clocked birds whether entered or not.
    nomination("NOM", "Average 1st 2 birds Nominated", "Club", 100, {60, 40});
    nomination("CLK", "Average 1st 2 birds Clocked", "Club", 100, {100});
    race({bird("1", "11", 1500, {{"ClubNom", "NOM#3"}}), bird("1", "12", 1400, {{"ClubNom", "NOM#3"}}),
          bird("1", "13", 1450),                                   // not entered: counts for the clocked one only
          bird("1", "14", 1300, {{"ClubNom", "NOM#3"}}),           // his third entered bird: not counted
          bird("2", "21", 1234.5678, {{"ClubNom", "NOM#3"}}),      // one bird: half its velocity
          bird("3", "31", 1000), failed("4")});
    const auto rows = sections(results::NominationReport::ClubResult);
    // The nominated average comes first whatever the names' order.
    EXPECT_EQ(resultstest::fieldColumn(rows, "MemberName"), (Rows{"NOMINATION RESULT: NOM", "Member 1", "Member 2",
                                                 "NOMINATION RESULT: CLK", "Member 1", "Member 2", "Member 3"}));
    // Member 1 averages (1500 + 1400) / 2 = 1450 over his entered birds, but (1500 + 1450) / 2 =
    // 1475 over the clocked ones. The sum is divided by two even for a single bird, so Member 3
    // gets 1000 / 2 = 500. Member 4, whose bird failed, is not listed.
    EXPECT_EQ(resultstest::fieldColumn(rows, "Velocity"),
              (Rows{"<none>", "1450.0000", "617.2839", "<none>", "1475.0000", "617.2839", "500.0000"}));
    EXPECT_EQ(resultstest::fieldColumn(rows, "Position"), (Rows{"<none>", "1", "2", "<none>", "1", "2", "3"}));
    // The work table must be empty again when the sections are done.
    EXPECT_EQ(rowCount("NominationTemp1"), 0);
}

TEST_F(NominationSections, AClubRoundsInCurrencyHalfToEvenAHigherLevelInReals)
{
    struct Case { race::Level level; results::NominationReport report; const char* level_text; const char* want; };
    const Case cases[] = {
        // 0.0099 x 50% = 0.00495: a club keeps 0.0050 (half to even), shown 0.01;
        // a real stays below half a cent.
        {race::Level::Club, results::NominationReport::ClubResult, "Club", "0.01 Member 1"},
        {race::Level::Division, results::NominationReport::Result, "Division/Group", "0.00 Member 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level_text);
        open(c.level);
        nomination("AA", "Normal Nomination", c.level_text, 0.0099, {50});
        // The entry field has to match the level of the nomination, otherwise the section would
        // have no entrant to pay.
        race({bird("1", "11", 1500, {{c.level == race::Level::Club ? "ClubNom" : "DivNom", "AA#1"}})});
        // Row 0 is the heading, so the first payout is row 1; at() throws and fails the test if
        // that row is absent.
        EXPECT_EQ(resultstest::fieldColumn(sections(c.report), "MemberName").at(1), c.want);
    }
}

TEST_F(NominationSections, SectionsFollowTheRaceResultAfterThePools)
{
    open(race::Level::Club);
    addRow("ClubNormalPools1", {{"RaceName", "Race"}, {"Name", "P"}, {"Total", 10.0}, {"P1st", 100}});
    nomination("AA", "Normal Nomination", "Club", 10, {100});
    // One field holds both entries: "NPP#1" enters normal pool P and "AA#1" the nomination AA.
    race({bird("1", "11", 1500, {{"ClubNom", "NPP#1AA#1"}})});
    m_by = results::byPrintSections();
    build(1);
    const Rows names = sheet("MemberName");
    // The race result comes first on the sheet, so the comparison starts at the pool heading and
    // runs to the end. That also proves nothing follows the nomination section.
    const auto at = std::find(names.begin(), names.end(), "NORMAL POOLS P");
    ASSERT_NE(at, names.end());
    EXPECT_EQ(Rows(at, names.end()),
              (Rows{"NORMAL POOLS P", "10.00 Member 1", "NOMINATION RESULT: AA", "10.00 Member 1"}));
}
