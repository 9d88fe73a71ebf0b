// What the clock import left out or could not finish, gathered as the walk goes,
// and the one box that tells the user at the end. A group (one member's birds in
// one race) is passed over whole when its member, its race or its race-file name
// is not there to write under; a bird alone when it is not registered, has no
// clock detail or no flying time. A member without a distance is imported with
// distance 0 and named, so the race can be recalculated once it is entered.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace racecalc {

struct PassedGroup {
    enum class Why { UnknownMember, UnknownRace, RaceNameRefused };
    std::string memNo, raceName;
    std::int64_t birds = 0;
    Why why = Why::UnknownMember;
    std::string detail;   // RaceNameRefused: the name rule's message
    bool operator==(const PassedGroup&) const = default;
};

struct PassedBird {
    enum class Why { NotRegistered, NoClockDetail, NoClockTime, NoVelocity };
    std::string memNo, raceName, letters, year, ringNo;
    Why why = Why::NotRegistered;
    std::string detail;   // NoVelocity: why the velocity rule gave none
    bool operator==(const PassedBird&) const = default;
};

// A member and race imported with distance 0.
struct WithoutDistance {
    std::string memNo, raceName;
    bool operator==(const WithoutDistance&) const = default;
};

struct ClockImportReport {
    std::vector<PassedGroup> groups;
    std::vector<PassedBird> birds;
    std::vector<WithoutDistance> withoutDistance;
    std::int64_t imported = 0;   // birds written into race files

    // The end box: the groups and birds passed over (the first lines, then a
    // count of the rest) and the members without a distance; nothing when the
    // import took everything as it stood.
    std::optional<std::string> text() const;
};

}
