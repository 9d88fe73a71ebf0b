// The ten clock types of the clock data window, in the order of its logos
// (`Image1` .. `Image10`): the clock code the interpretation dispatches on, the
// name shown over the allocation, the instruction panel, the caption under the
// logo and the race numbers offered for allocation.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace clocks {

enum class ClockKind { Benzing, Tipes2, Tipes1, TipesW, Bricon, BriconNew, Unikon, UnikonDos, TaurisSA, TaurisCan };

enum class InstructionPanel { None, Tipes, TipesWindow, BriconOld, Unikon, Tauris };

enum class RaceNumbers {
    OneToHundred,   // "1" .. "100"
    BriconRaces,    // "RACE", "RAC1" .. "RAC9"
};

struct ClockType {
    ClockKind kind;
    const char* code;          // `Label37`
    const char* displayName;   // `Label33`
    const char* maker;         // on the logo
    const char* caption;       // under the logo; "" for none
    InstructionPanel panel;
    RaceNumbers raceNumbers;
};

const std::array<ClockType, 10>& clockTypes();
// The type of a clock code (exact); nullptr for an empty or unknown code.
const ClockType* findClockType(std::string_view code);

std::vector<std::string> raceNumberList(RaceNumbers kind);

}
