#include "failed_to_ring_out.h"

#include "catalogue/race_file.h"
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
    const LevelFieldTable& table = levelFieldTable(RowWriter::FailedToRingOut, level);
    for (const char* field : table.memberOrganisation)
        row.emplace_back(field, names.memberOrganisation);
    for (const char* field : table.ownName)
        row.emplace_back(field, names.ownName);
    row.emplace_back(table.members, names.members);
    row.emplace_back(table.pigeons, names.pigeons);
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
    raceFile.setIndexName(catalogue::raceIndexNames(raceName).member);
    raceFile.open();
    if (raceFile.findKey({member.memNo}))
        return false;
    raceFile.append();
    for (const auto& [field, value] : failedToRingOutRow(level, member, names))
        raceFile.setValue(field, value);
    raceFile.post();
    return true;
}

}
