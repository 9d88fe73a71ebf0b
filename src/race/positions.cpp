#include "positions.h"

#include "catalogue/race_file.h"
#include "failed_to_ring_out.h"
#include "staged_row.h"
#include "store/table.h"

#include <optional>

namespace race {

namespace {

bool numbersSpesPosition(Numbering numbering)
{
    return numbering == Numbering::SpesPosition || numbering == Numbering::SpesPositionKeepingExcluded;
}

bool keepsMark(Numbering numbering, const store::Table& raceFile)
{
    return numbering == Numbering::SpesPositionKeepingExcluded && !raceFile.isNull("SpesPosition")
        && raceFile.asInteger("SpesPosition") == excludedPosition;
}

}

Renumbered renumberPositions(const std::string& database, const std::string& raceName, Numbering numbering)
{
    store::Table raceFile(database, raceName);
    raceFile.setIndexName(catalogue::raceIndexNames(raceName).velocity);
    raceFile.open();
    const bool clubToo = numbering == Numbering::PositionAndClubPosition;
    const char* field = numbersSpesPosition(numbering) ? "SpesPosition" : "Position";

    Renumbered out;
    store::Transaction unit(raceFile);
    for (raceFile.first(); !raceFile.eof(); raceFile.next()) {
        if (keepsMark(numbering, raceFile))
            continue;
        std::optional<std::int64_t> place;
        if (!isFailedToRingOut(raceFile.asString("Letters")))
            place = ++out.numbered;
        StagedRow row(raceFile);
        row.setInteger(field, place);
        if (clubToo)
            row.setInteger("ClubPosition", place);
        if (row.post())   // only positions change, so the walk's order holds
            ++out.written;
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

void RenumberAtEnd::renumberNow()
{
    while (!m_pending.empty()) {
        renumberPositions(m_database, *m_pending.begin(), m_numbering);
        m_pending.erase(m_pending.begin());
    }
}

}
