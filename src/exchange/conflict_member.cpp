/*
 * Turns an imported race row of either edition into the member details the conflict dialogs show,
 * leaving number and name to the bird warning's reader.
 */
#include "conflict_member.h"

#include "store/table.h"

#include <QString>

namespace exchange {

ConflictMember memberOfRow(const store::Table& row, registers::RaceRowLayout layout)
{
    const registers::WarnedBird bird = registers::warnedBirdOfRow(row, layout);
    const char* distance = layout == registers::RaceRowLayout::RaceFile ? "Distance" : "AfStand";
    return {bird.memNo, bird.memberName, row.asFloat(distance)};
}

std::string distanceText(double distance) { return QString::number(distance, 'g', 12).toStdString(); }

}
