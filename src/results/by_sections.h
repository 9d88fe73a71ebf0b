// The sections a race result prints "By" itself after the board: the normal pool
// payouts, then the nomination results. The pools and nominations engines fill
// these in; while they are empty nothing is appended.
#pragma once
#include "race/level.h"

#include <functional>
#include <string>

namespace results {

class ResultSheet;

struct ByPrintContext {
    std::string database;
    std::string raceName;
    race::Level level = race::Level::Club;
};

struct ByPrintSections {
    std::function<void(const ByPrintContext&, ResultSheet&)> normalPools;
    std::function<void(const ByPrintContext&, ResultSheet&)> nominations;
};

// The program's one set, filled in once at start.
ByPrintSections& byPrintSections();

}
