// Positions in a race: 1, 2, 3 ... along the race's velocity order ("Vel" + race
// name: fastest first, equal velocities in primary-key order). A failed-to-ring-
// out row takes no place, so the fastest real bird is 1 and the failed row's
// positions stay empty. One ordered pass writes only the rows whose number
// changes, inside one transaction: a race has all its new positions or none.
// `SpesPosition` is numbered the same way, apart from `Position`: the member bird
// limits mark it for one print or points run, and every such run ends by
// numbering it again.
#pragma once
#include "level.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace store {
class Table;
}

namespace race {

enum class Numbering {
    Position,                  // recalculations, "Selection Complete", the clock import
    PositionAndClubPosition,   // the bird entry at club level: the club result too
    SpesPosition,              // the closing numbering of every report and certificate run
    // `SpesPosition` again, but a row marked `excludedPosition` keeps its mark and
    // takes no number: the birds within their member's limit, numbered without gaps.
    SpesPositionKeepingExcluded,
};

// `SpesPosition` of a bird beyond its member's bird limit.
inline constexpr std::int64_t excludedPosition = 9999999;

// The bird entry numbers `ClubPosition` at club level only.
inline Numbering birdEntryNumbering(Level level)
{
    return level == Level::Club ? Numbering::PositionAndClubPosition : Numbering::Position;
}

struct Renumbered {
    std::int64_t numbered = 0;   // rows that took a place
    std::int64_t written = 0;    // rows whose numbers changed
};

// Renumbers the race file of `raceName` in `database` (alias or folder). Engine
// errors propagate with nothing changed. `SpesPosition` of a race file only read
// (store::Table::onlyRead) is left as stored.
Renumbered renumberPositions(const std::string& database, const std::string& raceName, Numbering numbering);

// For a batch over several races (a print or a certificate run, which marks
// `SpesPosition`): each race it touched is renumbered once, at the end, and also
// when the batch ends early by an error.
class RenumberAtEnd {
public:
    RenumberAtEnd(std::string database, Numbering numbering);
    // Renumbers each race still pending. An error of one race is swallowed and the
    // others are still renumbered: the batch is already ending, by an error of its
    // own when this runs during unwinding.
    ~RenumberAtEnd();
    RenumberAtEnd(const RenumberAtEnd&) = delete;
    RenumberAtEnd& operator=(const RenumberAtEnd&) = delete;

    void touched(const std::string& raceName);
    // Keeps a table object open on a race until the races are renumbered, so a
    // job that held its race files open for its passes does not close them (and
    // write their logs back) only for the numbering to open them again.
    void holdOpen(std::unique_ptr<store::Table> raceFile);
    // Renumbers every race touched so far, once each, and forgets them. Engine
    // errors propagate; the races not yet renumbered stay pending.
    void renumberNow();

private:
    std::string m_database;
    Numbering m_numbering;
    std::set<std::string> m_pending;
    std::vector<std::unique_ptr<store::Table>> m_held;
};

}
