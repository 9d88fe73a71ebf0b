// What the race entry keeps beside a bird's race-file row whenever it writes one
// (the bird entry and "Selection Complete"): the member's birds in the race
// (`RaceTemp2`, the bird being written marked with `Pos` 99999 until it has its
// place), the birds offered for picking (`BirdList`) and the bird register.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace racecalc {

struct BirdLine;

// The bird into `RaceTemp2`, found by its ring (`SpilDex`) or appended, with `Pos`
// 99999, the line's fields, its clock variation and velocity; the nomination text
// too when given. Posted.
void writeEnteringBird(const std::string& database, const BirdLine& line, std::int64_t clockVar,
                       const std::string& velocityText, const std::optional<std::string>& nominations = {});

// What a bird already on a list keeps: its colour and sex take the line's (and its
// member's name too), or it stays as it is.
enum class KnownBird { TakesColourAndSex, TakesColourSexAndName, Unchanged };

// The bird into `table` (`BirdList` or `BirdRegister`, key "MemNo;RingNo;Letters;Year"):
// appended with the member's name when missing, else as `known` says. Posted.
void keepBird(const std::string& database, const char* table, const BirdLine& line, const std::string& memberName,
              KnownBird known);

// Each `RaceTemp2` bird that has a race-file row takes its `Position` as `Pos`, in
// one unit. Returns the position of the bird marked 99999; 0 when it has no row.
std::int64_t copyPositions(const std::string& database, const std::string& raceName);

}
