/*
 * Adds picked races, members and birds to a scheme's lists, refusing an item that is already
 * there. Each kind supplies its row, its key and its refusal text, and one helper does the look-up
 * and the append. The overloads that take a database open the table and pass it on to those that
 * take an open table. An empty result means the row was added.
 */
#include "scheme_lists.h"

#include "store/append_rows.h"
#include "store/table.h"

namespace schemes {

namespace {

// Appends the row unless its key is there already.
std::optional<std::string> addOnce(store::Table& list, const store::FieldValues& row,
                                   const std::vector<store::Value>& key, const char* duplicate)
{
    // The look-up must come before the append, since it is what yields the message for a
    // duplicate.
    if (list.findKey(key))
        return std::string(duplicate);
    store::appendRows(list, {row});
    return std::nullopt;
}

// Opened on construction, so it can be passed at once as a `store::Table&`, which also selects the
// overload for an open table.
struct OpenList : store::Table {
    OpenList(const std::string& database, const char* table) : store::Table(database, table) { open(); }
};

}

std::optional<std::string> addSchemeRace(store::Table& list, const std::string& scheme, const std::string& raceName)
{
    return addOnce(list, {{"SchemeName", scheme}, {"RaceName", raceName}}, {scheme, raceName}, raceAlreadyAddedText);
}

std::optional<std::string> addSchemeMember(store::Table& list, const std::string& scheme, const std::string& memNo,
                                           const std::string& memberName)
{
    // The name is stored but is no part of the key: the same `MemNo` under another name is still a
    // duplicate.
    return addOnce(list, {{"SchemeName", scheme}, {"MemberName", memberName}, {"MemNo", memNo}}, {scheme, memNo},
                   memberAlreadyAddedText);
}

std::optional<std::string> addSchemeBird(store::Table& list, const std::string& scheme, const BirdItem& bird)
{
    // Key values go by position, not by field name, in the order `SchemeFilter::test` uses to find
    // the bird.
    return addOnce(list,
                   {{"SchemeName", scheme},
                    {"Letters", bird.letters},
                    {"Year", bird.year},
                    {"RingNo", bird.ringNo},
                    {"MemberName", bird.memberName}},
                   {scheme, bird.memberName, bird.letters, bird.year, bird.ringNo}, birdAlreadyAddedText);
}

std::optional<std::string> addSchemeRace(const std::string& database, const std::string& scheme,
                                         const std::string& raceName)
{
    OpenList list(database, "SchemeRaces");
    return addSchemeRace(list, scheme, raceName);
}

std::optional<std::string> addSchemeMember(const std::string& database, const std::string& scheme,
                                           const std::string& memNo, const std::string& memberName)
{
    OpenList list(database, "SchemeMembers");
    return addSchemeMember(list, scheme, memNo, memberName);
}

std::optional<std::string> addSchemeBird(const std::string& database, const std::string& scheme,
                                         const BirdItem& bird)
{
    OpenList list(database, "SchemeBirds");
    return addSchemeBird(list, scheme, bird);
}

}
