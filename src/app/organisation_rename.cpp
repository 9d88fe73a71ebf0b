#include "organisation_rename.h"

#include "race/settled_races.h"
#include "store/table.h"

#include <stdexcept>

namespace app {

namespace {

race::Level knownLevel(const std::string& code)
{
    const auto level = race::findLevel(code);
    if (!level)
        throw std::invalid_argument("Unknown organisation level '" + code + "'");
    return *level;
}

}

OrganisationRenameCascade::OrganisationRenameCascade(std::string database, const std::string& levelCode)
    : m_database(std::move(database)), m_level(knownLevel(levelCode))
{
}

bool OrganisationRenameCascade::applies(const std::string& oldName, const std::string& newName)
{
    return !oldName.empty() && oldName != newName;
}

void OrganisationRenameCascade::run(const std::string& oldName, const std::string& newName) const
{
    renameMembers(oldName, newName);
    for (const auto& raceFile : race::settledRaceFiles(m_database))
        renameRaceFile(raceFile, oldName, newName);
}

void OrganisationRenameCascade::renameMembers(const std::string& oldName, const std::string& newName) const
{
    store::Table members(m_database, "MembersList1");
    members.open();
    // Walked by member number, which the rename leaves alone, so no row is met twice.
    for (members.first(); !members.eof(); members.next()) {
        if (members.asString("OrgName") != oldName)
            continue;
        members.edit();
        members.setString("OrgName", newName);
        members.post();
    }
}

void OrganisationRenameCascade::renameRaceFile(const std::string& raceFile, const std::string& oldName,
                                               const std::string& newName) const
{
    store::Table rows(m_database, raceFile);
    // A race file holds every level's name; only this level's own is this
    // organisation. A club also stands in OrgName.
    const std::string nameField = race::levelField(m_level, "Name");
    const bool club = m_level == race::Level::Club;
    rows.open();
    for (rows.first(); !rows.eof(); rows.next()) {
        if (rows.asString(nameField) != oldName)
            continue;
        rows.edit();
        rows.setString(nameField, newName);
        if (club)
            rows.setString("OrgName", newName);
        rows.post();
    }
}

}
