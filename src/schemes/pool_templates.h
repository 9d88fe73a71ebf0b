// The season's pool templates per nomination level: normal pools (`<Level>NormalSet`)
// and progressive pools (`<Level>ProgSet`), kept in the order they were entered.
// Applying a normal template refreshes the per-race pools of the same name; a
// progressive template's ladder is computed in entry order and the per-race
// progressive pools keep the amounts the race entry gathered.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace schemes {

inline constexpr const char* pickLevelText = "First select the Level to Apply";

struct PoolTables {
    std::string normalSet, normalPools, progSet, progPools;
};

// The `NomsLevel` texts of `NomLevel`, in stored order.
std::vector<std::string> poolLevels(const std::string& database);

// The tables a level text selects; nothing for a text that is none of the seven.
std::optional<PoolTables> poolTables(const std::string& levelText);

// The message for a level whose tables the open organisation does not keep;
// nothing when both templates are there.
std::optional<std::string> missingLevelTables(const std::string& database, const std::string& levelText);

// Normal "OK": every per-race row named like a template row takes its `Value` and
// `P1st` .. `P10th`. Nothing for a level without tables (message).
std::optional<std::string> applyNormalTemplate(const std::string& database, const std::string& levelText);

// R(x): to the nearest whole number, halves to the even one.
double roundHalfEven(double value);

// Progressive "O K" with the ratio fields as typed: each row in entry order gets
// `BRatio`, `ERatio`, `Cost` = amount + C and `Payout` = P + BRatio x R(amount) /
// ERatio, then C := R(Cost) and P := R(Payout). The fields are checked first (a
// second field of 0 is refused); a message means no row changed.
std::optional<std::string> computeLadder(const std::string& database, const std::string& levelText,
                                         const std::string& beginRatio, const std::string& endRatio);

}
