/*
 * Drives a season calculation as a fixed table of passes over one shared EngineRun. run gathers
 * the flagged schemes, the races to count and the clock allowance once, then calls in table order
 * each pass whose level test accepts the organisation's level. Passes work on that same state and
 * add their notes to it, and the notes are all that comes back to the caller.
 */
#include "points_engine.h"

#include "best1_participation.h"
#include "bird_limits.h"
#include "crpu_awards.h"
#include "inter_club.h"
#include "league/redev_step.h"
#include "member_race_lists.h"
#include "points_schemes.h"
#include "race/settled_races.h"
#include "race_passes.h"
#include "saplo_rating.h"
#include "store/table.h"
#include "upr_awards.h"
#include "upr_competitions.h"

namespace schemes {

namespace {

bool everyLevel(race::Level) { return true; }
bool aboveClub(race::Level level) { return level != race::Level::Club; }
bool clubOnly(race::Level level) { return level == race::Level::Club; }

double allowedClockVariation(const std::string& database)
{
    store::Table fixList(database, "FixList");
    fixList.open();
    fixList.first();
    // Only the first row is read; an empty table means an allowance of 0.
    return fixList.hasRow() ? fixList.asFloat("VarLimit") : 0.0;
}

void redevPass(EngineRun& run)
{
    const auto& p = run.params;
    // A caller may supply its own step, for example to take its place in a larger job; both routes
    // get the same mode.
    if (p.redev)
        p.redev(league::openRacesMode);
    else
        league::RedevStep(p.database).run(league::openRacesMode);
}

}

const std::vector<EnginePass>& enginePasses()
{
    // The position in this list decides the order; the step number is only a label and run does
    // not read it. The order matters: the selected-member lists must be written before the points
    // schemes read them, and positions are reset only after those schemes have used them.
    static const std::vector<EnginePass> passes = {
        {2, "level totals", aboveClub, levelTotalsPass},
        {3, "CRPU award tables", everyLevel, crpuAwardPass},
        {4, "UPR award tables", everyLevel, uprAwardPass},
        {5, "co-efficients, positions and distance categories", everyLevel, coefficientPass},
        {6, "UPR loft, ace and team competitions", everyLevel, uprCompetitionPass},
        {7, "Saplo rating", everyLevel, saploPass},
        {8, "position renumbering and club-name repair", everyLevel, renumberingPass},
        {9, "selected-member race lists", everyLevel, memberRaceListPass},
        {10, "member and club bird limits", everyLevel, birdLimitPass},
        {11, "inter-club competitions", aboveClub, interClubPass},
        {12, "points schemes, bird averages and best birds", everyLevel, pointsSchemePass},
        {13, "position reset", everyLevel, positionResetPass},
        {14, "Best1 participation", everyLevel, best1ParticipationPass},
        {15, "REDEV step", clubOnly, redevPass},
    };
    return passes;
}

EngineOutcome PointsEngine::run(const EngineParams& params)
{
    // The values follow the order of EngineRun's fields. The parameters are held by reference, and
    // the schemes and races are read once, so every pass sees the same lists.
    EngineRun run{params, flaggedSchemes(params.database), race::raceFilesFlown(params.database, race::Flown::Open),
                  allowedClockVariation(params.database), {}};
    for (const EnginePass& pass : enginePasses())
        if (pass.runsAt(params.level))
            pass.run(run);
    return {std::move(run.notes)};
}

}
