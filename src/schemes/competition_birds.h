// A race file's rows as the competitions read them (inter-club, Saplo, UPR): only
// read, never written, in the order a competition walks. A row without a race
// `Position` (a failed-to-ring-out row) is read with no position, so a pass can
// pass over it.
#pragma once
#include "race/level.h"
#include "race_birds.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace schemes {

struct CompetitionBird {
    std::string memNo, memberName, letters, year, birdSex, clubName;
    std::string levelNom;                         // the open level's `NominationString`
    double velocity = 0;                          // metres per minute
    double distance = 0;                          // in the organisation's unit
    std::optional<std::int64_t> position;         // `Position`, the place in the race
    std::optional<std::int64_t> levelPosition;    // the open level's position
    std::int64_t clubPigeons = 0;                 // the birds the bird's club sent; empty reads 0
    std::int64_t birdsShipped = 0;                // the birds the member sent

    // A row that took a place: it has a `Position` above 0.
    bool placed() const { return position.value_or(0) > 0; }
};

// The race file's rows in `order`. Engine errors propagate.
std::vector<CompetitionBird> readCompetitionBirds(const std::string& database, const std::string& raceName,
                                                  race::Level level, WalkOrder order);

// The birds in runs of one member each (consecutive rows of one `MemNo`), as
// indexes; only rows `keep` accepts are taken.
template <class Keep>
std::vector<std::vector<std::size_t>> memberGroups(const std::vector<CompetitionBird>& birds, Keep keep)
{
    std::vector<std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < birds.size(); ++i) {
        if (!keep(birds[i]))
            continue;
        if (groups.empty() || birds[groups.back().front()].memNo != birds[i].memNo)
            groups.emplace_back();
        groups.back().push_back(i);
    }
    return groups;
}

}
