// The first three of every settled race: fastest first by the race's own order,
// failed and unarrived rows passed over, races in date order, a fresh list each run.
#include "open_organisation.h"
#include "race/failed_to_ring_out.h"
#include "race/race_file.h"
#include "results/first_three.h"
#include "store/engine.h"
#include "table_rows.h"

namespace {

using Texts = std::vector<std::string>;

// Each race is written twice over, as a row of the programme table RaceMap1 and as a table of its
// own named after the race. The collected list is then read back from RaceTemp3.
class FirstThree : public testsupport::OpenOrganisation {
protected:
    void SetUp() override { open(race::Level::Club); }

    struct Bird {
        std::string ring;
        double velocity;
        int position = 0;
        std::string letters = "ZA";
    };
    void race(const std::string& name, const std::string& date, const std::string& flown,
              const std::vector<Bird>& birds)
    {
        addRow("RaceMap1", {{"RaceName", name}, {"RaceType", "Young Birds"}, {"Flown", flown}, {"RaceDate", date}});
        // The call gives a false value on success. A failed assertion leaves only this helper, so
        // the test body would still run on.
        ASSERT_FALSE(race::createRaceFile(folder(), name, race::Level::Club));
        for (const auto& b : birds)
            addRow(name, {{"MemNo", "1"},
                          {"Letters", b.letters},
                          {"Year", "2026"},
                          {"RingNo", b.ring},
                          {"MemberName", "Flyer " + b.ring},
                          {"Velocity", std::to_string(b.velocity)},
                          {"ClubPosition", std::to_string(b.position)},
                          {"ClubMembers", "12"},
                          {"ClubPigeons", "140"}});
    }
    // Rows are read through the index "Racc", so the expected lists depend on its order.
    Texts listed(const std::string& field) const { return testsupport::column(folder(), "RaceTemp3", field, "Racc"); }
};

TEST_F(FirstThree, ThreeArrivedBirdsPerSettledRaceInDateOrder)
{
    // Rings 1 and 2 have no usable velocity and drop out. The rest rank 1400, 1350, 1300, 1200,
    // giving rings 3, 5, 4, and ring 6 is fourth and left out.
    race("Kimberley", "03/14/2026", "Y",
         {{"1", race::kFailedToRingOutVelocity, 0, race::kNoRing},
          {"2", 0, 0},
          {"3", 1400, 1},
          {"4", 1300, 3},
          {"5", 1350, 2},
          {"6", 1200, 4}});
    // Entered second but flown a week earlier, so it is listed first, and its two birds give two
    // rows without filling up to three.
    race("Aliwal", "03/07/2026", "Y", {{"7", 1100, 1}, {"8", 900, 2}});
    // Flown is "N", so this race is passed over although it has the earliest date and the fastest
    // bird.
    race("Upington", "02/28/2026", "N", {{"9", 1500, 1}});
    store::engine().closeAll();

    // The second run must again give 2 + 3 = 5 rows; a list not emptied first would hold ten.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(results::collectFirstThree(folder(), race::Level::Club), 5);
        EXPECT_EQ(listed("RaceName"), (Texts{"Aliwal", "Aliwal", "Kimberley", "Kimberley", "Kimberley"}));
        EXPECT_EQ(listed("RingNo"), (Texts{"7", "8", "3", "5", "4"}));
        EXPECT_EQ(listed("Position"), (Texts{"1", "2", "1", "2", "3"}));
        EXPECT_EQ(listed("ClubPigeons"), Texts(5, "140"));
        EXPECT_EQ(listed("ClubMembers"), Texts(5, "12"));
    }
}

}
