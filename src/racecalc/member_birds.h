// What the race entry ("Selection Complete" among it) and the clock import keep
// besides a bird's race-file row: the bird in the member's birds of the race
// (`RaceTemp2`, marked as being entered until the positions are copied back), in
// the birds offered for picking (`BirdList`) and in the bird register. Each works
// on a table the caller holds open, so a batch opens each table once; the
// database forms open their table for one bird. Engine errors propagate.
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
    std::optional<std::string> nominations;   // `Nominations` too, when given
};

// What a bird already on a list keeps: its colour and sex take the line's (and its
// member's name too), or it stays as it is. A bird not held is appended with its
// key, colour, sex and member name.
enum class KnownBird { TakesColourAndSex, TakesColourSexAndName, Unchanged };

// `memberBirds` is open on `RaceTemp2` in the order of `SpilDex` (letters, year,
// ring): the bird's row found there or appended, `Pos` 99999.
void writeMemberBird(store::Table& memberBirds, const ListedBird& bird, const MemberBirdLine& line);

void writeMemberBird(const std::string& database, const ListedBird& bird, const MemberBirdLine& line);

// `birds` is open on `BirdList` or `BirdRegister` in primary order.
void keepBird(store::Table& birds, const ListedBird& bird, KnownBird known);
void keepBird(const std::string& database, const char* table, const ListedBird& bird, KnownBird known);

// Each `RaceTemp2` row whose bird has a row in the race file takes that row's
// `Position`, in one unit; `raceFile` is open in primary order. Returns the
// position `bird` now has; nothing without a bird, or when it has no row or no
// position.
std::optional<std::int64_t> copyPositions(store::Table& memberBirds, store::Table& raceFile,
                                          const std::optional<registers::BirdKey>& bird);
std::optional<std::int64_t> copyPositions(const std::string& database, const std::string& raceName,
                                          const registers::BirdKey& bird);

}
