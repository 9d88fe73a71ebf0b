/*
 * Holds the fixed table of union awards and finds an entry by its caption. The entries live as
 * long as the program, so callers keep plain pointers to them and read table, index and race
 * limits through the family accessors. The key text does double duty: it identifies the award and
 * also tells loft awards from bird awards.
 */
#include "award_keys.h"

#include <array>

namespace schemes {

namespace {

// Fields are filled by position: the CRPU table, index, title and race limit come first, then the
// UPR table, index, race limit and minimum. "Old Bird Short" thus counts up to 5 CRPU races, or up
// to 4 UPR races with at least 3 needed. Where UPR has no such award the pointers are nullptr and
// the numbers 0, so test the table before using the rest. The distance rules of the summaries
// repeat these key texts and must change with them.
const std::array<AwardKey, 20> awardKeys = {{
    {"Old Bird Short", "OldBirdShort", "OldBSRing", ": Champion Old Bird Short Distance", 5, "UOldBirdShort",
     "UOldBSRing", 4, 3},
    {"Old Bird Mid", "OldBirdMid", "OldBMRing", ": Champion Old Bird Middle Distance", 5, "UOldBirdMid",
     "UOldBMRing", 4, 3},
    {"Old Bird Long", "OldBirdL", "OldBLRing", ": Champion Old Bird Long Distance", 4, "UOldBirdL", "UOldBLRing", 3,
     2},
    {"Old Bird All", "OldBirdAll", "OldBARing", ": Champion Old Bird All Distances", 6, "UOldBirdAll", "UOldBARing",
     5, 4},
    {"Yearling Bird Short", "YearBirdShort", "YearBSRing", ": Champion Yearling Bird Short Distance", 5, nullptr,
     nullptr, 0, 0},
    {"Yearling Bird Mid", "YearBirdMid", "YearBMRing", ": Champion Yearling Bird Middle Distance", 5, nullptr,
     nullptr, 0, 0},
    {"Yearling Bird Long", "YearBirdLong", "YearBLRing", ": Champion Yearling Bird Long Distance", 4, nullptr,
     nullptr, 0, 0},
    {"Yearling Bird All", "YearBirdAll", "YearBARing", ": Champion Yearling Bird All Distances", 6, nullptr, nullptr,
     0, 0},
    {"Young Bird Short", "YoungBirdShort", "YoungBSRing", ": Champion Young Bird Short Distance", 5,
     "UYoungBirdShort", "UYoungBSRing", 4, 3},
    {"Young Bird Mid", "YoungBirdMid", "YoungBMRing", ": Champion Young Bird Middle Distance", 5, nullptr, nullptr,
     0, 0},
    {"Young Bird Long", "YoungBirdLong", "YoungBLRing", ": Champion Young Bird Long Distance", 4, "UYoungBirdLong",
     "UYoungBLRing", 3, 2},
    {"Young Bird All", "YoungBirdAll", "YoungBARing", ": Champion Young Bird All Distances", 6, "UYoungBirdAll",
     "UYoungBARing", 5, 4},
    {"Old Loft Short", "OldLoftShort", "OldLSFly", ": Old Bird Champion Loft Short Distance", 4, "UOldLoftShort",
     "UOldLSFly", 4, 3},
    {"Old Loft Mid", "OldLoftMid", "OldLMFly", ": Old Bird Champion Loft Middle Distance", 5, "UOldLoftMid",
     "UOldLMFly", 4, 3},
    {"Old Loft Long", "OldLoftL", "OldLLFly", ": Old Bird Champion Loft Long Distance", 4, "UOldLoftL", "UOldLLFly",
     4, 2},
    {"Old Loft All", "OldLoftAll", "OldLAFly", ": Old Bird Champion Loft All Distance", 6, "UOldLoftAll",
     "UOldLAFly", 5, 4},
    {"Young Loft Short", "YoungLoftShort", "YoungLSFly", ": Young Bird Champion Loft Short Distance", 5,
     "UYoungLoftShort", "UYoungLSFly", 4, 3},
    {"Young Loft Mid", "YoungLoftMid", "YoungLMFly", ": Young Bird Champion Loft Middle Distance", 5, nullptr,
     nullptr, 0, 0},
    {"Young Loft Long", "YoungLoftLong", "YoungLLFly", ": Young Bird Champion Loft Long Distance", 4,
     "UYoungLoftLong", "UYoungLLFly", 3, 2},
    {"Young Loft All", "YoungLoftAll", "YoungLAFly", ": Young Bird Champion Loft All Distance", 6, "UYoungLoftAll",
     "UYoungLAFly", 5, 4},
}};

}

// Case matters: a loft key spelled without "Loft" would be grouped by ring instead of by flyer and
// club.
bool AwardKey::loft() const { return std::string(key).find("Loft") != std::string::npos; }

// Relies on each CRPU title starting with the two characters ": ".
std::string AwardKey::uprTitle() const { return std::string(crpuTitle).substr(2); }

// The match is exact, including case and spaces, so callers must be ready for nullptr.
const AwardKey* findAwardKey(const std::string& key)
{
    for (const AwardKey& k : awardKeys)
        if (key == k.key)
            return &k;
    return nullptr;
}

}
