// `RaceMap1`.`Flown`: where a race stands with its results. The race calculation
// opens a race ("N") and settles it ("Y") once its race file has rows; the renames,
// the league and the schemes work only on settled races.
#pragma once
#include <string>

namespace race {

enum class Flown {
    NotFlown,   // "": no results yet
    Open,       // "N": being calculated
    Settled,    // "Y": its race file holds the results
};

inline constexpr const char* flownText(Flown flown)
{
    switch (flown) {
    case Flown::Open: return "N";
    case Flown::Settled: return "Y";
    case Flown::NotFlown: break;
    }
    return "";
}

// The stored text read exactly as written: "N" open, "Y" settled, anything else
// (blank included) not flown.
inline Flown readFlown(const std::string& stored)
{
    if (stored == flownText(Flown::Settled))
        return Flown::Settled;
    if (stored == flownText(Flown::Open))
        return Flown::Open;
    return Flown::NotFlown;
}

}
