// What the windows say per organisation level: the main window's lists and Add
// labels with their hints and messages, and the main option window's level title.
// The level itself and the names the data keep per level are race/level.h's.
#pragma once
#include "race/level.h"

#include <array>
#include <optional>
#include <string_view>

namespace ui {

using race::Level;

struct LevelInfo {
    Level level;
    const char* listName;       // the level's list on the main window
    const char* addLabelName;   // the label that adds an organisation of the level
    const char* addCaption;
    const char* addHint;
    const char* keyMessage;     // shown for a key typed into the level's list
    const char* title;          // `LevelTitle` of the main option window

    const char* code() const { return race::levelCode(level); }
};

inline constexpr std::array<LevelInfo, 4> levels{{
    {Level::Club, "ClubCombo", "ClubLable", "Add Club", "For use by individual Clubs",
     "Click on Add Club to add a new club", "Club Level"},
    {Level::Division, "SecCombo", "DivLable", "Add Division/Section", "To Combine several Club results",
     "Click on Add Division/Section to add a new Section", "Division / Section"},
    {Level::Federation, "FedCombo", "FedLable", "Add Union/Federation",
     "To combine all Club and/or Division/Group results",
     "Click on Add Federation/Union to add a new Federation/Union", "Union / Federation"},
    {Level::Combine, "ComCombo", "CombineLable", "Add Combine", "To combine several Union/Federation results",
     "Click on Add Combine to add a new combine", "Combine Level"},
}};

inline const LevelInfo& levelInfo(Level level) { return levels[static_cast<std::size_t>(level)]; }

// nullptr for a code that is none of the four.
inline const LevelInfo* findLevel(std::string_view code)
{
    const std::optional<Level> level = race::findLevel(code);
    return level ? &levelInfo(*level) : nullptr;
}

}
