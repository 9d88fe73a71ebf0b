/*
 * Keeps a folder of SQLite files, one database per table with its rows in a table named data, and
 * runs the scheme-list jobs on them as plain SQL. The tables have to be created before they are
 * filled or a job is run, because the jobs prepare their statements against data straight away.
 * The methods share nothing but the folder: they open files by path and leave their results in
 * them. The two jobs that must land whole join their files to a RawUnit and commit it last, while
 * the deletions commit file by file.
 */
#include "raw_scheme_lists.h"

#include "raw_file.h"
#include "raw_sql.h"
#include "raw_unit.h"

#include "catalogue/catalogue_entry.h"
#include "race/level.h"

#include <filesystem>

namespace bench {

namespace {

const char* const listTables[] = {"SchemeRaces",      "SchemeMembers",      "SchemeBirds",
                                  "SchemeBirdGroup",  "SchemeSecondList",   "SchemesSpecialList"};
const char* const allTables[] = {"SchemeRegister", "SchemeRaces",      "SchemeMembers",      "SchemeBirds",
                                 "SchemeBirdGroup", "SchemeSecondList", "SchemesSpecialList", "BestBird4",
                                 "MembersRaceList1", "MainPointsRecord1", "RaceMap1",          "MembersList1",
                                 "SchemeGroups",    "GroupDetail"};

// Deletes, in one transaction, the rows a keyed walk finds while `field` holds `name`.
void deleteWhile(RawFile& file, const std::string& order, const std::string& name)
{
    file.exec("BEGIN IMMEDIATE");
    // The rowids are gathered before the first delete, so the walk does not step through a table
    // that is changing under it.
    std::vector<std::int64_t> found;
    {
        // The order is pasted into the SQL because a bound parameter cannot stand for a column, so
        // callers must pass fixed text from the code; the name is bound.
        Statement walk(file.db(), "SELECT rowid FROM data WHERE \"SchemeName\" = ? ORDER BY " + order);
        walk.bind(1, name);
        while (walk.row())
            found.push_back(walk.integer(0));
    }
    Statement remove(file.db(), "DELETE FROM data WHERE rowid = ?");
    for (std::int64_t row : found)
        remove.query({row});
    file.exec("COMMIT");
}

}

RawSchemeLists::RawSchemeLists(std::string folder) : m_folder(std::move(folder))
{
    // Uses the member because the parameter has been moved from. A folder that already exists is
    // left as it is.
    std::filesystem::create_directories(m_folder);
}

std::string RawSchemeLists::path(const std::string& table) const { return m_folder + "/" + table + ".db"; }

void RawSchemeLists::create() const
{
    // The look-up's result is dereferenced at once, so a name added to the array needs a catalogue
    // entry.
    for (const char* table : allTables)
        RawFile(path(table)).create(catalogue::findCatalogueEntry(table)->layoutAt(race::Level::Club));
}

void RawSchemeLists::fill(const Tables& tables) const
{
    for (const auto& [table, rows] : tables)
        RawFile(path(table)).insert(rows);
}

void RawSchemeLists::empty(const std::string& table) const { RawFile(path(table)).exec("DELETE FROM data"); }

std::int64_t RawSchemeLists::rows(const std::string& table) const
{
    return RawFile(path(table)).rowCount();
}

void RawSchemeLists::deleteScheme(const std::string& name) const
{
    {
        RawFile reg(path("SchemeRegister"));
        Statement remove(reg.db(), "DELETE FROM data WHERE \"SchemeName\" = ?");
        remove.query({name});
    }
    for (const char* table : listTables) {
        RawFile file(path(table));
        deleteWhile(file, "rowid", name);
    }
    for (const char* table : {"BestBird4", "MembersRaceList1"}) {
        RawFile file(path(table));
        deleteWhile(file, "rowid", name);
    }
    RawFile points(path("MainPointsRecord1"));
    // This table is searched by the first 30 bytes of the name: a 34-byte scheme name loses its
    // last 4, a shorter one passes unchanged.
    deleteWhile(points, "\"Points\"", name.substr(0, 30));
}

void RawSchemeLists::addAllRacesAndMembers(const std::string& scheme) const
{
    // One unit, as the answer is: the scheme's row and its lists, each file in one
    // transaction committed at the end.
    RawUnit unit;
    RawFile& schemes = unit.open(path("SchemeRegister"));
    // Stays false when the register has no such scheme; the races are then skipped, but the
    // members are still added.
    bool allRaces = false;
    {
        Statement row(schemes.db(), "SELECT rowid, \"Race\" FROM data WHERE \"SchemeName\" = ?");
        if (row.query({scheme})) {
            unit.join(schemes.db());
            Statement(schemes.db(), "UPDATE data SET \"PointBasis\" = 'FirstN', \"Bird\" = 'Best1', "
                                    "\"Member\" = 'SelectS' WHERE rowid = ?")
                .query({row.integer(0)});
            // The select still stands on its row after the update, which does not touch Race, so
            // the value can be read here.
            allRaces = row.text(1) == "All";
        }
    }
    const std::pair<const char*, const char*> lists[] = {{"RaceMap1", "SchemeRaces"},
                                                         {"MembersList1", "SchemeMembers"}};
    for (const auto& [from, to] : lists) {
        const bool races = std::string(from) == "RaceMap1";
        if (races && !allRaces)
            continue;
        RawFile source(path(from));
        // The target is opened through the unit and not as a local file like the source, since its
        // transaction must last beyond this turn of the loop, until the commit at the end.
        RawFile& target = unit.open(path(to));
        unit.join(target.db());
        Statement walk(source.db(), races ? "SELECT \"RaceName\" FROM data ORDER BY \"RaceName\", \"RaceType\""
                                          : "SELECT \"MemNo\", \"MemberName\" FROM data ORDER BY \"MemNo\"");
        const std::string key = races ? "\"RaceName\"" : "\"MemNo\"";
        Statement find(target.db(), "SELECT rowid FROM data WHERE \"SchemeName\" = ? AND " + key + " = ?");
        Statement add(target.db(), races ? "INSERT INTO data (\"SchemeName\", \"RaceName\") VALUES (?, ?)"
                                         : "INSERT INTO data (\"SchemeName\", \"MemNo\", \"MemberName\") VALUES (?, ?, ?)");
        while (walk.row()) {
            const std::string item = walk.text(0);
            // The search runs on the connection that inserts, so it sees rows added a moment ago.
            // A race name that RaceMap1 holds under two race types is added on the first and
            // skipped on the second.
            if (find.query({scheme, item}))
                continue;
            if (races)
                add.query({scheme, item});
            else
                add.query({scheme, item, walk.text(1)});
        }
    }
    unit.commit();
}

void RawSchemeLists::saveGroup(const std::string& scheme, const std::string& group) const
{
    RawFile groups(path("SchemeGroups"));
    RawFile detail(path("GroupDetail"));
    RawFile members(path("SchemeMembers"));
    Statement used(groups.db(), "SELECT rowid FROM data WHERE \"GroupName\" = ?");
    // A group name already in use ends the job before anything is written, so an existing group
    // keeps its items.
    if (used.query({group}))
        return;
    // The name and its items are one unit, as the saving is: each file in one
    // transaction committed at the end.
    RawUnit unit;
    unit.join(detail.db());
    unit.join(groups.db());
    Statement(groups.db(), "INSERT INTO data (\"GroupName\") VALUES (?)").query({group});
    Statement top(detail.db(), "SELECT max(\"ID\") FROM data");
    top.row();
    // IDs run on across the groups: with 41 as the highest, three members get 42, 43 and 44. On an
    // empty table max gives null, which becomes 0, and numbering starts at 1.
    std::int64_t id = top.integerOrNone(0).value_or(0) + 1;
    Statement walk(members.db(),
                   "SELECT \"MemberName\", \"MemNo\" FROM data WHERE \"SchemeName\" = ? ORDER BY \"MemNo\"");
    walk.bind(1, scheme);
    Statement add(detail.db(),
                  "INSERT INTO data (\"GroupName\", \"ID\", \"MemberName\", \"MemNo\") VALUES (?, ?, ?, ?)");
    while (walk.row())
        add.query({group, id++, walk.text(0), walk.text(1)});
    unit.commit();
}

void RawSchemeLists::applyGroup(const std::string& scheme, const std::string& group) const
{
    RawFile detail(path("GroupDetail"));
    RawFile members(path("SchemeMembers"));
    Statement walk(detail.db(),
                   "SELECT \"MemberName\", \"MemNo\" FROM data WHERE \"GroupName\" = ? ORDER BY \"ID\"");
    walk.bind(1, group);
    // A member counts as listed by number alone, so one already in the scheme keeps the name it
    // has there, and a number held twice in the group goes in once.
    Statement find(members.db(), "SELECT rowid FROM data WHERE \"SchemeName\" = ? AND \"MemNo\" = ?");
    Statement add(members.db(),
                  "INSERT INTO data (\"SchemeName\", \"MemNo\", \"MemberName\") VALUES (?, ?, ?)");
    while (walk.row()) {
        if (find.query({scheme, walk.text(1)}))
            continue;
        // No transaction is open here, so each insert commits by itself. The walk gives name then
        // number, the reverse of the insert's order.
        add.query({scheme, walk.text(1), walk.text(0)});
    }
}

}
