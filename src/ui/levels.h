// The four organisation levels and every name that differs by level, in one table,
// so no window repeats a switch on the level. Plain data without Qt: engines may
// read it too.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace ui {

enum class Level { Club, Division, Federation, Combine };

struct LevelInfo {
    Level level;
    const char* code;           // `OrganisationLevel`: "Club", "Divv", "Fedd", "Comb"
    const char* registry;       // the `LevelRegistry` table in the base folder
    const char* folder;         // `LevelFolder`, directly under the base folder
    const char* listName;       // the level's list on the main window
    const char* addLabelName;   // the label that adds an organisation of the level
    const char* addCaption;
    const char* addHint;
    const char* keyMessage;     // shown for a key typed into the level's list
    const char* title;          // `LevelTitle` of the main option window
    const char* fieldPrefix;    // "Club" of ClubName, ClubPosition, ClubMembers...
};

inline constexpr std::array<LevelInfo, 4> levels{{
    {Level::Club, "Club", "Clubs", "PavClub", "ClubCombo", "ClubLable", "Add Club",
     "For use by individual Clubs", "Click on Add Club to add a new club", "Club Level", "Club"},
    {Level::Division, "Divv", "Sections", "PavDiv", "SecCombo", "DivLable", "Add Division/Section",
     "To Combine several Club results", "Click on Add Division/Section to add a new Section",
     "Division / Section", "Div"},
    {Level::Federation, "Fedd", "Unions", "PavFed", "FedCombo", "FedLable", "Add Union/Federation",
     "To combine all Club and/or Division/Group results",
     "Click on Add Federation/Union to add a new Federation/Union", "Union / Federation", "Fed"},
    {Level::Combine, "Comb", "Combines", "PavComb", "ComCombo", "CombineLable", "Add Combine",
     "To combine several Union/Federation results", "Click on Add Combine to add a new combine",
     "Combine Level", "Comb"},
}};

inline const LevelInfo& levelInfo(Level level) { return levels[static_cast<std::size_t>(level)]; }

// nullptr for a code that is none of the four.
inline const LevelInfo* findLevel(std::string_view code)
{
    for (const auto& info : levels)
        if (code == info.code)
            return &info;
    return nullptr;
}

// The level's field of a family: levelField(Club, "Position") == "ClubPosition".
inline std::string levelField(const LevelInfo& info, std::string_view family)
{
    return std::string(info.fieldPrefix) + std::string(family);
}

}
