// What the bird-not-registered warning shows: the member and the bird the caller
// was about to put into a race. The caller names itself by a tag in the shared
// value `BirdCheckCaller`; each tag has its own source of the six values.
#pragma once
#include "store/table.h"

#include <string>

namespace registers {

// The tags of the callers.
inline constexpr const char* raceEntryCaller = "rc";   // the race entry of "Calculate Races"
inline constexpr const char* importCaller = "tc";      // the import of another organisation's race file
inline constexpr const char* preRaceCaller = "pr";     // the pre-race nominations capture

struct WarnedBird {
    std::string memNo, memberName, club, letters, year, ringNo;
    bool operator==(const WarnedBird&) const = default;
};

enum class RaceRowLayout {
    RaceFile,         // MemNo, MemberName, OrgName, Letters, Year, RingNo
    EarlierEdition,   // the DOS edition's race file: LidNo, Naam, KlubNaam, Letters, Jaar, RingNo
};

// The member and bird of the table's current row, as the import reads them.
WarnedBird warnedBirdOfRow(const store::Table& row, RaceRowLayout layout);

}
