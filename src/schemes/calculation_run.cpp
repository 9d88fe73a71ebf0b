#include "calculation_run.h"

#include "race/flown_flags.h"
#include "register_marks.h"
#include "scheme_results.h"
#include "store/job_unit.h"

namespace schemes {

namespace {

std::string markFor(bool calculate) { return calculate ? calcYes : ""; }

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
    race::openRacesWithResults(database);
    EngineParams params = m_settings;
    params.memberLimits = std::move(limits);
    EngineOutcome outcome = PointsEngine::run(params);
    // Settled races with their marks still standing, or the other way about, would
    // say the wrong thing about what is counted.
    store::JobUnit job(database, settlingJob);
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
    markSchemes(database, [&](const std::string& name) { return name == schemeName ? calcYes : calcNo; });
    std::optional<race::MemberLimits> limits;
    if (auto row = race::readMemberLimitRow(database))
        limits = row->limits;
    out.notes = run(limits);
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

CalculationOutcome SchemeCalculationRun::recalculateAll() const
{
    clearAndMarkAll(m_settings.database);
    CalculationOutcome out = recalculation();
    out.message = allSchemesRecalculatedText;
    return out;
}

CalculationOutcome SchemeCalculationRun::recalculateSelected(const std::string& schemeName) const
{
    clearAndMarkSelected(m_settings.database, schemeName);
    CalculationOutcome out = recalculation();
    out.message = singleSchemeRecalculatedText;
    return out;
}

}
