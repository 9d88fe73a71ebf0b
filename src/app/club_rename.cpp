#include "club_rename.h"

#include "race/settled_races.h"
#include "store/append_rows.h"
#include "store/bound_table.h"
#include "store/errors.h"
#include "store/job_unit.h"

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
    tables.push_back(store::openedTable(database, name));
    return *tables.back();
}

// Every row of the table whose field holds an old name gets the new one. The rows
// are found in one walk and written afterwards by bookmark: a new name may be
// another rename's old one (a swap), so a row written during the walk could come
// round again in an order that reads the name.
void renameIn(store::Table& table, const std::vector<std::string>& fields, const NameMap& renames)
{
    std::vector<std::string> present;
    for (const auto& f : fields)
        if (table.hasField(f))
            present.push_back(f);
    struct Change {
        store::Bookmark row;
        std::vector<std::pair<const std::string*, const std::string*>> fields;
    };
    std::vector<Change> changes;
    for (table.first(); !table.eof(); table.next()) {
        Change change{table.bookmark(), {}};
        for (const auto& f : present)
            if (const auto to = renames.find(table.asString(f)); to != renames.end())
                change.fields.emplace_back(&f, &to->second);
        if (!change.fields.empty())
            changes.push_back(std::move(change));
    }
    store::Transaction unit(table);
    for (const auto& change : changes) {
        if (!table.gotoBookmark(change.row))
            throw store::EngineError("A row to rename has gone.\nTable: " + table.tableName());
        table.edit();
        for (const auto& [field, newName] : change.fields)
            table.setString(*field, *newName);
        table.post();
    }
    unit.commit();
}

// The renamed rows of `Clubs` take their new names together: each goes and comes
// back under its new name with its other fields, so two names that swap never
// meet on the key.
void renameClubRows(store::Table& clubs, const std::vector<ClubRename>& renames)
{
    std::vector<store::FieldValues> moved;
    store::Transaction unit(clubs);
    for (const auto& r : renames) {
        if (!clubs.findKey({r.oldName}))
            continue;
        store::FieldValues row;
        for (const auto& field : clubs.definition().fields)
            row.emplace_back(field.name, clubs.value(field.name));
        // Set last, so the new name is what the row takes.
        row.emplace_back("OrgName", r.newName);
        moved.push_back(std::move(row));
        clubs.deleteRow();
    }
    store::appendRows(clubs, moved);
    unit.commit();
}

}

ClubRenameCascade::ClubRenameCascade(store::Table& clubs) : m_clubs(clubs)
{
    std::set<std::string> staying;
    for (m_clubs.first(); !m_clubs.eof(); m_clubs.next()) {
        const std::string name = m_clubs.asString("OrgName");
        const std::string changed = m_clubs.asString("ChangedName");
        if (!name.empty() && !changed.empty() && changed != name)
            m_renames.push_back({name, changed});
        else
            staying.insert(name);
    }
    m_clubs.first();

    std::set<std::string> taken;
    for (std::size_t i = 0; i < m_renames.size() && m_clashAt == SIZE_MAX; ++i)
        if (staying.count(m_renames[i].newName) || !taken.insert(m_renames[i].newName).second)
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
    for (const auto& r : m_renames)
        renames.emplace(r.oldName, r.newName);
    // One unit: the list taking the new names alone would leave a second OK
    // nothing to rename, and the other tables the old names for good.
    store::JobUnit job(database, clubRenameJob);
    // A club's name stands in a distance row for every member and station.
    job.joinLast(distances);
    renameClubRows(m_clubs, m_renames);
    renameIn(members, orgNameOnly, renames);
    for (store::Table* raceFile : raceFiles)
        renameIn(*raceFile, raceFileFields, renames);
    renameIn(distances, orgNameOnly, renames);
    renameIn(points, orgNameOnly, renames);
    job.commit();
    m_clubs.first();
    return true;
}

}
