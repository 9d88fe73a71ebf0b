#include "scheme_lists.h"

#include "store/append_rows.h"
#include "store/table.h"

namespace schemes {

namespace {

// Appends the row unless its key (the first `keyFields` values) is there already.
std::optional<std::string> addOnce(const std::string& database, const char* table, const store::FieldValues& row,
                                   const std::vector<store::Value>& key, const char* duplicate)
{
    store::Table list(database, table);
    list.open();
    if (list.findKey(key))
        return std::string(duplicate);
    store::appendRows(list, {row});
    return std::nullopt;
}

}

std::optional<std::string> addSchemeRace(const std::string& database, const std::string& scheme,
                                         const std::string& raceName)
{
    return addOnce(database, "SchemeRaces", {{"SchemeName", scheme}, {"RaceName", raceName}}, {scheme, raceName},
                   raceAlreadyAddedText);
}

std::optional<std::string> addSchemeMember(const std::string& database, const std::string& scheme,
                                           const std::string& memNo, const std::string& memberName)
{
    return addOnce(database, "SchemeMembers",
                   {{"SchemeName", scheme}, {"MemberName", memberName}, {"MemNo", memNo}}, {scheme, memNo},
                   memberAlreadyAddedText);
}

std::optional<std::string> addSchemeBird(const std::string& database, const std::string& scheme,
                                         const BirdItem& bird)
{
    return addOnce(database, "SchemeBirds",
                   {{"SchemeName", scheme},
                    {"Letters", bird.letters},
                    {"Year", bird.year},
                    {"RingNo", bird.ringNo},
                    {"MemberName", bird.memberName}},
                   {scheme, bird.memberName, bird.letters, bird.year, bird.ringNo}, birdAlreadyAddedText);
}

}
