#include "organisation_rename.h"

#include "race/settled_races.h"
#include "store/bound_table.h"
#include "store/job_unit.h"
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

bool OrganisationRenameCascade::post(store::Table& fixList, const std::string& oldName) const
{
    // The name as typed: a row whose name stays needs no other table.
    if (!applies(oldName, fixList.asString("OrgName"))) {
        fixList.post();
        return false;
    }
    const Tables tables = openTables();
    store::JobUnit job(m_database, organisationRenameJob);
    fixList.post();
    // Compared as stored: a name cut to its field's width is what the rows take.
    const std::string newName = fixList.asString("OrgName");
    const bool renamed = applies(oldName, newName);
    if (renamed)
        rename(tables, oldName, newName);
    job.commit();
    return renamed;
}

OrganisationRenameCascade::Tables OrganisationRenameCascade::openTables() const
{
    Tables tables;
    tables.push_back(store::openedTable(m_database, "MembersList1"));
    for (const auto& raceFile : race::settledRaceFiles(m_database))
        tables.push_back(store::openedTable(m_database, raceFile));
    return tables;
}

void OrganisationRenameCascade::rename(const Tables& tables, const std::string& oldName,
                                       const std::string& newName) const
{
    renameMembers(*tables.front(), oldName, newName);
    for (auto raceFile = tables.begin() + 1; raceFile != tables.end(); ++raceFile)
        renameRaceFile(**raceFile, oldName, newName);
}

void OrganisationRenameCascade::renameMembers(store::Table& members, const std::string& oldName,
                                              const std::string& newName) const
{
    // Walked by member number, which the rename leaves alone, so no row is met twice.
    for (members.first(); !members.eof(); members.next()) {
        if (members.asString("OrgName") != oldName)
            continue;
        members.edit();
        members.setString("OrgName", newName);
        members.post();
    }
}

void OrganisationRenameCascade::renameRaceFile(store::Table& rows, const std::string& oldName,
                                               const std::string& newName) const
{
    // A race file holds every level's name; only this level's own is this
    // organisation. A club also stands in OrgName.
    const std::string nameField = race::levelField(m_level, "Name");
    const bool club = m_level == race::Level::Club;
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
