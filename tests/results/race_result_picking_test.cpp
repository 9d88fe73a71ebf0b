// "Race Results" without its window: the programme brought up to date only where
// the organisation may be changed, and which race picked goes on to its print.
// Where only shown (its register alone is marked, in a folder that takes writes)
// nothing is written and a race prints when its file holds a result, "N" or not.
#include "open_organisation.h"

#include "results/race_result_picking.h"
#include "store/table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RaceResultPicking : public testsupport::OpenOrganisation {
protected:
    void SetUp() override
    {
        open();
        const testsupport::FieldValues bird{{"MemNo", "1"}, {"RingNo", "100"}, {"MemberName", "Member 1"}};
        const testsupport::FieldValues blank{{"MemNo", "0"}, {"RingNo", "0"}};
        addRace("Left open", "N", {bird});          // as a kill in "Calculate Races" leaves it
        addRace("Settled", "Y", {bird});
        addRace("Blank only", "Y", {blank});        // the row an interrupted entry leaves
        addRace("Never opened", "", {}, false);
        addRace("Not flown", "", {});
    }

    std::string flownOf(const std::string& race) const
    {
        store::Table programme(folder(), "RaceMap1");
        programme.open();
        return programme.findKey({race}) ? programme.asString("Flown") : "(no row)";
    }
};

}

TEST_F(RaceResultPicking, OnlyShownListsAsStoredAndPrintsARaceWithAResultWhateverItsMark)
{
    struct Case {
        const char* race;
        bool printsWhenShown;     // only shown, the list as stored
        bool printsWhenChanged;   // the list brought up to date first
    };
    const Case cases[] = {
        {"Left open", true, true},  {"Settled", true, true},       {"Blank only", false, false},
        {"Never opened", false, false}, {"Not flown", false, false},
    };
    const std::vector<std::string> stored = column("RaceMap1", "Flown");
    const auto rows = rowCount("Blank only");
    markRegister(true);
    results::prepareRaceList(folder());
    EXPECT_EQ(column("RaceMap1", "Flown"), stored);
    EXPECT_EQ(rowCount("Blank only"), rows);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.race);
        EXPECT_EQ(results::racePrints(folder(), c.race, flownOf(c.race)), c.printsWhenShown);
    }
    EXPECT_EQ(column("RaceMap1", "Flown"), stored);

    markRegister(false);
    results::prepareRaceList(folder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.race);
        EXPECT_EQ(results::racePrints(folder(), c.race, flownOf(c.race)), c.printsWhenChanged);
    }
    EXPECT_EQ(flownOf("Left open"), "Y");
    EXPECT_EQ(rowCount("Blank only"), 0);
}
