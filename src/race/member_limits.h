// Members' bird limits: how many birds of one member count in a race, kept in the
// scheme register's "MemberLimit" row. The points engine and the race reports read
// the row and choose a race's limit here, so both apply one rule.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace race {

inline constexpr const char* schemeRegisterTable = "SchemeRegister";
inline constexpr const char* memberLimitRowName = "MemberLimit";

// Night limits with a meaning of their own.
inline constexpr std::int64_t wholeRaceNightLimit = 99;   // the limit covers both days: never overnight
inline constexpr std::int64_t noNightLimit = 1000;        // an overnight race keeps the day limit

struct MemberLimits {
    std::optional<std::int64_t> day;       // none: no member is limited
    std::int64_t night = noNightLimit;
    bool operator==(const MemberLimits&) const = default;
};

struct MemberLimitRow {
    MemberLimits limits;
    bool flagged = false;   // `Calc` "Y": marked for the run in hand
};

// The "MemberLimit" row of `SchemeRegister` in `database` (alias or folder);
// nothing when there is none. An empty `MemberLimit` reads as no limit (not as 0,
// which would exclude every bird), an empty `NightLimit` as 1000; a stored 0 stays
// 0. Engine errors propagate.
std::optional<MemberLimitRow> readMemberLimitRow(const std::string& database);

// The limit in force in a race: the night limit in an overnight race unless it is
// 99 (the race counts as a day race) or 1000 (no night limit); otherwise the day
// limit. Nothing when there is no day limit.
std::optional<std::int64_t> raceMemberLimit(const MemberLimits& limits, bool overnight);

// A race is overnight when one of its rows carries a night time: a `NightTimeN`
// neither empty nor "00:00:00". Engine errors propagate.
bool isOvernightRace(const std::string& database, const std::string& raceName);

}
