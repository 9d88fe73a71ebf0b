/*
 * Stores a scheme's item list as a named group and copies a stored group into another scheme's
 * list. The table of kinds ties each list kind to its table, its fields and the one field that
 * identifies it, and saving, detecting and applying all go through it. A group is one row in
 * SchemeGroups plus one GroupDetail row per item, joined by GroupName. Applying reads the kind
 * from the first detail row before it touches the list.
 */
#include "saved_groups.h"

#include "scheme_lists.h"
#include "store/append_rows.h"
#include "store/job_unit.h"
#include "store/table.h"

namespace schemes {

namespace {

struct KindFields {
    ListKind kind;
    const char* listTable;
    std::vector<const char*> fields;   // copied between the list and the group
    // Members and birds both fill MemberName, so that field cannot tell them apart; MemNo and
    // RingNo can.
    const char* marker;                // the group field only this kind fills
    const char* words;                 // in messages
};

const KindFields kinds[] = {
    {ListKind::RaceName, "SchemeRaces", {"RaceName"}, "RaceName", "races"},
    {ListKind::MemberName, "SchemeMembers", {"MemberName", "MemNo"}, "MemNo", "members"},
    {ListKind::RingNo, "SchemeBirds", {"MemberName", "RingNo", "Letters", "Year"}, "RingNo", "birds"},
};

// Null for None, Second and Special, which have no item list; callers must test for it before
// using the fields.
const KindFields* fieldsOf(ListKind kind)
{
    for (const auto& k : kinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

// Scans the whole table and leaves its cursor at the end. IDs 3, 7 and 5 give 7; an empty table
// gives 0, so the first item ever saved gets ID 1.
std::int64_t highestId(store::Table& detail)
{
    std::int64_t top = 0;
    for (detail.first(); !detail.eof(); detail.next())
        top = std::max(top, detail.asInteger("ID"));
    return top;
}

// Adds one group item to the scheme's open list unless it is there.
void addItem(store::Table& list, const std::string& scheme, ListKind kind, const store::Table& detail)
{
    switch (kind) {
    case ListKind::RaceName: addSchemeRace(list, scheme, detail.asString("RaceName")); break;
    case ListKind::MemberName:
        addSchemeMember(list, scheme, detail.asString("MemNo"), detail.asString("MemberName"));
        break;
    case ListKind::RingNo:
        addSchemeBird(list, scheme,
                      {detail.asString("MemberName"), detail.asString("Letters"), detail.asString("Year"),
                       detail.asString("RingNo")});
        break;
    default: break;
    }
}

}

std::vector<std::string> groupNames(const std::string& database)
{
    store::Table groups(database, "SchemeGroups");
    groups.open();
    std::vector<std::string> names;
    for (groups.first(); !groups.eof(); groups.next())
        names.push_back(groups.asString("GroupName"));
    return names;
}

std::string groupSavingJob(const std::string& name) { return "Saving of the group " + name; }

std::string groupDeletionJob(const std::string& name) { return "Deletion of the group " + name; }

bool saveGroup(const std::string& database, const std::string& scheme, ListKind kind, const std::string& name)
{
    const KindFields* k = fieldsOf(kind);
    // A name of spaces alone counts as empty, but an accepted name is stored as passed, without
    // trimming.
    if (!k || name.find_first_not_of(' ') == std::string::npos)
        return false;
    store::Table list(database, k->listTable);
    list.open();
    store::Table groups(database, "SchemeGroups");
    groups.open();
    // The successful search also places the list on the scheme's first row, where the copying loop
    // below starts, so nothing may move this cursor in between.
    if (!list.findKey({scheme}) || groups.findKey({name}))
        return false;
    store::Table detail(database, "GroupDetail");
    detail.open();
    // The name and its items together: a name without items would refuse the
    // saving again, and items without a name are never shown.
    store::JobUnit job(database, groupSavingJob(name));
    job.joinLast(detail);
    store::appendRows(groups, {{{"GroupName", name}}});
    // Read once before the first item is added, then counted up in memory: with a highest ID of
    // 12, three items get 13, 14 and 15.
    std::int64_t id = highestId(detail) + 1;
    for (; !list.eof() && list.asString("SchemeName") == scheme; list.next()) {
        store::FieldValues row = {{"GroupName", name}, {"ID", id++}};
        for (const char* field : k->fields)
            row.emplace_back(field, list.asString(field));
        store::appendRows(detail, {row});
    }
    job.commit();
    return true;
}

void deleteGroup(const std::string& database, const std::string& name)
{
    store::Table detail(database, "GroupDetail");
    detail.open();
    store::Table groups(database, "SchemeGroups");
    groups.open();
    store::JobUnit job(database, groupDeletionJob(name));
    job.joinLast(detail);
    // There is no call to next here: the loop relies on a deletion bringing the following row
    // under the cursor, and checks the name again each time.
    if (detail.findKey({name}))
        while (!detail.eof() && detail.hasRow() && detail.asString("GroupName") == name)
            detail.deleteRow();
    if (groups.findKey({name}))
        groups.deleteRow();
    job.commit();
}

ListKind groupKind(const std::string& database, const std::string& name)
{
    store::Table detail(database, "GroupDetail");
    detail.open();
    if (!detail.findKey({name}))
        return ListKind::None;
    for (const auto& k : kinds)
        if (!detail.asString(k.marker).empty())
            return k.kind;
    return ListKind::None;
}

std::optional<std::string> applyGroup(const std::string& database, const std::string& scheme, ListKind kind,
                                      const std::string& name)
{
    const KindFields* wanted = fieldsOf(kind);
    if (!wanted)
        return std::nullopt;
    const ListKind found = groupKind(database, name);
    // An unknown or empty group comes back as None and is refused here as holding "no items". A
    // bird group asked for as races gives "holds birds, not races".
    if (found != kind) {
        const KindFields* have = fieldsOf(found);
        return "The group " + name + " holds " + (have ? have->words : "no items") + ", not " + wanted->words;
    }
    store::Table detail(database, "GroupDetail");
    detail.open();
    store::Table list(database, wanted->listTable);
    list.open();
    // The search result needs no test, because groupKind has just found a row under this name.
    for (detail.findKey({name}); !detail.eof() && detail.asString("GroupName") == name; detail.next())
        addItem(list, scheme, kind, detail);
    return std::nullopt;
}

}
