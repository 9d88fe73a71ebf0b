// The union award keys the award buttons hand the summaries window: per key the
// CRPU table with the index it is summed in, the title, and the most races that
// count (c); and, where the UPR family has the award, its table, index, c and the
// fewest races an entry needs (m). The asymmetric entries are deliberate: CRPU
// "Old Loft Short" counts 4 races, UPR "Old Loft Long" 4 with m 2.
#pragma once
#include <string>

namespace schemes {

enum class AwardFamily { Crpu, Upr };

struct AwardKey {
    const char* key;   // the button's caption: "Old Bird Short" ...
    const char* crpuTable;
    const char* crpuIndex;
    const char* crpuTitle;   // follows the seven-character group prefix
    int crpuRaces;
    const char* uprTable;    // nullptr: no UPR award of this key
    const char* uprIndex;
    int uprRaces;
    int uprMinimum;

    bool loft() const;
    const char* table(AwardFamily family) const { return family == AwardFamily::Crpu ? crpuTable : uprTable; }
    const char* index(AwardFamily family) const { return family == AwardFamily::Crpu ? crpuIndex : uprIndex; }
    int races(AwardFamily family) const { return family == AwardFamily::Crpu ? crpuRaces : uprRaces; }
    // The UPR title: the CRPU text without its ": ".
    std::string uprTitle() const;
};

// The key of that caption, or nullptr.
const AwardKey* findAwardKey(const std::string& key);

// The title prefix the scheme results window sets before the CRPU summary
// replaces it with the leading entry's group.
inline constexpr const char* crpuTitlePrefix = "Group 1";

}
