// A race-file row read as the result sheet prints it, and the ring that names a
// bird in the scratch table `RaceTemp1`.
#pragma once
#include "result_sheet.h"
#include "to_win.h"

#include <string>
#include <tuple>

namespace store {
class Table;
}

namespace results {

// MemNo, Letters, Year, RingNo: the primary key of a race file and of `RaceTemp1`.
using BirdKey = std::tuple<std::string, std::string, std::string, std::string>;

// The row the race file stands on.
SheetBird sheetBird(const store::Table& raceFile);
BirdKey birdKey(const store::Table& table);
BirdKey birdKey(const SheetBird& bird);
Arrival arrival(const store::Table& raceFile);

}
