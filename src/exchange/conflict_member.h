// The member of an imported race row as the conflict dialogs show it: this
// edition's race file names its fields MemNo, MemberName, Distance; the earlier
// edition's LidNo, Naam, AfStand.
#pragma once
#include "registers/bird_warning.h"

#include <string>

namespace exchange {

struct ConflictMember {
    std::string memNo, memberName;
    double distance = 0;
};

ConflictMember memberOfRow(const store::Table& row, registers::RaceRowLayout layout);

// A distance as the dialogs show it: a plain decimal number, no thousands mark.
std::string distanceText(double distance);

}
