/*
 * Builds the row and appends it after a lookup by member number. The overload that takes names
 * opens the race file and passes it to the one that takes an open table, where the check and the
 * append are done.
 */
#include "failed_to_ring_out.h"

#include "catalogue/race_file.h"
#include "store/append_rows.h"
#include "store/table.h"

namespace race {

RowValues failedToRingOutRow(Level level, const FailedMember& member, const LevelValues& names)
{
    RowValues row = {
        {"MemNo", member.memNo},
        {"MemberName", member.memberName},
        {"Letters", kNoRing},
        {"Year", kNoRingYear},
        {"RingNo", kNoRing},
        {"Velocity", kFailedToRingOutVelocity},
    };
    appendLevelValues(row, levelFieldTable(RowWriter::FailedToRingOut, level), names);
    return row;
}

bool isFailedToRingOut(const std::string& letters)
{
    return letters == kNoRing;
}

bool addFailedToRingOut(const std::string& database, const std::string& raceName, Level level,
                        const FailedMember& member, const LevelValues& names)
{
    store::Table raceFile(database, raceName);
    // Set before opening, so the other overload finds the index in place and does not switch it.
    raceFile.setIndexName(catalogue::raceIndexNames(raceName).member);
    raceFile.open();
    return addFailedToRingOut(raceFile, level, member, names);
}

bool addFailedToRingOut(store::Table& raceFile, Level level, const FailedMember& member, const LevelValues& names)
{
    const std::string byMember = catalogue::raceIndexNames(raceFile.tableName()).member;
    // The key below holds only a member number, so the member index must be current; a batch on
    // one table switches at most once.
    if (raceFile.indexName() != byMember)
        raceFile.setIndexName(byMember);
    if (raceFile.findKey({member.memNo}))
        return false;
    store::appendRows(raceFile, {failedToRingOutRow(level, member, names)});
    return true;
}

}
