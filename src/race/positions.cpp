#include "positions.h"

#include "catalogue/race_file.h"
#include "failed_to_ring_out.h"
#include "store/table.h"

namespace race {

namespace {

// Puts `place` (0: empty) into the field when it holds anything else, starting
// the row's edit on the first change.
void stage(store::Table& raceFile, const char* field, std::int64_t place, bool& editing)
{
    const bool empty = raceFile.isNull(field);
    if (place == 0 ? empty : (!empty && raceFile.asInteger(field) == place))
        return;
    if (!editing) {
        raceFile.edit();
        editing = true;
    }
    if (place == 0)
        raceFile.clearField(field);
    else
        raceFile.setInteger(field, place);
}

}

Renumbered renumberPositions(const std::string& database, const std::string& raceName, Numbering numbering)
{
    store::Table raceFile(database, raceName);
    raceFile.setIndexName(catalogue::raceIndexNames(raceName).velocity);
    raceFile.open();
    const bool clubToo = numbering == Numbering::PositionAndClubPosition;

    Renumbered out;
    store::Transaction unit(raceFile);
    for (raceFile.first(); !raceFile.eof(); raceFile.next()) {
        const std::int64_t place = isFailedToRingOut(raceFile.asString("Letters")) ? 0 : ++out.numbered;
        bool editing = false;
        stage(raceFile, "Position", place, editing);
        if (clubToo)
            stage(raceFile, "ClubPosition", place, editing);
        if (editing) {
            raceFile.post();   // only positions change, so the walk's order holds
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

void RenumberAtEnd::renumberNow()
{
    while (!m_pending.empty()) {
        renumberPositions(m_database, *m_pending.begin(), m_numbering);
        m_pending.erase(m_pending.begin());
    }
}

}
