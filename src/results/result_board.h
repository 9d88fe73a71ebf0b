// The board: the numbered birds at the head of a race result, walked in velocity
// order. At a club the included birds that may print are numbered without gaps;
// above a club an excluded bird (beyond its member's limit) uses up its number,
// so the board shows a gap, and it may be the reference bird. Failed-to-ring-out
// rows and birds without velocity never print and take no number at either level.
#pragma once
#include "race/level.h"
#include "scheme_selection.h"
#include "sheet_bird.h"
#include "store/append_rows.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace store {
class Table;
}

namespace results {

class SortBuffer;

struct BoardBird {
    SheetBird bird;
    store::FieldValues row;   // the sheet's board row
};

struct Board {
    std::vector<BoardBird> birds;   // in board order
    std::optional<double> referenceReleaseDate, referenceReleaseTime;
    std::set<std::string> members;  // members with a bird printed
};

struct BoardRules {
    race::Level level = race::Level::Club;
    std::int64_t places = 0;
    double varLimit = 0;   // seconds of clock variation allowed per hour run
};

// Walks the race file (open on its "Vel" index) from its first row, the scheme
// filter deciding which rows may print, and adds each printed bird to `ranks`.
Board buildBoard(store::Table& raceFile, const BoardRules& rules, const SchemeRowFilter& filter, SortBuffer& ranks);

// The member ranks over the printed birds in `ranks`: a member's later birds show
// their rank (2 to 32) in `BirdsShipped`; at a club a fastest bird whose member
// shipped 0 shows 1.
void applyMemberRanks(Board& board, SortBuffer& ranks, race::Level level);

}
