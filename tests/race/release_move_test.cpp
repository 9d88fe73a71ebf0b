// A race's release moved to another day takes the race's clock details along,
// and only its own.
#include "race/release_move.h"

#include "race_folder.h"
#include "store/table.h"

namespace {

class ReleaseMove : public RaceFolder {
protected:
    void SetUp() override { createTables(); }

    // A clock detail released at 08:00 on the day, clocks run from 21:00 the day
    // before the race day to 19:00 on it.
    void addDetail(const std::string& race, double releaseDay, const std::string& night) const
    {
        addRow("ClockDetailRace", {{"RaceName", race},
                                   {"StartDateTime", march8 - 1 + store::encodeTime(21, 0, 0)},
                                   {"EndDateTime", march8 + store::encodeTime(19, 0, 0)},
                                   {"BirdClockDate", march8},
                                   {"ReleaseDateTime", releaseDay + store::encodeTime(8, 0, 0)},
                                   {"ReleaseDate", releaseDay},
                                   {"ReleaseTime", store::encodeTime(8, 0, 0)},
                                   {"NightTimeN", night}});
    }
};

TEST_F(ReleaseMove, TheRacesClockDetailsMoveAndOneMeetingAnotherMergesIntoIt)
{
    const double march7 = march8 - 1;
    addDetail("Kimberley", march8, "00:00:00");   // meets the next one once moved
    addDetail("Kimberley", march7, "00:00:00");
    addDetail("Kimberley", march8, "09:00:00");   // moves in place
    addDetail("Mafikeng", march8, "00:00:00");    // another race's: stays
    makeRaceFile("Kimberley");

    store::Table raceFile(folder(), "Kimberley");
    raceFile.open();
    store::Table details(folder(), "ClockDetailRace");
    details.open();
    EXPECT_EQ(race::moveRelease(raceFile, details, "Kimberley", march7, {}), 0);

    EXPECT_EQ(column("ClockDetailRace", "RaceName"), (std::vector<std::string>{"Kimberley", "Kimberley", "Mafikeng"}));
    EXPECT_EQ(column("ClockDetailRace", "NightTimeN"), (std::vector<std::string>{"00:00:00", "09:00:00", "00:00:00"}));
    EXPECT_EQ(column("ClockDetailRace", "ReleaseDateTime"),
              (std::vector<std::string>{"03/07/2026 08:00:00", "03/07/2026 08:00:00", "03/08/2026 08:00:00"}));
    EXPECT_EQ(column("ClockDetailRace", "ReleaseDate"),
              (std::vector<std::string>{"03/07/2026", "03/07/2026", "03/08/2026"}));
}

}
