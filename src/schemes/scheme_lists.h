// The item lists of a scheme: the races, members and birds picked one click at a
// time. An item the scheme lists already is refused with a message and nothing
// is added.
#pragma once
#include <optional>
#include <string>

namespace store {
class Table;
}

namespace schemes {

inline constexpr const char* raceAlreadyAddedText = "Race Already added to list";
inline constexpr const char* memberAlreadyAddedText = "Member Already added to list";
inline constexpr const char* birdAlreadyAddedText = "Bird Already added to list";

// A bird as the register and the scheme's list key it.
struct BirdItem {
    std::string memberName, letters, year, ringNo;
};

// Each adds one row to the scheme's list, or says why not.
std::optional<std::string> addSchemeRace(const std::string& database, const std::string& scheme,
                                         const std::string& raceName);
std::optional<std::string> addSchemeMember(const std::string& database, const std::string& scheme,
                                           const std::string& memNo, const std::string& memberName);
std::optional<std::string> addSchemeBird(const std::string& database, const std::string& scheme,
                                         const BirdItem& bird);

// The same on the list table already open (`SchemeRaces`, `SchemeMembers` or
// `SchemeBirds`), for a caller adding many items.
std::optional<std::string> addSchemeRace(store::Table& list, const std::string& scheme, const std::string& raceName);
std::optional<std::string> addSchemeMember(store::Table& list, const std::string& scheme, const std::string& memNo,
                                           const std::string& memberName);
std::optional<std::string> addSchemeBird(store::Table& list, const std::string& scheme, const BirdItem& bird);

}
