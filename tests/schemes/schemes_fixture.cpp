/*
 * Turns short descriptions of birds, schemes and limits into table rows, runs the engine over the
 * same folder and level, and reads single fields back as text. The field names for member and
 * pigeon totals follow the open level, so one test body can serve a club, a combine or a higher
 * level. `params` is the common source of settings for the engine and the calculation run, and its
 * default REDEV step only records the modes asked for.
 */
#include "schemes_fixture.h"

#include "catalogue/race_file.h"
#include "race/failed_to_ring_out.h"
#include "race/level_passes.h"
#include "store/table.h"

void SchemesTest::addRace(const std::string& race, const std::string& flown, const std::vector<Bird>& birds,
                          long long members, long long pigeons) const
{
    std::vector<testsupport::FieldValues> rows;
    const race::UnitFields unit = race::unitFields(m_level);
    const race::LevelFieldSet level = race::levelFieldSet(m_level);
    for (const Bird& b : birds) {
        // A bird's own unit totals win over the race's, and a total of 0 counts as given because
        // the test is whether the optional holds a value.
        testsupport::FieldValues row = {
            {"MemNo", b.memNo},        {"Letters", b.letters},   {"Year", "2025"},
            {"RingNo", b.ringNo},      {"Velocity", b.velocity}, {"Distance", b.distance},
            {"ClubName", b.club},      {"MemberName", "M " + b.memNo},
            {unit.members, b.unitMembers.value_or(members)},
            {unit.pigeons, b.unitPigeons.value_or(pigeons)},
        };
        // Where the level's own fields are the unit's, the totals are already in the row, and
        // adding them again would put the race's figures over a bird's own. Where they differ, a
        // bird with `unitMembers` 7 in a race of 12 carries 7 for its unit and 12 for the level.
        if (level.members != unit.members) {
            row.emplace_back(level.members, members);
            row.emplace_back(level.pigeons, pigeons);
        }
        if (!b.nightTime.empty())
            row.emplace_back("NightTimeN", b.nightTime);
        if (!b.fedName.empty())
            row.emplace_back("FedName", b.fedName);
        if (!b.orgName.empty())
            row.emplace_back("OrgName", b.orgName);
        row.insert(row.end(), b.more.begin(), b.more.end());
        rows.push_back(std::move(row));
    }
    OpenOrganisation::addRace(race, flown, rows);
}

// All failed rows share the same ring values, so within a race only the member number tells them
// apart.
void SchemesTest::addFailedRow(const std::string& race, const std::string& memNo, const std::string& club) const
{
    addRow(race, {{"MemNo", memNo},
                  {"Letters", race::kNoRing},
                  {"Year", race::kNoRingYear},
                  {"RingNo", race::kNoRing},
                  {"Velocity", race::kFailedToRingOutVelocity},
                  {"ClubName", club}});
}

void SchemesTest::addScheme(const std::string& name, const testsupport::FieldValues& more) const
{
    testsupport::FieldValues row = {{"SchemeName", name}};
    row.insert(row.end(), more.begin(), more.end());
    addRow("SchemeRegister", row);
}

void SchemesTest::setOrgName(const std::string& name) const
{
    // The first row is changed if there is one and a row is added only to an empty table, so
    // calling this twice renames the organisation instead of leaving two rows.
    store::Table fix(folder(), "FixList");
    fix.open();
    fix.first();
    if (fix.hasRow())
        fix.edit();
    else
        fix.append();
    fix.setString("OrgName", name);
    fix.post();
}

void SchemesTest::addMemberLimitRow(std::optional<long long> day, std::optional<long long> night,
                                    const std::string& calc) const
{
    // A limit passed as nullopt is left out of the row altogether, which differs from a limit of
    // 0, written as a value.
    testsupport::FieldValues row = {{"SchemeName", "MemberLimit"}, {"SpecialLimit", "Member"}, {"Calc", calc}};
    if (day)
        row.emplace_back("MemberLimit", *day);
    if (night)
        row.emplace_back("NightLimit", *night);
    addRow("SchemeRegister", row);
}

schemes::EngineParams SchemesTest::params() const
{
    schemes::EngineParams p;
    p.database = folder();
    p.level = m_level;
    p.currentYear = 2026;
    // The recorder holds a pointer to the fixture, so the settings must not be used after the test
    // object is gone. A test that wants the league's own step sets `redev` to null on its copy.
    p.redev = [this](const std::string& mode) { m_redevCalls.push_back(mode); };
    return p;
}

schemes::EngineOutcome SchemesTest::runEngine(std::optional<race::MemberLimits> limits) const
{
    schemes::EngineParams p = params();
    p.memberLimits = limits;
    return schemes::PointsEngine::run(p);
}

std::vector<std::string> SchemesTest::byVelocity(const std::string& race, const std::string& field) const
{
    return column(race, field, catalogue::raceIndexNames(race).velocity);
}

std::string SchemesTest::flown(const std::string& race) const
{
    // Both columns are read in the same default order, so one index points at the same race in
    // each. The "?" at the end tells a race without a programme row from one whose flag is empty.
    const auto names = column("RaceMap1", "RaceName");
    const auto flags = column("RaceMap1", "Flown");
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == race)
            return flags[i];
    return "?";
}
