#include "positions.h"

#include "catalogue/race_file.h"
#include "failed_to_ring_out.h"
#include "store/column_walk.h"
#include "store/table.h"

namespace race {

namespace {

// The walk reads these fields only: a renumbering touches a few of sixty-odd.
// `Place` is the field numbered: `Position` or `SpesPosition`.
enum Column : std::size_t { Letters, Place, ClubPosition };

bool numbersSpesPosition(Numbering numbering)
{
    return numbering == Numbering::SpesPosition || numbering == Numbering::SpesPositionKeepingExcluded;
}

bool keepsMark(Numbering numbering, const store::ColumnWalk& walk)
{
    return numbering == Numbering::SpesPositionKeepingExcluded && !walk.isNull(Place)
        && walk.asInteger(Place) == excludedPosition;
}

// Adds `place` (0: empty) for the field to the row's changes when it holds anything else.
void stage(const store::ColumnWalk& walk, Column field, std::int64_t place,
           std::vector<std::pair<std::size_t, store::Value>>& changes)
{
    const bool empty = walk.isNull(field);
    if (place == 0 ? empty : (!empty && walk.asInteger(field) == place))
        return;
    changes.emplace_back(field, place == 0 ? store::Value{} : store::Value{place});
}

}

Renumbered renumberPositions(const std::string& database, const std::string& raceName, Numbering numbering)
{
    store::Table raceFile(database, raceName);
    raceFile.open();
    const bool clubToo = numbering == Numbering::PositionAndClubPosition;

    Renumbered out;
    // A print's closing numbering of a race file only read (last season's
    // archive) has nothing to undo: no limit could mark it, so it is passed over.
    if (numbersSpesPosition(numbering) && raceFile.onlyRead())
        return out;
    store::Transaction unit(raceFile);
    std::vector<std::string> fields{"Letters", numbersSpesPosition(numbering) ? "SpesPosition" : "Position"};
    if (clubToo)
        fields.push_back("ClubPosition");
    store::ColumnWalk walk(database, raceName, catalogue::raceIndexNames(raceName).velocity, fields);
    std::vector<std::pair<std::size_t, store::Value>> changes;
    for (walk.first(); !walk.eof(); walk.next()) {
        if (keepsMark(numbering, walk))
            continue;
        const std::int64_t place = isFailedToRingOut(walk.asString(Letters)) ? 0 : ++out.numbered;
        changes.clear();
        stage(walk, Place, place, changes);
        if (clubToo)
            stage(walk, ClubPosition, place, changes);
        if (!changes.empty()) {
            walk.write(changes);   // positions do not order the walk, so it holds
            ++out.written;
        }
    }
    unit.commit();
    return out;
}

RenumberAtEnd::RenumberAtEnd(std::string database, Numbering numbering)
    : m_database(std::move(database)), m_numbering(numbering)
{
}

RenumberAtEnd::~RenumberAtEnd()
{
    for (const std::string& race : m_pending) {
        try {
            renumberPositions(m_database, race, m_numbering);
        } catch (...) {
        }
    }
}

void RenumberAtEnd::touched(const std::string& raceName)
{
    m_pending.insert(raceName);
}

void RenumberAtEnd::holdOpen(std::unique_ptr<store::Table> raceFile)
{
    m_held.push_back(std::move(raceFile));
}

void RenumberAtEnd::renumberNow()
{
    while (!m_pending.empty()) {
        renumberPositions(m_database, *m_pending.begin(), m_numbering);
        m_pending.erase(m_pending.begin());
    }
    m_held.clear();
}

}
