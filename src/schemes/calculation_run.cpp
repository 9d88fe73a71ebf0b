#include "calculation_run.h"

#include "race/flown_flags.h"
#include "register_marks.h"
#include "scheme_results.h"

namespace schemes {

namespace {

std::string markFor(bool calculate) { return calculate ? calcYes : ""; }

}

SchemeCalculationRun::SchemeCalculationRun(EngineParams settings) : m_settings(std::move(settings)) {}

std::vector<std::string> SchemeCalculationRun::run(std::optional<race::MemberLimits> limits) const
{
    const std::string& database = m_settings.database;
    race::openRacesWithResults(database);
    EngineParams params = m_settings;
    params.memberLimits = std::move(limits);
    EngineOutcome outcome = PointsEngine::run(params);
    race::settleFlownFlags(database);
    clearMarks(database);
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
    const std::string& database = m_settings.database;
    clearAllSchemeResults(database);
    deleteUnnamedScheme(database);
    markSchemes(database, [](const std::string&) { return std::string(calcYes); });
    CalculationOutcome out = recalculation();
    out.message = allSchemesRecalculatedText;
    return out;
}

CalculationOutcome SchemeCalculationRun::recalculateSelected(const std::string& schemeName) const
{
    const std::string& database = m_settings.database;
    clearSchemeResults(database, schemeName);
    deleteUnnamedScheme(database);
    markSchemes(database,
                [&](const std::string& name) { return markFor(name == schemeName || name == memberLimitName); });
    CalculationOutcome out = recalculation();
    out.message = singleSchemeRecalculatedText;
    return out;
}

}
