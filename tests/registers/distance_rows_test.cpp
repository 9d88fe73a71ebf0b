/*
 * Checks the job that gives members a distance row for each station, and the purge of rows without
 * a name. A test writes its rows through the fixture, runs the job on the folder and compares
 * DistanceRecord as joined strings, so an altered old row shows as clearly as a missing new one.
 */
#include "registers_fixture.h"

#include "registers/distance_rows.h"

using Column = std::vector<std::string>;

namespace {

class DistanceRowsTest : public RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        addMember("105", "Jan", "Smit", "Kestrels");
        addMember("7", "Piet", "Botha", "Eagles");
        addStation("Colesburg");
        addStation("Beaufort West");
    }
    // "memNo/station/distance/name/club" of every distance row in key order.
    Column distanceRows() const
    {
        Column rows;
        const auto no = column("DistanceRecord", "MemNo"), station = column("DistanceRecord", "RaceName"),
                   km = column("DistanceRecord", "Distance"), name = column("DistanceRecord", "MemberName"),
                   club = column("DistanceRecord", "OrgName");
        for (std::size_t i = 0; i < no.size(); ++i)
            rows.push_back(no[i] + "/" + station[i] + "/" + km[i] + "/" + name[i] + "/" + club[i]);
        return rows;
    }
};

}

TEST_F(DistanceRowsTest, CompletionAddsOnlyTheMissingPairsAndLeavesRowsThereAlone)
{
    addDistance("105", "Colesburg", "Old Name", "512.5");
    EXPECT_EQ(registers::DistanceRowCompletion(folder(), "105"), 1);
    // The row already there keeps its old name and blank club, although the register now says Jan
    // Smit of Kestrels.
    EXPECT_EQ(distanceRows(), (Column{"105/Beaufort West//Jan Smit/Kestrels", "105/Colesburg/512.5/Old Name/"}));

    EXPECT_EQ(registers::DistanceRowCompletion(folder(), "99"), 0);   // no such member
    // With no member number the run covers the whole register: 105 is complete by now, so both new
    // rows are for member 7.
    EXPECT_EQ(registers::DistanceRowCompletion(folder()), 2);
    EXPECT_EQ(registers::DistanceRowCompletion(folder()), 0);
    EXPECT_EQ(distanceRows(), (Column{"105/Beaufort West//Jan Smit/Kestrels", "105/Colesburg/512.5/Old Name/",
                                      "7/Beaufort West//Piet Botha/Eagles", "7/Colesburg//Piet Botha/Eagles"}));

    addStation("Kimberley");   // a station added elsewhere reaches every member
    EXPECT_EQ(registers::DistanceRowCompletion(folder()), 2);
    EXPECT_EQ(column("DistanceRecord", "RaceName").size(), 6u);
}

TEST_F(DistanceRowsTest, APurgeTakesRowsWithoutANameInTheirOrder)
{
    addMember("", "", "");
    addMember("8", "", "");
    addDistance("105", "Colesburg", "Jan Smit");
    addDistance("8", "Colesburg", "");
    addDistance("105", "", "Jan Smit");
    addDistance("7", "", "");
    registers::purgeMemberRegister(folder());
    EXPECT_EQ(column("MembersList1", "MemNo"), (Column{"105", "7"}));
    // Of the four rows written above only this one has both a station and a member name; lacking
    // either is enough to be purged.
    EXPECT_EQ(distanceRows(), Column{"105/Colesburg//Jan Smit/"});
    EXPECT_EQ(registers::BlankRowPurge(folder(), "DistPoint", "RaceName"), 0);
}
