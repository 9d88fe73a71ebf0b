/*
 * Carries a change or deletion of a member into the tables that refer to it. Each cascade opens
 * its tables in its constructor and runs over them in one job; neither writes the member's own
 * row. MemberChangeCascade also covers the settled race files, which MemberDeleteCascade leaves
 * alone. Its run makes no test for keys already taken, so clash has to be asked first with the
 * same numbers.
 */
#include "member_cascade.h"

#include "platform/paths.h"
#include "race/settled_races.h"
#include "store/bound_table.h"
#include "store/job_unit.h"
#include "register_tables.h"
#include "rows_with.h"

namespace registers {

namespace {

// Tells whether a member's rows lie together in the key, which lets rowsOfMember seek once and
// walk a short range. A table without a primary key answers false and is searched by rowsWith.
bool keyLeadsWithMemNo(const store::Table& table)
{
    const store::IndexDef* key = table.definition().primaryKey();
    if (!key)
        return false;
    const auto fields = store::splitFieldList(key->fields);
    return !fields.empty() && platform::sameNoCase(fields.front(), "MemNo");
}

bool anyMemberNamed(store::Table& members, const std::string& name)
{
    members.setFilter("MemberName", name);
    const bool found = !members.isEmpty();
    // The table stays open between calls, so a filter left on would narrow the next use of it.
    members.clearFilter();
    return found;
}

}

std::string memberChangeJob(const std::string& memNo)
{
    return "Change of member " + memNo;
}

std::string memberDeleteJob(const std::string& memNo)
{
    return "Deletion of member " + memNo;
}

std::string memberAddJob(const std::string& memNo)
{
    return "Adding of member " + memNo;
}

std::vector<store::Bookmark> rowsOfMember(store::Table& table, const std::string& memNo)
{
    std::vector<store::Bookmark> rows;
    if (keyLeadsWithMemNo(table)) {
        table.setIndexName("");
        if (table.findKey({memNo}))
            for (; !table.eof() && table.asString("MemNo") == memNo; table.next())
                rows.push_back(table.bookmark());
        return rows;
    }
    return rowsWith(table, "MemNo", memNo);
}

MemberChangeCascade::MemberChangeCascade(const std::string& database) : m_database(database)
{
    for (const auto& raceFile : race::settledRaceFiles(database))
        m_tables.push_back(store::openedTable(database, raceFile));
    for (const char* name : {birdsTable, distancesTable, pointsTable, schemeMembersTable})
        m_tables.push_back(store::openedTable(database, name));
}

MemberChangeCascade::~MemberChangeCascade() = default;

// Answers with the path of the first table in which giving the old member's rows the new number
// would meet a key already there. An unchanged number moves no key, so nothing is tested.
std::optional<std::string> MemberChangeCascade::clash(const std::string& oldMemNo, const std::string& newMemNo)
{
    if (oldMemNo == newMemNo)
        return std::nullopt;
    for (const auto& table : m_tables)
        if (keyTakenWith(*table, rowsOfMember(*table, oldMemNo), "MemNo", newMemNo))
            return table->filePath();
    return std::nullopt;
}

int MemberChangeCascade::run(const std::string& oldMemNo, const std::string& newMemNo, const std::string& newName)
{
    store::JobUnit job(m_database, memberChangeJob(oldMemNo));
    int changed = 0;
    for (const auto& table : m_tables) {
        // The bookmarks are gathered before any edit: writing MemNo can move a row within the key
        // and upset a walk in progress.
        const std::vector<store::Bookmark> rows = rowsOfMember(*table, oldMemNo);
        // Tables without a MemberName field get only the number.
        const bool named = table->hasField("MemberName");
        store::Transaction unit(*table);
        for (const auto& row : rows) {
            if (!table->gotoBookmark(row))
                continue;
            table->edit();
            table->setString("MemNo", newMemNo);
            if (named)
                table->setString("MemberName", newName);
            table->post();
            ++changed;
        }
        unit.commit();
    }
    job.commit();
    return changed;
}

MemberDeleteCascade::MemberDeleteCascade(const std::string& database) : m_database(database)
{
    for (const char* name : {birdsTable, distancesTable, pointsTable, schemeMembersTable})
        m_byNumber.push_back(store::openedTable(database, name));
    m_schemeBirds = store::openedTable(database, schemeBirdsTable);
    m_members = store::openedTable(database, membersTable);
}

MemberDeleteCascade::~MemberDeleteCascade() = default;

// Scheme birds are found by name, not number, so they stay while any member on file bears that
// name. The member's own row counts too: if it is still there when this runs, the scheme birds are
// kept.
int MemberDeleteCascade::run(const std::string& memNo, const std::string& memberName)
{
    store::JobUnit job(m_database, memberDeleteJob(memNo));
    int deleted = 0;
    for (const auto& table : m_byNumber)
        deleted += deleteRowsWith(*table, "MemNo", memNo);
    // A blank name would match every scheme bird without one.
    if (!memberName.empty() && !anyMemberNamed(*m_members, memberName))
        deleted += deleteRowsWith(*m_schemeBirds, "MemberName", memberName);
    job.commit();
    return deleted;
}

}
