// The boxes of the results transfer that add a register's file to the transfer
// list when ticked (unticking adds nothing, and the list takes a file twice).
#pragma once
#include <array>

namespace exchange {

struct AddBox {
    const char* name;      // the check box's object name
    const char* caption;
    const char* file;
};

inline constexpr std::array<AddBox, 5> addBoxes{{
    {"MemberCheckBox", "Add Member Register ", "MembersList1.db"},
    {"DistanceCheckBox", "Add DistanceRecord  ", "DistanceRecord.db"},
    {"PointCheckBox", "Add Race Points (With Race co-ordinates)", "DistPoint.db"},
    {"ProgramCheckBox", "Add Program Races", "RaceMap1.db"},
    {"BirdCheckBox", "BirdRegister", "BirdRegister.db"},
}};

}
