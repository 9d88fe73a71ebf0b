// A race of the programme as a file to pass on. Race names may come from another
// organisation's programme, so each is held to the rule for race file names
// before it becomes a file name.
#pragma once
#include <string>
#include <variant>

namespace exchange {

struct RefusedRace {
    std::string message;   // names the race and says why
};

// The race's file name (the name and ".db"), or the refusal.
std::variant<std::string, RefusedRace> raceFileEntry(const std::string& raceName);

}
