// What the register prints read besides their source table: the member register's
// four lines per member, and the two scratch lists of one member (`BirdTemp1`,
// `DistanceTemp1`), each emptied and filled afresh at every use so no member's
// rows outlive the print they were made for.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace results {

inline constexpr const char* memberBirdsTable = "BirdTemp1";
inline constexpr const char* memberDistancesTable = "DistanceTemp1";

// One printed cell of the member register: on `line` (0 to 3) under the caption
// column `column` (0 to 5, in `memberRegisterCaptions` order), the fields side by side.
struct RegisterCell {
    int line;
    int column;
    std::vector<std::string> fields;
};

// "MemNo", "Member/Flyer Name", "Address", "Home Telephone", "Work Telephone", "Cell Phone".
const std::vector<std::string>& memberRegisterCaptions();
// Number, name, first address line and the three telephones; then the member's
// club under the number and the second address line; the third; the fourth with
// the postal code after it.
const std::vector<RegisterCell>& memberRegisterCells();
inline constexpr int memberRegisterLines = 4;

// Empties `BirdTemp1` of `database` and copies into it the `BirdRegister` rows of
// the member (number matched exactly), which it then holds by ring number,
// letters and year. The `MemberName` of the member's first bird; none when the
// member has no bird.
std::optional<std::string> fillMemberBirds(const std::string& database, const std::string& memNo);

// Empties `DistanceTemp1` of `database` and appends the member's `DistanceRecord`
// rows in station name order. The `MemberName` of the last row appended, "" when
// the member has no distance.
std::string fillMemberDistances(const std::string& database, const std::string& memNo);

}
