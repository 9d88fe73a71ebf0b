// `SchemeCalculationRun`: the one way the points engine runs. It marks every race
// with results as waiting to be counted, lets the engine count them for the marked
// schemes, then settles the races and clears the marks. Two modes:
// - new scheme: the scheme just defined is marked, every other row left unmarked,
//   and the "MemberLimit" row's limits (when there is one) go to the engine;
// - recalculation: the caller has cleared the old results and marked the schemes;
//   the limits go to the engine when the "MemberLimit" row is marked.
// Each call is one job unit (store/job_unit.h): the marking, a recalculation's
// clearing, the races' opening, everything the engine writes and the settling
// with the marks' clearing. An engine error, or a kill, leaves every table as
// before the call; the error propagates.
#pragma once
#include "points_engine.h"

#include <optional>
#include <string>
#include <vector>

namespace schemes {

inline constexpr const char* newSchemeCalculatedText = "New Scheme Calculated for Races Flown";
inline constexpr const char* allSchemesRecalculatedText = "All Schemes Re-Calculated";
inline constexpr const char* singleSchemeRecalculatedText = "Single Scheme Re-Calculated";

// The names of the units of a run, should a kill leave one to be put back.
inline constexpr const char* allSchemesJob = "Recalculate All Schemes";
inline constexpr const char* selectedSchemeJob = "Recalculate Selected Scheme";
inline constexpr const char* calculationJob = "Calculation of the schemes over the races flown";

// "Recalculate All Schemes" before its run: `BestBird4`, `MembersRaceList1`,
// `MainPointsRecord1` and the twenty CRPU award tables emptied, an unnamed first
// scheme row deleted and every row marked, as one unit.
void clearAndMarkAll(const std::string& database);
// "Recalculate Selected Scheme" before its run: the scheme's results deleted, an
// unnamed first scheme row deleted, the scheme and "MemberLimit" marked and every
// other row unmarked, as one unit.
void clearAndMarkSelected(const std::string& database, const std::string& schemeName);

// The result tables the recalculations clear.
inline constexpr const char* pointsTable = "MainPointsRecord1";
inline constexpr const char* bestBirdTable = "BestBird4";

// What the window shows when a run has ended: the engine's notes, then the message
// (none: nothing to say).
struct CalculationOutcome {
    std::vector<std::string> notes;
    std::optional<std::string> message;
};

class SchemeCalculationRun {
public:
    // `settings`: where and how the engine runs; its member limits are the run's
    // to set and are ignored.
    explicit SchemeCalculationRun(EngineParams settings);

    // New-scheme mode for the scheme of exactly this name (none of that name: only
    // the races' own passes run). With an empty register nothing happens and
    // nothing is said.
    CalculationOutcome newScheme(const std::string& schemeName) const;

    // Recalculation mode: the schemes the caller marked. Says nothing of its own.
    CalculationOutcome recalculation() const;

    // "Recalculate All Schemes": the points, race lists, best birds and the twenty
    // CRPU award tables emptied, every row marked, then a recalculation; says so
    // even with an empty register.
    CalculationOutcome recalculateAll() const;

    // "Recalculate Selected Scheme": the scheme's own result rows deleted (the
    // points rows found by the first 30 characters of its name; the CRPU award
    // tables emptied for "CRPU Awards"), the scheme and the "MemberLimit" row
    // marked, every other row unmarked, then a recalculation.
    CalculationOutcome recalculateSelected(const std::string& schemeName) const;

private:
    // The races marked, counted by the engine with these limits, settled; the marks cleared.
    std::vector<std::string> run(std::optional<race::MemberLimits> limits) const;

    EngineParams m_settings;
};

}
