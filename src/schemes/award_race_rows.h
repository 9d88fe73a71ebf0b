// A race file's rows as the award passes read them: in the "Mem" order (each
// member's rows together, fastest first), with the club fields and, for the UPR,
// the positions and birds of every level up to the organisation's. Read once per
// race, before anything is written.
#pragma once
#include "race/level.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace schemes {

struct AwardRaceRow {
    std::string memNo, memberName, clubName, letters, year, ringNo;
    double velocity = 0;
    double distance = 0;
    double releaseDate = 0;   // day count
    std::int64_t clubMembers = 0, clubPigeons = 0, clubPosition = 0, birdsShipped = 0;
    // Position and birds per level, club first; 0 where the level is above the
    // organisation's or the field is empty.
    std::array<std::int64_t, 4> positions{}, pigeons{};

    // Neither a failed-to-ring-out row nor a bird without a velocity.
    bool valid() const;
    // `RingNo` cut to the award tables' seven characters.
    std::string bandNo() const { return ringNo.substr(0, 7); }
};

// Every row of the race file, in the "Mem" order. Engine errors propagate.
std::vector<AwardRaceRow> readAwardRaceRows(const std::string& database, const std::string& raceName,
                                            race::Level level);

// Runs of consecutive rows of one member: [begin, end) pairs into the rows.
struct MemberSpan {
    std::size_t begin, end;
};
std::vector<MemberSpan> memberSpans(const std::vector<AwardRaceRow>& rows);

}
