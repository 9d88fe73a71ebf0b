// The four organisation levels and the names the data keep per level: the code
// `OrganisationLevel` holds, the prefix of a level's fields in a race file, the
// level's registry and its folder. Plain data with nothing below it, so the
// catalogue reads it too; windows add their captions in ui/levels.h.
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace race {

enum class Level { Club, Division, Federation, Combine };

struct LevelNames {
    Level level;
    const char* code;          // `OrganisationLevel`: "Club", "Divv", "Fedd", "Comb"
    const char* fieldPrefix;   // "Club" of ClubName, ClubPosition, ClubMembers...
    const char* registry;      // the `LevelRegistry` table in the base folder
    const char* folder;        // `LevelFolder`, directly under the base folder
};

inline constexpr std::array<LevelNames, 4> levels{{
    {Level::Club, "Club", "Club", "Clubs", "PavClub"},
    {Level::Division, "Divv", "Div", "Sections", "PavDiv"},
    {Level::Federation, "Fedd", "Fed", "Unions", "PavFed"},
    {Level::Combine, "Comb", "Comb", "Combines", "PavComb"},
}};

inline constexpr const LevelNames& names(Level level) { return levels[static_cast<std::size_t>(level)]; }
inline constexpr const char* levelCode(Level level) { return names(level).code; }

// The level of a code, matched exactly; nothing for any other text.
inline constexpr std::optional<Level> findLevel(std::string_view code)
{
    for (const auto& entry : levels)
        if (code == entry.code)
            return entry.level;
    return std::nullopt;
}

// The level's field of a family: levelField(Level::Club, "Position") == "ClubPosition".
inline std::string levelField(Level level, std::string_view family)
{
    return std::string(names(level).fieldPrefix) + std::string(family);
}

}
