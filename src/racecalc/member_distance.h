// A member's distance to the race's station in `DistanceRecord`, as the race entry
// looks it up when a member is entered or reloaded, with the repair of the
// indexes that a failed look-up calls for, and the distance typed back into it.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace store {
class Table;
}

namespace racecalc {

inline constexpr const char* distanceZeroText = "Distance is 0!  Enter in Distance please!";
inline constexpr const char* stationNotFoundText = "Race Station for Member/Flyer could not be found in DistanceRecord";
inline constexpr const char* distanceNotFoundText = "Distance not found!";
inline constexpr const char* noMemberCodeText = "No Member Code was Entered";
inline constexpr const char* distanceNotUpdatedText = "Distance Record in Distance file could not be updated";

enum class DistanceLookup {
    MemberEntry,    // a member typed in: a missing or zero distance repairs the indexes and looks again
    MemberReload,   // the member reloaded after a race switch: only a missing one does
};

struct DistanceFound {
    std::optional<double> distance;       // to show; nothing: the field keeps what it has
    std::optional<std::string> message;
    bool focusDistance = false;           // the distance field takes the focus after the message
    bool indexesRepaired = false;         // the look-up was repeated after a repair
};

// `own`: the window's own table objects on `DistanceRecord` and `MembersList1`,
// closed while the indexes are rebuilt and opened again after. Engine errors of
// the look-ups propagate.
DistanceFound lookUpDistance(const std::string& database, const std::string& memNo, const std::string& station,
                             DistanceLookup how, const std::vector<store::Table*>& own);

struct IndexRepair {
    bool distances = false;   // rebuilt; false: another object held the table, so it was passed over
    bool members = false;
};

// Rebuilds the indexes of `DistanceRecord`, then of `MembersList1`, each opened
// exclusively through a work table. A table another object holds is passed over
// without an error; `own` is closed first and opened again whatever happens.
IndexRepair repairMemberIndexes(const std::string& database, const std::vector<store::Table*>& own);

enum class DistanceWrite { Written, NoMemberCode, Unreadable, NoRow };

struct DistanceWriting {
    DistanceWrite result = DistanceWrite::Written;
    std::string message;
    std::optional<double> distance;   // the number typed, whether or not it was stored
};

// Leaving the distance field: the number typed goes into the member's row for the
// station. Without a member code nothing is read; a text that is no number and a
// missing row store nothing.
DistanceWriting writeDistance(const std::string& database, const std::string& memNo, const std::string& station,
                              const std::string& typed);

}
