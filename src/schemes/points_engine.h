// The season points engine: one run over the races waiting to be counted
// (`RaceMap1`.`Flown` "N") for the schemes flagged for calculation
// (`SchemeRegister`.`Calc` "Y"). It works pass by pass, each pass finishing every
// scheme and race before the next begins, in this order of work:
//
//   1  set-up: the flagged schemes, the races to count, `FixList`.`VarLimit`
//   2  level totals per race                   levels above club
//   3  CRPU award tables                        the flagged "CRPU Awards" row
//   4  UPR award tables                         the flagged "UPR Awards" row
//   5  co-efficients, positions, categories     every race
//   6  UPR loft, ace and team competitions      `Award` "Loft", "Ace", "Team"
//   7  Saplo rating                             `Award` "Saplo"
//   8  position renumbering, `OrgName` repair   every race
//   9  selected-member race lists               `Member` "SelectS"
//  10  member bird limits, then club limits     every race
//  11  inter-club competitions                  levels above club; "Inter1".."Inter3"
//  12  points schemes, averages, best birds     every other flagged scheme
//  13  position reset                           every race
//  14  Best1 participation                      `Bird` "Best1"
//  15  REDEV step                               club level
//  16  close                                    always
//
// The passes are the list in enginePasses(), in that order; a pass is added by
// its entry there. The engine never changes `Flown` or `Calc`: the calculation run
// does. It catches no engine error: a failing pass ends the run with the error,
// the passes before it staying written (each race file is written by a pass as
// one unit, so no race is left half done) unless a job unit holds the run, as the
// calculation run's does.
#pragma once
#include "held_tables.h"
#include "race/level.h"
#include "race/member_limits.h"
#include "scheme_register.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace schemes {

// What the engine is told: what its hidden window's labels carried, and where and
// when it runs.
struct EngineParams {
    std::string database;   // the organisation's alias or folder
    race::Level level = race::Level::Club;
    int currentYear = 0;    // the system date's year; the award passes compare bird years with it
    // The member bird limits in force; none: no bird is excluded for its member.
    std::optional<race::MemberLimits> memberLimits;
    bool racePlacesVar = false;         // scoring places per race from `RacePlaces`
    bool schemeRacePlacesVar = false;   // ... from `SchemeRacePlaces` ("SelectS" schemes)
    // The REDEV step, given its mode ("No": the races just counted). Empty: the
    // league's own step over `database`.
    std::function<void(const std::string& mode)> redev;
};

// What the window shows after a run: notes in the order they arose.
struct EngineOutcome {
    std::vector<std::string> notes;
};

// One run's state, shared by the passes.
struct EngineRun {
    const EngineParams& params;
    std::vector<SchemeRow> schemes;   // flagged, in `SchemeName` order
    std::vector<std::string> races;   // race files to count, in the programme's key order
    double allowedClockVariation = 0; // `AllowedClockVariation`: seconds per hour of clock run
    std::vector<std::string> notes;
    // Race files the passes keep open once they have read them, to the run's end.
    HeldTables held{};
};

struct EnginePass {
    int step;            // in the order of work above
    const char* name;
    bool (*runsAt)(race::Level level);
    void (*run)(EngineRun& run);
};

// The passes in order of work.
const std::vector<EnginePass>& enginePasses();

class PointsEngine {
public:
    // Runs every pass over the flagged schemes and the races to count. Engine
    // errors propagate (see above).
    static EngineOutcome run(const EngineParams& params);
};

}
