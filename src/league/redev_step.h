// The REDEV step: the races of the mode turned into performances, then the season
// sums rebuilt. Run at club level by the main option window's opening, the print
// options' "Effect Changes Made" and the points engine, each after setting the mode.
#pragma once
#include <string>

namespace league {

// The modes as the callers write them; any other text takes no race.
inline constexpr const char* openRacesMode = "No";      // races whose `Flown` is "N"
inline constexpr const char* settledRacesMode = "Yes";  // races whose `Flown` is "Y"

class RedevStep {
public:
    // `database`: the organisation's alias or folder. The races are the programme's
    // race files by their `Flown` flag (race::raceFilesFlown).
    explicit RedevStep(std::string database);

    // `mode` is compared exactly ("no" takes no race). Each race is written as one
    // unit and the sums as one unit per table. An engine error propagates: the races
    // taken before it stay, and the sums are then not rebuilt.
    void run(const std::string& mode) const;

private:
    std::string m_database;
};

}
