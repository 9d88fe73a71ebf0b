// What the race entry and the clock import keep besides a bird's race-file row:
// the bird in the member's birds of the race (`RaceTemp2`, marked as being
// entered until the positions are copied back), in the birds offered for picking
// (`BirdList`) and in the bird register. Each works on a table the caller holds
// open, so a batch opens each table once. Engine errors propagate.
#pragma once
#include "registers/bird_registration.h"

#include <cstdint>
#include <optional>
#include <string>

namespace store {
class Table;
}

namespace racecalc {

// A clocked bird as the member's lists keep it.
struct ListedBird {
    std::string memNo, memberName, ringNo, letters, year, colour, sex;

    registers::BirdKey key() const { return {memNo, letters, year, ringNo}; }
};

// The bird's line in `RaceTemp2`: its clock time as typed, its clock variation and velocity text.
struct MemberBirdLine {
    std::string hours, minutes, seconds;
    std::int64_t clockVar = 0;
    std::string velocity;
};

// `memberBirds` is open on `RaceTemp2` in the order of `SpilDex` (letters, year,
// ring): the bird's row found there or appended, `Pos` 99999.
void writeMemberBird(store::Table& memberBirds, const ListedBird& bird, const MemberBirdLine& line);

// `birds` is open on `BirdList` or `BirdRegister` in primary order. A bird held
// there takes its colour and sex, and its member's name when `nameToo`; a bird
// not held is appended with its key, colour, sex and member name.
void keepBird(store::Table& birds, const ListedBird& bird, bool nameToo);

// Each `RaceTemp2` row whose bird has a row in the race file takes that row's
// `Position`, in one unit; `raceFile` is open in primary order. Returns the
// position `bird` now has; nothing without a bird, or when it has no row or no
// position.
std::optional<std::int64_t> copyPositions(store::Table& memberBirds, store::Table& raceFile,
                                          const std::optional<registers::BirdKey>& bird);

}
