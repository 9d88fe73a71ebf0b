#include "organisation_rename.h"

#include "store/errors.h"
#include "store/table.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace app {

namespace {

constexpr const char* settled = "Y";

const ui::LevelInfo& knownLevel(const std::string& code)
{
    const ui::LevelInfo* level = ui::findLevel(code);
    if (!level)
        throw std::invalid_argument("Unknown organisation level '" + code + "'");
    return *level;
}

bool raceFileExists(const std::string& database, const std::string& race)
{
    try {
        return store::Table(database, race).exists();
    } catch (const store::EngineError&) {
        return false;   // a name with a slash, say: no file was ever made for it
    }
}

}

std::vector<std::string> raceFilesFlown(const std::string& database, const std::string& flown)
{
    store::Table races(database, "RaceMap1");
    races.open();
    std::vector<std::string> names;
    for (races.first(); !races.eof(); races.next()) {
        if (races.asString("Flown") != flown)
            continue;
        const std::string name = races.asString("RaceName");
        const bool seen =
            std::any_of(names.begin(), names.end(), [&](const auto& n) { return store::sameName(n, name); });
        if (!seen && raceFileExists(database, name))
            names.push_back(name);
    }
    return names;
}

std::vector<std::string> settledRaceFiles(const std::string& database) { return raceFilesFlown(database, settled); }

OrganisationRenameCascade::OrganisationRenameCascade(std::string database, const std::string& levelCode)
    : m_database(std::move(database)), m_level(&knownLevel(levelCode))
{
}

bool OrganisationRenameCascade::applies(const std::string& oldName, const std::string& newName)
{
    return !oldName.empty() && oldName != newName;
}

void OrganisationRenameCascade::run(const std::string& oldName, const std::string& newName) const
{
    renameMembers(oldName, newName);
    for (const auto& race : settledRaceFiles(m_database))
        renameRaceFile(race, oldName, newName);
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

void OrganisationRenameCascade::renameRaceFile(const std::string& race, const std::string& oldName,
                                               const std::string& newName) const
{
    store::Table rows(m_database, race);
    // A race file holds every level's name; only this level's own is this
    // organisation. A club also stands in OrgName.
    const std::string nameField = ui::levelField(*m_level, "Name");
    const bool club = m_level->level == ui::Level::Club;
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
