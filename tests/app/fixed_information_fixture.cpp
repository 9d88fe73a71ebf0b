/*
 * Registers an organisation's folder and level in the engine's alias and the shared values, then
 * writes member and race rows to its tables; open() must run before addRace() creates a file,
 * whose layout takes the stored level.
 */
#include "fixed_information_fixture.h"

#include "app/organisation_opening.h"
#include "store/engine.h"
#include "catalogue/race_file.h"
#include "ui/shared_values.h"

void FixedInformationTest::open(race::Level level, int countryIndex)
{
    m_level = level;
    apply(level, countryIndex);
    store::engine().addAlias(app::organisationAlias, folder());
    ui::shared().organisationLevel = race::levelCode(level);
    ui::shared().organisationFolder = folder();
}

// Clears what open() set outside the fixture, so it does not carry over into the next test.
void FixedInformationTest::TearDown()
{
    store::engine().deleteAlias(app::organisationAlias);
    ui::shared().organisationLevel.clear();
    ui::shared().organisationFolder.clear();
}

void FixedInformationTest::addMember(const std::string& memNo, const std::string& orgName) const
{
    addRow("MembersList1", {{"MemNo", memNo}, {"OrgName", orgName}});
}

// Without `withFile` the race is only a programme row and `rows` is ignored.
void FixedInformationTest::addRace(const std::string& race, const std::string& flown, const std::vector<Row>& rows,
                                   bool withFile) const
{
    addRow("RaceMap1", {{"RaceName", race}, {"RaceType", "Normal Program Races"}, {"Flown", flown}});
    if (!withFile)
        return;
    // Created even when `rows` is empty, which leaves a race file without records.
    store::Table(folder(), race).createTable(catalogue::raceFileDef(race, m_level));
    for (const auto& row : rows)
        addRow(race, row);
}
