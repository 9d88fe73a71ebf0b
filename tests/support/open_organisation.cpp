/*
 * Applies the catalogue, points the alias at the folder and fills the shared values from the same
 * level and country, so that code reading either finds one organisation; the writers then add rows
 * to its tables.
 */
#include "open_organisation.h"

#include "catalogue/organisation_alias.h"
#include "catalogue/race_file.h"
#include "store/engine.h"
#include "ui/shared_values.h"

namespace testsupport {

void OpenOrganisation::open(race::Level level, int countryIndex)
{
    apply(level, countryIndex);
    store::engine().addAlias(catalogue::organisationAlias, folder());
    auto& shared = ui::shared();
    shared.baseFolder = base();
    shared.setOrganisationName(m_name);
    shared.organisationLevel = race::levelCode(level);
    shared.organisationFolder = folder();
    shared.countryIndex = countryIndex;
}

void OpenOrganisation::addMember(const std::string& memNo, const std::string& orgName) const
{
    addRow("MembersList1", {{"MemNo", memNo}, {"OrgName", orgName}});
}

void OpenOrganisation::addRace(const std::string& race, const std::string& flown, const std::vector<FieldValues>& rows,
                               bool withFile) const
{
    addRow("RaceMap1", {{"RaceName", race}, {"RaceType", "Normal Program Races"}, {"Flown", flown}});
    if (!withFile)
        return;
    // The race file is a table named after the race; it is created, with the columns for m_level,
    // before the rows go into it.
    store::Table(folder(), race).createTable(catalogue::raceFileDef(race, m_level));
    for (const auto& row : rows)
        addRow(race, row);
}

}
