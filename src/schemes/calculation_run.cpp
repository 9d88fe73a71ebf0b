#include "calculation_run.h"

#include "race/flown_flags.h"
#include "register_marks.h"
#include "scheme_results.h"
#include "store/job_unit.h"
#include "store/table.h"

namespace schemes {

namespace {

std::string markFor(bool calculate) { return calculate ? calcYes : ""; }

// A run's unit, whose commit point is the points table: the file a run writes
// most, so its rows cost no recording. Opened inside another run's unit, it is
// part of that one.
class RunUnit {
public:
    RunUnit(const std::string& database, const char* job) : m_points(database, pointsTable), m_job(database, job)
    {
        m_points.open();
        m_job.joinLast(m_points);
    }
    void commit() { m_job.commit(); }

private:
    store::Table m_points;   // closed after the unit has ended
    store::JobUnit m_job;
};

}

void clearAndMarkAll(const std::string& database)
{
    store::JobUnit job(database, allSchemesJob);
    clearAllSchemeResults(database);
    deleteUnnamedScheme(database);
    markSchemes(database, [](const std::string&) { return std::string(calcYes); });
    job.commit();
}

void clearAndMarkSelected(const std::string& database, const std::string& schemeName)
{
    store::JobUnit job(database, selectedSchemeJob);
    clearSchemeResults(database, schemeName);
    deleteUnnamedScheme(database);
    markSchemes(database,
                [&](const std::string& name) { return markFor(name == schemeName || name == memberLimitName); });
    job.commit();
}

SchemeCalculationRun::SchemeCalculationRun(EngineParams settings) : m_settings(std::move(settings)) {}

std::vector<std::string> SchemeCalculationRun::run(std::optional<race::MemberLimits> limits) const
{
    const std::string& database = m_settings.database;
    // One unit from the races' opening to their settling: a run cut short would
    // leave half the results and its races open ("N"), where the member cascade,
    // which reaches settled races only, passes them over.
    RunUnit job(database, calculationJob);
    race::openRacesWithResults(database);
    EngineParams params = m_settings;
    params.memberLimits = std::move(limits);
    EngineOutcome outcome = PointsEngine::run(params);
    race::settleFlownFlags(database);
    clearMarks(database);
    job.commit();
    return std::move(outcome.notes);
}

CalculationOutcome SchemeCalculationRun::newScheme(const std::string& schemeName) const
{
    const std::string& database = m_settings.database;
    CalculationOutcome out;
    if (registerIsEmpty(database))
        return out;
    // The marks are the run's: a kill leaves them as they were, not set for a run
    // that never happened.
    RunUnit job(database, calculationJob);
    markSchemes(database, [&](const std::string& name) { return name == schemeName ? calcYes : calcNo; });
    std::optional<race::MemberLimits> limits;
    if (auto row = race::readMemberLimitRow(database))
        limits = row->limits;
    out.notes = run(limits);
    job.commit();
    out.message = newSchemeCalculatedText;
    return out;
}

CalculationOutcome SchemeCalculationRun::recalculation() const
{
    const std::string& database = m_settings.database;
    CalculationOutcome out;
    if (registerIsEmpty(database))
        return out;
    std::optional<race::MemberLimits> limits;
    if (auto row = race::readMemberLimitRow(database); row && row->flagged)
        limits = row->limits;
    out.notes = run(limits);
    return out;
}

// The clearing and the run are one unit: a kill leaves the old results standing
// rather than none until the next run, and the cleared points rows, which lie in
// the commit point, need no recording.
CalculationOutcome SchemeCalculationRun::recalculateAll() const
{
    RunUnit job(m_settings.database, allSchemesJob);
    clearAndMarkAll(m_settings.database);
    CalculationOutcome out = recalculation();
    job.commit();
    out.message = allSchemesRecalculatedText;
    return out;
}

CalculationOutcome SchemeCalculationRun::recalculateSelected(const std::string& schemeName) const
{
    RunUnit job(m_settings.database, selectedSchemeJob);
    clearAndMarkSelected(m_settings.database, schemeName);
    CalculationOutcome out = recalculation();
    job.commit();
    out.message = singleSchemeRecalculatedText;
    return out;
}

}
