// The REDEV step: the races of the mode turned into performances, then the season
// sums rebuilt. Run at club level by the main option window's opening, the print
// options' "Effect Changes Made" and the points engine, each after setting the mode.
#pragma once
#include <string>

namespace league {

// The modes as the callers write them; any other text takes no race.
inline constexpr const char* openRacesMode = "No";      // races whose `Flown` is "N"
inline constexpr const char* settledRacesMode = "Yes";  // races whose `Flown` is "Y"

// The step's name, should a kill leave it to be put back.
inline constexpr const char* redevStepJob = "Calculation of the REDEV league";

class RedevStep {
public:
    // `database`: the organisation's alias or folder. The races are the programme's
    // race files by their `Flown` flag (race::raceFilesFlown).
    explicit RedevStep(std::string database);

    // `mode` is compared exactly ("no" takes no race). The performances, the
    // ringless rows deleted from the race files and the sums are one job unit
    // (store/job_unit.h), so the sums never stand beside performances they were not
    // built from: an engine error, or a kill, leaves every table as before the call.
    // The error propagates. Inside a unit already open, the step is part of it.
    void run(const std::string& mode) const;

private:
    std::string m_database;
};

}
