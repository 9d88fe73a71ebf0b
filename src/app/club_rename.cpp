#include "club_rename.h"

#include "race/settled_races.h"

#include <map>
#include <memory>
#include <set>

namespace app {

namespace {

using NameMap = std::map<std::string, std::string>;
using OpenTables = std::vector<std::unique_ptr<store::Table>>;

// The race file's four name fields are tested each on its own: a row may name the
// club in one and another body in the next.
const std::vector<std::string> raceFileFields{"OrgName", "ClubName", "FedName", "DivName"};
const std::vector<std::string> orgNameOnly{"OrgName"};

store::Table& openTable(OpenTables& tables, const std::string& database, const std::string& name)
{
    tables.push_back(std::make_unique<store::Table>(database, name));
    tables.back()->open();
    return *tables.back();
}

// Every row of the table whose field holds an old name gets the new one. The old
// and new names never overlap, so one walk applies every rename exactly once.
void renameIn(store::Table& table, const std::vector<std::string>& fields, const NameMap& renames)
{
    std::vector<std::string> present;
    for (const auto& f : fields)
        if (table.hasField(f))
            present.push_back(f);
    store::Transaction unit(table);
    for (table.first(); !table.eof(); table.next()) {
        std::vector<std::pair<const std::string*, const std::string*>> changes;
        for (const auto& f : present)
            if (const auto to = renames.find(table.asString(f)); to != renames.end())
                changes.emplace_back(&f, &to->second);
        if (changes.empty())
            continue;
        table.edit();
        for (const auto& [field, newName] : changes)
            table.setString(*field, *newName);
        table.post();
    }
    unit.commit();
}

}

ClubRenameCascade::ClubRenameCascade(store::Table& clubs) : m_clubs(clubs)
{
    std::set<std::string> onList;
    for (m_clubs.first(); !m_clubs.eof(); m_clubs.next()) {
        const std::string name = m_clubs.asString("OrgName");
        const std::string changed = m_clubs.asString("ChangedName");
        onList.insert(name);
        if (!name.empty() && !changed.empty() && changed != name)
            m_renames.push_back({name, changed});
    }
    m_clubs.first();

    std::set<std::string> taken;
    for (std::size_t i = 0; i < m_renames.size() && m_clashAt == SIZE_MAX; ++i)
        if (onList.count(m_renames[i].newName) || !taken.insert(m_renames[i].newName).second)
            m_clashAt = i;
}

bool ClubRenameCascade::run()
{
    if (clash())
        return false;
    if (m_renames.empty())
        return true;

    const std::string& database = m_clubs.database();
    OpenTables tables;
    store::Table& members = openTable(tables, database, "MembersList1");
    store::Table& distances = openTable(tables, database, "DistanceRecord");
    store::Table& points = openTable(tables, database, "MainPointsRecord1");
    std::vector<store::Table*> raceFiles;
    for (const auto& raceFile : race::settledRaceFiles(database))
        raceFiles.push_back(&openTable(tables, database, raceFile));

    NameMap renames;
    {
        store::Transaction unit(m_clubs);
        for (const auto& r : m_renames) {
            renames.emplace(r.oldName, r.newName);
            if (!m_clubs.findKey({r.oldName}))
                continue;
            m_clubs.edit();
            m_clubs.setString("OrgName", r.newName);
            m_clubs.post();
        }
        unit.commit();
    }
    renameIn(members, orgNameOnly, renames);
    for (store::Table* raceFile : raceFiles)
        renameIn(*raceFile, raceFileFields, renames);
    renameIn(distances, orgNameOnly, renames);
    renameIn(points, orgNameOnly, renames);
    m_clubs.first();
    return true;
}

}
